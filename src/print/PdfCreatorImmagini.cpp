// clsPDFCreator: images from BMP files and reusable form objects, which share the document's XObject
// names.
#include "print/FormatoPdf.h"
#include "print/LettoreBmp.h"
#include "print/PdfCreator.h"

#include <algorithm>
#include <cmath>

namespace lvx::pdf {

namespace {

unsigned char grigio(unsigned char r, unsigned char g, unsigned char b) {
    return static_cast<unsigned char>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
}

} // namespace

// Images and forms share the document's XObject names.
bool clsPDFCreator::nomeLibero(const QString& nome) const {
    return nomeValido(nome) && !immagine(nome) && !modulo(nome);
}

const clsPDFCreator::Risorsa* clsPDFCreator::immagine(const QString& nome) const {
    const auto i =
        std::find_if(immagini_.begin(), immagini_.end(), [&](const Risorsa& r) { return r.nome == nome; });
    return i == immagini_.end() ? nullptr : &*i;
}

const clsPDFCreator::Modulo* clsPDFCreator::modulo(const QString& nome) const {
    const auto i =
        std::find_if(moduli_.begin(), moduli_.end(), [&](const Modulo& m) { return m.risorsa.nome == nome; });
    return i == moduli_.end() ? nullptr : &*i;
}

bool clsPDFCreator::LoadImgFromBMPFile(const QString& nome, const QString& file, int spazioColore) {
    if (!caricabile() || !nomeLibero(nome))
        return false;
    const auto immagine = LettoreBmp::leggiFile(file);
    if (!immagine)
        return false;
    scriviImmagine(nome, immagine->pixel, immagine->tavolozza, immagine->larghezza, immagine->altezza,
                   immagine->bitPerPixel, spazioColore != 0);
    return true;
}

void clsPDFCreator::scriviImmagine(const QString& nome, QByteArray pixel, QByteArray tavolozza, int larghezza,
                                   int altezza, int bit, bool inGrigio) {
    const bool indicizzata = bit <= 8;
    if (indicizzata) {
        // The palette holds exactly the 2^bits entries the colour space declares: a shorter one is
        // padded with black, a longer one cut.
        tavolozza = tavolozza.left(3 * (1 << bit)).leftJustified(3 * (1 << bit), '\0');
        if (inGrigio) {
            QByteArray grigi;
            for (qsizetype i = 0; i < tavolozza.size(); i += 3)
                grigi.append(char(grigio(tavolozza[i], tavolozza[i + 1], tavolozza[i + 2])));
            tavolozza = grigi;
        }
    } else if (inGrigio) {
        QByteArray grigi;
        for (qsizetype i = 0; i < pixel.size(); i += 3)
            grigi.append(char(grigio(pixel[i], pixel[i + 1], pixel[i + 2])));
        pixel = grigi;
    }
    const QByteArray base = inGrigio ? "/DeviceGray" : "/DeviceRGB";

    const int oggetto = file_.riserva();
    const int oggettoTavolozza = indicizzata ? file_.riserva() : 0;
    QList<QByteArray> voci{"/Type /XObject", "/Subtype /Image", "/Name " + nomePdf(nome),
                           "/Width " + intero(larghezza), "/Height " + intero(altezza)};
    if (indicizzata)
        voci << "/BitsPerComponent " + intero(bit)
             << "/ColorSpace [/Indexed " + base + ' ' + intero((1 << bit) - 1) + ' ' + riferimento(oggettoTavolozza) +
                    ']';
    else
        voci << "/BitsPerComponent 8"
             << "/ColorSpace " + base;
    scriviFlusso(oggetto, voci, pixel, ascii85_);
    if (indicizzata)
        scriviFlusso(oggettoTavolozza, {}, tavolozza, ascii85_);
    immagini_.append({nome, oggetto});
}

void clsPDFCreator::DrawImg(const QString& nome, double x, double y, double larghezza, double altezza) {
    if (!immagine(nome))
        return;
    // The negative height places the picture downwards from its top edge, so that rows stored bottom
    // row first come out upright.
    scriviOperatore("q\r" + inPunti(larghezza) + " 0 0 " + inPunti(-altezza) + ' ' + coppia(x, y) + " cm\r" +
                    nomePdf(nome) + " Do\rQ");
}

bool clsPDFCreator::StartObject(const QString& nome, int opzioni) {
    if (!caricabile() || !nomeLibero(nome))
        return false;
    const int oggetto = file_.riserva();
    // The form names the document's resources itself, so that the fonts and images it draws with are
    // found wherever it is drawn.
    apriFlusso(Flusso::Modulo, oggetto,
               {"/Type /XObject", "/Subtype /Form", "/FormType 1", "/Name " + nomePdf(nome),
                "/BBox [" + riquadroUtile() + ']', "/Matrix [1 0 0 1 0 0]", "/Resources " + riferimento(oggettoRisorse)});
    moduli_.append({{nome, oggetto}, opzioni});
    return true;
}

void clsPDFCreator::EndObject() {
    if (flusso_ == Flusso::Modulo)
        chiudiFlusso();
}

void clsPDFCreator::DrawObject(const QString& nome) {
    if (modulo(nome))
        scriviOperatore(nomePdf(nome) + " Do");
}

} // namespace lvx::pdf
