#include "print/PdfCreator.h"

#include "print/FormatoPdf.h"
#include "print/LettoreBmp.h"
#include "base/Windows1252.h"

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lvx::pdf {

namespace {

constexpr int oggettoInfo = 1;
constexpr int oggettoCatalogo = 2;
constexpr int oggettoPagine = 3;
constexpr int oggettoRisorse = 4;

// Control points of a quarter circle drawn as one Bézier curve lie this fraction of the radius from
// its end points.
constexpr double kappa = 0.55;

QByteArray intero(qint64 valore) {
    return QByteArray::number(valore);
}

QByteArray riferimento(int oggetto) {
    return intero(oggetto) + " 0 R";
}

QByteArray nomePdf(const QString& nome) {
    return '/' + windows1252::codifica(nome);
}

// A resource name is written as a PDF name: printable ASCII without blanks or delimiters.
bool nomeValido(const QString& nome) {
    if (nome.isEmpty())
        return false;
    for (const QChar c : nome)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringView(u"()<>[]{}/%#").contains(c))
            return false;
    return true;
}

// "~" + the hexadecimal form of a random digit followed by the day, hours, minutes and seconds.
QString nomeScelto() {
    const QDateTime adesso = QDateTime::currentDateTime();
    const QString cifre =
        QString::number(QRandomGenerator::global()->bounded(10)) + adesso.toString(QStringLiteral("dhhmmss"));
    return QDir::temp().filePath(QLatin1Char('~') + QString::number(cifre.toLongLong(), 16).toUpper() +
                                 QStringLiteral(".pdf"));
}

unsigned char grigio(unsigned char r, unsigned char g, unsigned char b) {
    return static_cast<unsigned char>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
}

} // namespace

clsPDFCreator::clsPDFCreator(std::function<QDateTime()> orologio)
    : orologio_(orologio ? std::move(orologio) : [] { return QDateTime::currentDateTime(); }),
      titolo_(QStringLiteral("(senza titolo)")) {}

clsPDFCreator::~clsPDFCreator() = default;

const QString& clsPDFCreator::errore() const {
    return file_.errore();
}

void clsPDFCreator::azzera() {
    modoScala_ = 3;
    formato_ = 0;
    larghezzaPagina_ = 595.2;
    altezzaPagina_ = 842;
    margine_ = 0;
    orientamento_ = 0;
    ascii85_ = false;
    pagine_.clear();
    font_.clear();
    indiceFont_.clear();
    immagini_.clear();
    moduli_.clear();
    flusso_ = Flusso::Nessuno;
}

// ---------------------------------------------------------------------------------------------------
// Document

bool clsPDFCreator::InitPDFFile(const QString& nomeFile) {
    file_.scarta();
    azzera();
    nomeFile_ = nomeFile.isEmpty() ? nomeScelto() : nomeFile;
    titolo_ = nomeFile_;
    creazione_ = orologio_();
    if (!file_.apri(nomeFile_))
        return false;

    // Objects 1 to 4 are the information dictionary, the catalog, the page tree and the resources. The
    // information dictionary is written at the end, so that a title set after this call is the one
    // the file carries.
    for (int i = 0; i < 4; ++i)
        file_.riserva();
    file_.scrivi("%PDF-1.3");
    file_.iniziaOggetto(oggettoCatalogo);
    scriviDizionario({"<<", "/Type /Catalog", "/Pages " + riferimento(oggettoPagine),
                      "/PageLayout /OneColumn", "/PageMode /UseNone", "/Lang (it) ",
                      "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>",
                      ">>"});
    file_.fineOggetto();
    return true;
}

bool clsPDFCreator::ClosePDFFile() {
    if (!file_.aperto())
        return false;
    if (flusso_ == Flusso::Modulo)
        EndObject();
    EndPage();
    scriviInfo();
    scriviRisorse();
    scriviAlberoPagine();
    return file_.chiudi(oggettoInfo, oggettoCatalogo);
}

void clsPDFCreator::scriviInfo() {
    file_.iniziaOggetto(oggettoInfo);
    scriviDizionario({"<<", "/Title " + stringaTesto(titolo_), "/Author ()", "/Creator  (clsPDFCreator)",
                      "/Producer ()", "/CreationDate (" + data(creazione_) + ")", ">>"});
    file_.fineOggetto();
}

