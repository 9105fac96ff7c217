// clsPDFCreator: the document, its pages and objects, and the page's properties. The drawing operations
// are in PdfCreatorDisegno.cpp, fonts and text in PdfCreatorTesto.cpp, images and forms in
// PdfCreatorImmagini.cpp.
#include "print/PdfCreator.h"

#include "print/FormatoPdf.h"

#include <QDir>
#include <QRandomGenerator>

namespace lvx::pdf {

namespace {

// "~" + the hexadecimal form of a random digit followed by the day, hours, minutes and seconds.
QString nomeScelto() {
    const QDateTime adesso = QDateTime::currentDateTime();
    const QString cifre =
        QString::number(QRandomGenerator::global()->bounded(10)) + adesso.toString(QStringLiteral("dhhmmss"));
    return QDir::temp().filePath(QLatin1Char('~') + QString::number(cifre.toLongLong(), 16).toUpper() +
                                 QStringLiteral(".pdf"));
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
    modoScala_ = ScalaCentimetri;
    formato_ = FormatoA4;
    larghezzaPagina_ = larghezzaA4;
    altezzaPagina_ = altezzaA4;
    margine_ = 0;
    orientamento_ = Verticale;
    ascii85_ = false;
    pagine_.clear();
    font_.clear();
    indiceFont_.clear();
    ultimoFont_ = -1;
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
    for (int i = 0; i < oggettoRisorse; ++i)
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
                      "/CropBox [" + riquadroUtile() + ']', orientamento_ == Orizzontale ? "/Rotate 90" : "",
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
    scalaOrizzontale_ = scalaPiena;

    const int numero = int(pagine_.size());
    for (const Modulo& modulo : moduli_) {
        const int o = modulo.opzioni;
        constexpr int ogniPagina = ModuloPagine | ModuloPaginePari | ModuloPagineDispari;
        const bool disegna = (o & ogniPagina) == ogniPagina || ((o & ModuloPaginePari) && numero % 2 == 0) ||
                             ((o & ModuloPagineDispari) && numero % 2 == 1);
        if (disegna && !(numero == 1 && (o & ModuloNonInPrima)))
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
    constexpr double puntiPerPollice = 72;
    constexpr double millimetriPerPollice = 25.4;
    constexpr double centimetriPerPollice = 2.54;
    switch (modoScala_) {
    case ScalaPollici:
        return puntiPerPollice;
    case ScalaMillimetri:
        return puntiPerPollice / millimetriPerPollice;
    case ScalaCentimetri:
        return puntiPerPollice / centimetriPerPollice;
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

char* clsPDFCreator::apriRiga(qsizetype massimo) {
    if (riga_.size() < massimo)
        riga_.resize(massimo);
    return riga_.data();
}

void clsPDFCreator::chiudiRiga(const char* fine) {
    scriviOperatore(QByteArrayView(riga_.constData(), fine - riga_.constData()));
}

void clsPDFCreator::scriviCoppia(double a, double b, QByteArrayView operatore) {
    char* p = apriRiga(2 * caratteriMassimiNumero + 2 + operatore.size());
    p = scriviPunti(p, a);
    *p++ = ' ';
    p = scriviPunti(p, b);
    *p++ = ' ';
    chiudiRiga(scriviByte(p, operatore));
}

void clsPDFCreator::setScaleMode(int modo) {
    if (modo >= ScalaPunti && modo <= ScalaCentimetri)
        modoScala_ = modo;
}

void clsPDFCreator::setPaperSize(int formato) {
    struct Formato {
        double larghezza, altezza;
    };
    static constexpr Formato formati[] = {{larghezzaA4, altezzaA4}, {842, 1190.5}, {612, 792}, {612, 864}};
    static_assert(std::size(formati) == Formato8x12 + 1);
    if (formato >= FormatoA4 && formato <= Formato8x12) {
        larghezzaPagina_ = formati[formato].larghezza;
        altezzaPagina_ = formati[formato].altezza;
        formato_ = formato;
    } else if (formato == FormatoPersonale) {
        formato_ = formato;
    }
}

void clsPDFCreator::setPaperWidth(double larghezza) {
    larghezzaPagina_ = larghezza * fattore();
    formato_ = FormatoPersonale;
}

void clsPDFCreator::setPaperHeight(double altezza) {
    altezzaPagina_ = altezza * fattore();
    formato_ = FormatoPersonale;
}

// Fonts, images and forms are written at once, so only outside a page or form.
bool clsPDFCreator::caricabile() const {
    return file_.aperto() && flusso_ == Flusso::Nessuno;
}

// Drawing operations write only into an open page or form.
void clsPDFCreator::scriviOperatore(QByteArrayView riga) {
    if (flusso_ != Flusso::Nessuno)
        file_.scrivi(riga);
}

void clsPDFCreator::scriviDizionario(const QList<QByteArray>& righe) {
    file_.scrivi(righe.join('\r'));
}

} // namespace lvx::pdf