void clsPDFCreator::scriviRisorse() {
    QList<Risorsa> font, moduli;
    for (const FontCaricato& f : font_)
        font << f.risorsa;
    for (const Modulo& m : moduli_)
        moduli << m.risorsa;
    QList<QByteArray> righe{"<<"};
    if (!font.isEmpty())
        righe << "/Font <<" << vociRisorse(font) << ">>";
    righe << QByteArray("/ProcSet [/PDF /Text") + (immagini_.isEmpty() ? "" : " /ImageB /ImageC /ImageI") +
                 " ]";
    if (!immagini_.isEmpty() || !moduli.isEmpty())
        righe << "/XObject <<" << vociRisorse(immagini_) + '\r' + vociRisorse(moduli) << ">>";
    righe << ">>";
    file_.iniziaOggetto(oggettoRisorse);
    scriviDizionario(righe);
    file_.fineOggetto();
}

QByteArray clsPDFCreator::vociRisorse(const QList<Risorsa>& voci) {
    QList<QByteArray> righe;
    for (const Risorsa& r : voci)
        righe << nomePdf(r.nome) + ' ' + riferimento(r.oggetto) + ' ';
    return righe.join('\r');
}

// "left bottom right top" of the page less the margin, in points.
QByteArray clsPDFCreator::riquadroUtile() const {
    return numero(margine_) + ' ' + numero(margine_) + ' ' + numero(larghezzaPagina_ - margine_) + ' ' +
           numero(altezzaPagina_ - margine_);
}

void clsPDFCreator::scriviAlberoPagine() {
    QList<QByteArray> figli;
    for (const int pagina : pagine_)
        figli << riferimento(pagina);
    file_.iniziaOggetto(oggettoPagine);
    scriviDizionario({"<<", "/Type /Pages", "/Count " + intero(pagine_.size()),
                      "/MediaBox [0 0 " + numero(larghezzaPagina_) + ' ' + numero(altezzaPagina_) + ']',
                      "/CropBox [" + riquadroUtile() + ']', orientamento_ == 1 ? "/Rotate 90" : "",
                      "/Kids [" + figli.join(' ') + " ]", "/Resources " + riferimento(oggettoRisorse), ">>"});
    file_.fineOggetto();
}

void clsPDFCreator::scarta() {
    file_.scarta();
    flusso_ = Flusso::Nessuno;
}

int clsPDFCreator::BeginPage() {
    if (!file_.aperto() || flusso_ == Flusso::Modulo)
        return int(pagine_.size());
    EndPage();
    const int pagina = file_.riserva();
    const int contenuto = file_.riserva();
    pagine_.append(pagina);
    file_.iniziaOggetto(pagina);
    scriviDizionario({"<<", "/Type /Page", "/Parent " + riferimento(oggettoPagine),
                      "/Contents " + riferimento(contenuto), ">>"});
    file_.fineOggetto();
    oggettoLunghezza_ = file_.riserva();
    file_.iniziaOggetto(contenuto);
    file_.scrivi("<< /Length " + riferimento(oggettoLunghezza_) + " >>");
    apriFlusso(Flusso::Pagina);

    spaziaturaCaratteri_ = 0;
    spaziaturaParole_ = 0;
    scalaOrizzontale_ = 100;

    const int numero = int(pagine_.size());
    for (const Modulo& modulo : moduli_) {
        const int o = modulo.opzioni;
        const bool disegna = (o & 7) == 7 || ((o & 2) && numero % 2 == 0) || ((o & 4) && numero % 2 == 1);
        if (disegna && !(numero == 1 && (o & 8)))
            DrawObject(modulo.risorsa.nome);
    }
    return numero;
}

void clsPDFCreator::EndPage() {
    if (flusso_ == Flusso::Pagina)
        chiudiFlusso();
}

// The content of a page or form: its stream's dictionary names the object reserved for its length,
// written after the stream when the length is known.
void clsPDFCreator::apriFlusso(Flusso tipo) {
    file_.scrivi("stream");
    inizioFlusso_ = file_.posizione();
    flusso_ = tipo;
}

void clsPDFCreator::chiudiFlusso() {
    const qint64 lunghezza = file_.posizione() - inizioFlusso_;
    file_.scrivi("endstream");
    file_.fineOggetto();
    file_.oggettoValore(oggettoLunghezza_, intero(lunghezza));
    flusso_ = Flusso::Nessuno;
}

// ---------------------------------------------------------------------------------------------------
// Properties

double clsPDFCreator::fattore() const {
    switch (modoScala_) {
    case 1:
        return 72.0;
    case 2:
        return 72.0 / 25.4;
    case 3:
        return 72.0 / 2.54;
    default:
        return 1.0;
    }
}

QByteArray clsPDFCreator::inPunti(double valoreUtente) const {
    return numero(valoreUtente * fattore());
}

QByteArray clsPDFCreator::coppia(double a, double b) const {
    return inPunti(a) + ' ' + inPunti(b);
}

void clsPDFCreator::setScaleMode(int modo) {
    if (modo >= 0 && modo <= 3)
        modoScala_ = modo;
}

void clsPDFCreator::setPaperSize(int formato) {
    struct Formato {
        double larghezza, altezza;
    };
    static constexpr Formato formati[] = {{595.2, 842}, {842, 1190.5}, {612, 792}, {612, 864}};
    if (formato >= 0 && formato <= 3) {
        larghezzaPagina_ = formati[formato].larghezza;
        altezzaPagina_ = formati[formato].altezza;
        formato_ = formato;
    } else if (formato == 255) {
        formato_ = formato;
    }
}

void clsPDFCreator::setPaperWidth(double larghezza) {
    larghezzaPagina_ = larghezza * fattore();
    formato_ = 255;
}

void clsPDFCreator::setPaperHeight(double altezza) {
    altezzaPagina_ = altezza * fattore();
    formato_ = 255;
}

// ---------------------------------------------------------------------------------------------------
// Fonts and images

bool clsPDFCreator::caricabile() const {
    return file_.aperto() && flusso_ == Flusso::Nessuno;
}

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

bool clsPDFCreator::chiaveLibera(const QString& chiave) const {
    return caricabile() && nomeValido(chiave) && !font(chiave);
}

const clsPDFCreator::FontCaricato* clsPDFCreator::font(const QString& chiave) const {
    const auto i = indiceFont_.constFind(chiave.toUpper());
    return i == indiceFont_.cend() ? nullptr : &font_[*i];
}

bool clsPDFCreator::LoadFont(const QString& chiave, const QString& nomeBase, int stile) {
    if (!chiaveLibera(chiave))
        return false;
    const FontPdf f = fontTrueType(nomeBase, stile);
    const int oggetto = file_.riserva();
    const int descrittore = file_.riserva();

    file_.iniziaOggetto(oggetto);
    scriviDizionario({"<< /Type /Font ", "/Subtype /TrueType", "/Name " + nomePdf(chiave),
                      "/BaseFont /" + f.nomeBase, "/FirstChar " + intero(f.primoCodice),
                      "/LastChar " + intero(f.ultimoCodice), "/FontDescriptor " + riferimento(descrittore),
                      "/Encoding /WinAnsiEncoding", "/Widths ["});
    const QList<QByteArray> voci = f.voci();
    for (qsizetype i = 0; i < voci.size(); i += 16) {
        QByteArray riga;
        for (const QByteArray& voce : voci.mid(i, 16))
            riga += voce + ' ';
        file_.scrivi(riga);
    }
    file_.scrivi("] >>");
    file_.fineOggetto();

    file_.iniziaOggetto(descrittore);
    scriviDizionario({"<<", "/Type /FontDescriptor", "/FontName /" + f.nomeBase, f.descrittore, ">>"});
    file_.fineOggetto();

    indiceFont_.insert(chiave.toUpper(), int(font_.size()));
    font_.append({{chiave, oggetto}, f});
    return true;
}

bool clsPDFCreator::LoadFontStandard(const QString& chiave, const QString& nomeBase, int stile) {
    if (!chiaveLibera(chiave))
        return false;
    const QByteArray base = nomeFontStandard(nomeBase, stile);
    // Symbol and ZapfDingbats have their own built-in code pages.
    const bool simbolico = base == "Symbol" || base == "ZapfDingbats";
    const int oggetto = file_.riserva();
    file_.iniziaOggetto(oggetto);
    file_.scrivi("<< /Type /Font /Subtype /Type1 /Name " + nomePdf(chiave) + " /BaseFont /" + base +
                 (simbolico ? "" : " /Encoding /WinAnsiEncoding") + " >>");
    file_.fineOggetto();
    indiceFont_.insert(chiave.toUpper(), int(font_.size()));
    font_.append({{chiave, oggetto}, std::nullopt});
    return true;
}

bool clsPDFCreator::LoadImgFromBMPFile(const QString& nome, const QString& file, int spazioColore) {
    if (!caricabile() || !nomeLibero(nome))
        return false;
    QString motivo;
    const auto immagine = LettoreBmp::leggiFile(file, &motivo);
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
    if (ascii85_) {
        pixel = ascii85(pixel);
        tavolozza = ascii85(tavolozza);
    }
    const QByteArray base = inGrigio ? "/DeviceGray" : "/DeviceRGB";

    const int oggetto = file_.riserva();
    const int lunghezza = file_.riserva();
    const int oggettoTavolozza = indicizzata ? file_.riserva() : 0;
    QList<QByteArray> righe{"<<",
                            "/Type /XObject",
                            "/Subtype /Image",
                            "/Name " + nomePdf(nome),
                            "/Width " + intero(larghezza),
                            "/Height " + intero(altezza)};
    if (ascii85_)
        righe << "/Filter /ASCII85Decode";
    if (indicizzata)
        righe << "/BitsPerComponent " + intero(bit)
              << "/ColorSpace [/Indexed " + base + ' ' + intero((1 << bit) - 1) + ' ' +
                     riferimento(oggettoTavolozza) + ']';
    else
        righe << "/BitsPerComponent 8"
              << "/ColorSpace " + base;
    righe << "/Length " + riferimento(lunghezza) << ">>";

    file_.iniziaOggetto(oggetto);
    scriviDizionario(righe);
    file_.scrivi("stream");
    file_.scrivi(pixel);
    file_.scrivi("endstream");
    file_.fineOggetto();
    file_.oggettoValore(lunghezza, intero(pixel.size()));
    if (indicizzata) {
        file_.iniziaOggetto(oggettoTavolozza);
        file_.scrivi(QByteArray("<<") + (ascii85_ ? "/Filter /ASCII85Decode\r" : "") + "/Length " +
                     intero(tavolozza.size()) + " >>");
        file_.scrivi("stream");
        file_.scrivi(tavolozza);
        file_.scrivi("endstream");
        file_.fineOggetto();
    }
    immagini_.append({nome, oggetto});
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void clsPDFCreator::scriviOperatore(QByteArrayView riga) {
    if (flusso_ != Flusso::Nessuno)
        file_.scrivi(riga);
}

void clsPDFCreator::scriviDizionario(const QList<QByteArray>& righe) {
    file_.scrivi(righe.join('\r'));
}

double clsPDFCreator::Length(const QString& testo, const QString& chiave, double dimensione) const {
    const FontCaricato* f = font(chiave);
    if (!f || !f->metriche)
        return 0;
    const QByteArray byte = windows1252::codifica(testo);
    qint64 unita = 0;
    qsizetype spazi = 0;
    for (const char b : byte) {
        unita += f->metriche->larghezza(static_cast<unsigned char>(b));
        spazi += b == ' ' ? 1 : 0;
    }
    const double punti =
        (unita * dimensione / 1000.0 + spazi * spaziaturaParole_ + byte.size() * spaziaturaCaratteri_) *
        scalaOrizzontale_ / 100.0;
    return punti / fattore();
}

void clsPDFCreator::DrawText(double x, double y, const QString& testo, const QString& chiave, double dimensione,
                          int allineamento, double rotazione) {
    // A font that is not in the resources would make the page unreadable: nothing is drawn.
    const FontCaricato* f = font(chiave);
    if (flusso_ == Flusso::Nessuno || !f)
        return;
    const double lunghezza = Length(testo, chiave, dimensione);
    const double spostamento = allineamento == 1 ? lunghezza : allineamento == 2 ? lunghezza / 2 : 0;
    const double angolo = rotazione * std::numbers::pi / 180.0;
    const double coseno = std::cos(angolo);
    const double seno = std::sin(angolo);
    // The aligned start lies back along the baseline, which a rotation turns with the text.
    const double inizioX = x - spostamento * coseno;
    const double inizioY = y - spostamento * seno;
    // A condensed font is drawn with its scaling on top of the current one, which is then restored.
    const int scala = f->metriche ? f->metriche->scala : 100;

    scriviOperatore("BT");
    scriviOperatore(nomePdf(f->risorsa.nome) + ' ' + numero(dimensione) + " Tf");
    if (scala != 100)
        scriviOperatore(numero(scalaOrizzontale_ * scala / 100.0) + " Tz");
    if (rotazione == 0)
        scriviOperatore(coppia(inizioX, inizioY) + " Td");
    else
        scriviOperatore(numero(coseno) + ' ' + numero(seno) + ' ' + numero(-seno) + ' ' + numero(coseno) +
                        ' ' + coppia(inizioX, inizioY) + " Tm");
    scriviOperatore('(' + escapeStringa(windows1252::codifica(testo)) + ") Tj");
    if (scala != 100)
        scriviOperatore(numero(scalaOrizzontale_) + " Tz");
    scriviOperatore("ET");
}

void clsPDFCreator::scriviPittura(int opzioni) {
    const bool traccia = opzioni & Traccia;
    const bool chiudi = opzioni & Chiudi;
    const bool riempi = opzioni & Riempi;
    if (traccia && chiudi && riempi)
        scriviOperatore("b");
    else if (traccia && riempi)
        scriviOperatore("B");
    else if (riempi)
        scriviOperatore("f");
    else if (traccia) {
        if (chiudi)
            scriviOperatore("h");
        scriviOperatore("S");
    }
}

void clsPDFCreator::MoveTo(double x, double y) {
    scriviOperatore(coppia(x, y) + " m");
}

void clsPDFCreator::LineTo(double x, double y, int opzioni) {
    scriviOperatore(coppia(x, y) + " l");
    scriviPittura(opzioni);
}

void clsPDFCreator::Curve(double x1, double y1, double x2, double y2, double x3, double y3, int opzioni) {
    scriviOperatore(coppia(x1, y1) + ' ' + coppia(x2, y2) + ' ' + coppia(x3, y3) + " c");
    scriviPittura(opzioni);
}

void clsPDFCreator::Rectangle(double x, double y, double larghezza, double altezza, int opzioni, double raggio) {
    scriviOperatore("n");
    if (raggio <= 0) {
        scriviOperatore(coppia(x, y) + ' ' + coppia(larghezza, altezza) + " re");
    } else {
        // Rounded corners: the rectangle taken with positive sides, each corner a quarter curve.
        const double x0 = std::min(x, x + larghezza);
        const double y0 = std::min(y, y + altezza);
        const double x1 = x0 + std::abs(larghezza);
        const double y1 = y0 + std::abs(altezza);
        const double r = std::min({raggio, std::abs(larghezza) / 2, std::abs(altezza) / 2});
        const double k = (1 - kappa) * r; // control point distance from the corner
        MoveTo(x0 + r, y0);
        LineTo(x1 - r, y0, 0);
        Curve(x1 - k, y0, x1, y0 + k, x1, y0 + r, 0);
        LineTo(x1, y1 - r, 0);
        Curve(x1, y1 - k, x1 - k, y1, x1 - r, y1, 0);
        LineTo(x0 + r, y1, 0);
        Curve(x0 + k, y1, x0, y1 - k, x0, y1 - r, 0);
        LineTo(x0, y0 + r, 0);
        Curve(x0, y0 + k, x0 + k, y0, x0 + r, y0, 0);
    }
    scriviPittura(opzioni);
}

void clsPDFCreator::Arc(double x, double y, double raggio, double inizio, double fine, double rapporto,
                     bool torta, double rotazione, double passo, int opzioni) {
    // A step of zero or less would never reach the end; so many points would never end in practice.
    constexpr double puntiMassimi = 100000;
    if (!(passo > 0) || !std::isfinite(inizio) || !std::isfinite(fine) ||
        (fine - inizio) / passo > puntiMassimi)
        return;
    torta = torta || (opzioni & Riempi);
    const double giro = rotazione * std::numbers::pi / 180.0;
    const auto punto = [&](double gradi) {
        const double a = gradi * std::numbers::pi / 180.0;
        const double px = raggio * std::cos(a);
        const double py = raggio * rapporto * std::sin(a);
        return std::pair{x + px * std::cos(giro) - py * std::sin(giro),
                         y + px * std::sin(giro) + py * std::cos(giro)};
    };
    scriviOperatore("n");
    MoveTo(x, y);
    // The angles are counted, not summed, so that rounding never stalls the walk; the end angle itself
    // closes the walk when the steps do not fall on it.
    const qint64 passi = fine > inizio ? qint64(std::ceil((fine - inizio) / passo)) : 0;
    for (qint64 i = 0; i <= passi; ++i) {
        const auto [px, py] = punto(std::min(inizio + i * passo, std::max(fine, inizio)));
        scriviOperatore(coppia(px, py) + (i == 0 && !torta ? " m" : " l"));
    }
    if (torta)
        LineTo(x, y, 0);
    scriviPittura(opzioni);
}

void clsPDFCreator::DrawCircle(double x, double y, double raggio, int opzioni) {
    const double k = kappa * raggio;
    MoveTo(x, y - raggio);
    Curve(x + k, y - raggio, x + raggio, y - k, x + raggio, y, 0);
    Curve(x + raggio, y + k, x + k, y + raggio, x, y + raggio, 0);
    Curve(x - k, y + raggio, x - raggio, y + k, x - raggio, y, 0);
    Curve(x - raggio, y - k, x - k, y - raggio, x, y - raggio, 0);
    scriviPittura(opzioni);
}

// ---------------------------------------------------------------------------------------------------
// Graphics state

void clsPDFCreator::SetLineWidth(double larghezza) {
    if (larghezza >= 0)
        scriviOperatore(inPunti(larghezza) + " w");
}

void clsPDFCreator::SetDash(double pieno, double vuoto) {
    if (pieno < 0 || vuoto < 0)
        return;
    if (pieno == 0 && vuoto == 0)
        scriviOperatore("[ ] 0 d");
    else
        scriviOperatore('[' + coppia(pieno, vuoto) + "] 0 d");
}

void clsPDFCreator::SetLineCap(int stile) {
    if (stile >= 0 && stile <= 2)
        scriviOperatore(intero(stile) + " J");
}

void clsPDFCreator::SetLineJoin(int stile) {
    if (stile >= 0 && stile <= 2)
        scriviOperatore(intero(stile) + " j");
}

void clsPDFCreator::SetMiterLimit(double limite) {
    if (limite >= 1)
        scriviOperatore(numero(limite) + " M");
}

void clsPDFCreator::scriviColore(int colore, const char* grigio, const char* rgb) {
    if (colore >= -255 && colore <= 0) {
        scriviOperatore(numero(-colore / 255.0) + ' ' + grigio);
    } else if (colore > 0 && colore <= 0xFFFFFF) {
        const auto componente = [&](int spostamento) {
            return numero(((colore >> spostamento) & 0xFF) / 255.0);
        };
        scriviOperatore(componente(0) + ' ' + componente(8) + ' ' + componente(16) + ' ' + rgb);
    }
}

void clsPDFCreator::SetColorFill(int colore) {
    scriviColore(colore, "g", "rg");
}

void clsPDFCreator::SetColorStroke(int colore) {
    scriviColore(colore, "G", "RG");
}

void clsPDFCreator::SetCharSpacing(double spaziatura) {
    if (flusso_ == Flusso::Nessuno)
        return;
    spaziaturaCaratteri_ = spaziatura;
    scriviOperatore(numero(spaziatura) + " Tc");
}

void clsPDFCreator::SetWordSpacing(double spaziatura) {
    if (flusso_ == Flusso::Nessuno)
        return;
    spaziaturaParole_ = spaziatura;
    scriviOperatore(numero(spaziatura) + " Tw");
}

void clsPDFCreator::SetTextHorizontalScaling(double percento) {
    if (flusso_ == Flusso::Nessuno)
        return;
    scalaOrizzontale_ = percento;
    scriviOperatore(numero(percento) + " Tz");
}

void clsPDFCreator::SetTextRenderingMode(int modo) {
    if (modo >= 0 && modo <= 2)
        scriviOperatore(intero(modo) + " Tr");
}

// ---------------------------------------------------------------------------------------------------
// Images and forms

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
    oggettoLunghezza_ = file_.riserva();
    file_.iniziaOggetto(oggetto);
    // The form names the document's resources itself, so that the fonts and images it draws with are
    // found wherever it is drawn.
    scriviDizionario({"<<", "/Type /XObject", "/Subtype /Form", "/FormType 1", "/Name " + nomePdf(nome),
                      "/BBox [" + riquadroUtile() + ']', "/Matrix [1 0 0 1 0 0]",
                      "/Resources " + riferimento(oggettoRisorse),
                      "/Length " + riferimento(oggettoLunghezza_) + " >>"});
    apriFlusso(Flusso::Modulo);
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
