// clsPDFCreator: the document, its pages and objects, and the page's properties. The drawing operations
// are in PdfCreatorDisegno.cpp, fonts and text in PdfCreatorTesto.cpp, images and forms in
// PdfCreatorImmagini.cpp.
#include "print/PdfCreator.h"

#include "print/FormatoPdf.h"
#include "print/MetadatiPdf.h"

#include <QDir>
#include <QRandomGenerator>

namespace lvx::pdf {

namespace {

// "~" + the hexadecimal form of a random digit followed by the day, hours, minutes and seconds.
QString nomeScelto() {
    // The digit and the "dhhmmss" text form one decimal number, written in hexadecimal. Digit 7 on
    // day 5 at 09:03:02 gives 75090302, that is "~479C97E.pdf" in the temporary folder. "d" gives
    // the day without a leading zero.
    const QDateTime adesso = QDateTime::currentDateTime();
    const QString cifre =
        QString::number(QRandomGenerator::global()->bounded(10)) + adesso.toString(QStringLiteral("dhhmmss"));
    return QDir::temp().filePath(QLatin1Char('~') + QString::number(cifre.toLongLong(), 16).toUpper() +
                                 QStringLiteral(".pdf"));
}

} // namespace

// A null clock falls back to the current time; a clock that is given fixes the dates the document
// carries.
clsPDFCreator::clsPDFCreator(std::function<QDateTime()> orologio)
    : orologio_(orologio ? std::move(orologio) : [] { return QDateTime::currentDateTime(); }),
      titolo_(QStringLiteral("(senza titolo)")) {}

clsPDFCreator::~clsPDFCreator() = default;

const QString& clsPDFCreator::errore() const {
    // A document-level error, such as a missing sRGB profile, takes precedence over the file's own
    // error.
    return erroreDocumento_.isEmpty() ? file_.errore() : erroreDocumento_;
}

void clsPDFCreator::azzera() {
    // Only page and content settings are reset: compressione_ and pdfA_ are not touched, so they
    // carry over to the next document.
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
    // Any file still open is dropped unwritten before the new one starts.
    file_.scarta();
    azzera();
    erroreDocumento_.clear();
    // An empty name writes to a generated temporary file. The title starts as the file name until
    // it is changed.
    nomeFile_ = nomeFile.isEmpty() ? nomeScelto() : nomeFile;
    titolo_ = nomeFile_;
    creazione_ = orologio_();
    // Compressed documents gather their dictionaries into object streams.
    if (!file_.apri(nomeFile_, compressione_ ? FilePdf::Struttura::FlussiOggetti : FilePdf::Struttura::Tabella))
        return false;

    // Objects 1 to 4 are the information dictionary, the catalog, the page tree and the resources. The
    // information dictionary is written at the end, so that a title set after this call is the one
    // the file carries.
    for (int i = 0; i < oggettoRisorse; ++i)
        file_.riserva();
    // The PDF/A choice is fixed here. ClosePDFFile reads documentoPdfA_, so changing pdfA_ during
    // the document does not affect how it closes.
    documentoPdfA_ = pdfA_;
    QList<QByteArray> catalogo{"<<", "/Type /Catalog", "/Pages " + riferimento(oggettoPagine),
                               "/PageLayout /OneColumn", "/PageMode /UseNone", "/Lang (it) ",
                               "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>"};
    if (documentoPdfA_) {
        // Reserved now so that the catalog, written below, can refer to objects that scriviPdfA
        // fills in at closing.
        oggettoMetadati_ = file_.riserva();
        oggettoIntento_ = file_.riserva();
        catalogo << "/Metadata " + riferimento(oggettoMetadati_) << "/OutputIntents [" + riferimento(oggettoIntento_) + ']';
    }
    catalogo << ">>";
    // The version (object streams came with 1.5), and a comment of bytes above 127 that tells transfer
    // programs the file is binary.
    file_.scrivi(documentoPdfA_ || compressione_ ? "%PDF-1.7" : "%PDF-1.4");
    file_.scrivi("%\xE2\xE3\xCF\xD3");
    scriviOggetto(oggettoCatalogo, catalogo);
    return true;
}

bool clsPDFCreator::ClosePDFFile() {
    if (!file_.aperto())
        return false;
    // An open form is ended first, then the last page, so every content stream is written before
    // the shared objects.
    if (flusso_ == Flusso::Modulo)
        EndObject();
    EndPage();
    scriviInfo();
    // Fonts are written before scriviRisorse, which names only the fonts that were used. A failure
    // here discards the whole file and leaves the reason in errore().
    if (!scriviFontIncorporati() || (documentoPdfA_ && !scriviPdfA())) {
        file_.scarta();
        return false;
    }
    scriviRisorse();
    scriviAlberoPagine();
    // Creator and producer are left empty because identificatoreDocumento hashes only the name,
    // title, date and page count.
    return file_.chiudi(oggettoInfo, oggettoCatalogo,
                        identificatoreDocumento(nomeFile_, {titolo_, {}, {}, creazione_}, int(pagine_.size())));
}

namespace {

// Who made the document and who wrote the file, as the information dictionary and the XMP packet say.
const QString creatore = QStringLiteral("LVX");
const QString produttore = QStringLiteral("LVX - clsPDFCreator");

} // namespace

void clsPDFCreator::scriviInfo() {
    // Both dates are the moment taken from the clock in InitPDFFile.
    scriviOggetto(oggettoInfo, {"<<", "/Title " + stringaTesto(titolo_), "/Creator " + stringaTesto(creatore),
                      "/Producer " + stringaTesto(produttore), "/CreationDate (" + data(creazione_) + ")",
                      "/ModDate (" + data(creazione_) + ")", ">>"});
}

bool clsPDFCreator::scriviPdfA() {
    const auto profilo = profiloSrgb();
    if (!profilo) {
        erroreDocumento_ = profilo.errore().descrizione;
        return false;
    }
    // The metadata stream is never compressed: archives read it without a PDF library.
    const QByteArray xmp = pacchettoXmp({titolo_, creatore, produttore, creazione_});
    file_.iniziaOggetto(oggettoMetadati_);
    file_.scrivi("<< /Type /Metadata /Subtype /XML /Length " + intero(xmp.size()) + " >>");
    file_.scrivi("stream");
    file_.scriviDati(xmp);
    file_.scrivi("");
    file_.scrivi("endstream");
    file_.fineOggetto();
    // Reserved before the output intent is written, so the intent can point at it. /N 3 declares
    // the profile's three RGB components.
    const int oggettoProfilo = file_.riserva();
    scriviOggetto(oggettoIntento_, {"<<", "/Type /OutputIntent", "/S /GTS_PDFA1", "/OutputConditionIdentifier (sRGB IEC61966-2.1)",
                      "/Info (sRGB IEC61966-2.1)", "/DestOutputProfile " + riferimento(oggettoProfilo), ">>"});
    scriviFlusso(oggettoProfilo, {"/N 3"}, *profilo);
    return true;
}

void clsPDFCreator::scriviRisorse() {
    // Fonts without metrics are always listed.
    QList<Risorsa> font, moduli;
    // A TrueType font no page drew with is not written, so it is not named either.
    for (const FontCaricato& f : font_)
        if (!f.metriche || f.usati.any())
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
    scriviOggetto(oggettoRisorse, righe);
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
    // Size, crop box and rotation are set once in the page tree and inherited by every page, so
    // the values at closing apply to all pages. The crop box is the page less margine_ on each
    // side.
    scriviOggetto(oggettoPagine, {"<<", "/Type /Pages", "/Count " + intero(pagine_.size()),
                      "/MediaBox [0 0 " + numero(larghezzaPagina_) + ' ' + numero(altezzaPagina_) + ']',
                      "/CropBox [" + riquadroUtile() + ']', orientamento_ == Orizzontale ? "/Rotate 90" : "",
                      "/Kids [" + figli.join(' ') + " ]", "/Resources " + riferimento(oggettoRisorse), ">>"});
}

void clsPDFCreator::scarta() {
    file_.scarta();
    flusso_ = Flusso::Nessuno;
}

int clsPDFCreator::BeginPage() {
    // With no file, or with a form being drawn, no page starts and the current count is returned.
    if (!file_.aperto() || flusso_ == Flusso::Modulo)
        return int(pagine_.size());
    EndPage();
    const int pagina = file_.riserva();
    const int contenuto = file_.riserva();
    pagine_.append(pagina);
    // The page dictionary is written at once. Its content stream is buffered and written by
    // EndPage as object contenuto.
    scriviOggetto(pagina, {"<<", "/Type /Page", "/Parent " + riferimento(oggettoPagine),
                      "/Contents " + riferimento(contenuto), ">>"});
    apriFlusso(Flusso::Pagina, contenuto, {});

    // Spacing and horizontal scale return to their defaults on each page, matching the fresh text
    // state of a new content stream.
    spaziaturaCaratteri_ = 0;
    spaziaturaParole_ = 0;
    scalaOrizzontale_ = scalaPiena;

    const int numero = int(pagine_.size());
    for (const Modulo& modulo : moduli_) {
        const int o = modulo.opzioni;
        constexpr int ogniPagina = ModuloPagine | ModuloPaginePari | ModuloPagineDispari;
        // Page numbers are 1-based. A form holding all the bits of ogniPagina is drawn on every
        // page, one with only ModuloPaginePari on pages 2, 4, 6 and so on, and ModuloNonInPrima
        // then leaves out page 1.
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

void clsPDFCreator::apriFlusso(Flusso tipo, int oggetto, QList<QByteArray> voci) {
    flusso_ = tipo;
    oggettoFlusso_ = oggetto;
    vociFlusso_ = std::move(voci);
    contenuto_.clear();
}

void clsPDFCreator::chiudiFlusso() {
    scriviFlusso(oggettoFlusso_, vociFlusso_, contenuto_);
    flusso_ = Flusso::Nessuno;
}

void clsPDFCreator::scriviFlusso(int oggetto, const QList<QByteArray>& voci, QByteArrayView dati, bool inAscii85) {
    QByteArray codificati;
    QList<QByteArray> filtri;
    // Compression comes first and ASCII85 wraps its output, so /Filter lists ASCII85Decode before
    // FlateDecode, the order in which a reader undoes them.
    if (compressione_) {
        dati = compressore_.comprimi(dati);
        filtri << "/FlateDecode";
    }
    if (inAscii85) {
        codificati = ascii85(dati.toByteArray());
        dati = codificati;
        // Decoded in order: the text encoding first, then the compression.
        filtri.prepend("/ASCII85Decode");
    }
    QList<QByteArray> righe{"<<"};
    righe << voci;
    if (filtri.size() == 1)
        righe << "/Filter " + filtri.first();
    else if (!filtri.isEmpty())
        righe << "/Filter [" + filtri.join(' ') + ']';
    // The length counts the bytes actually written, after compression and encoding.
    righe << "/Length " + intero(dati.size()) << ">>";
    // A stream is never inside an object stream.
    file_.iniziaOggetto(oggetto);
    file_.scrivi(righe.join('\r'));
    file_.scrivi("stream");
    file_.scriviDati(dati);
    file_.scrivi("");
    file_.scrivi("endstream");
    file_.fineOggetto();
}

// ---------------------------------------------------------------------------------------------------
// Properties

double clsPDFCreator::fattore() const {
    // Points per user unit: inches 72, millimetres about 2.835, centimetres about 28.35, points 1.
    // For example, 2 cm becomes about 56.69 points.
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
    // The buffer only grows and is reused line after line. Callers write through the returned
    // pointer, so they must ask for room for the whole line.
    if (riga_.size() < massimo)
        riga_.resize(massimo);
    return riga_.data();
}

void clsPDFCreator::chiudiRiga(const char* fine) {
    scriviOperatore(QByteArrayView(riga_.constData(), fine - riga_.constData()));
}

void clsPDFCreator::scriviCoppia(double a, double b, QByteArrayView operatore) {
    // Room for two numbers of at most caratteriMassimiNumero characters each, two spaces and the
    // operator.
    char* p = apriRiga(2 * caratteriMassimiNumero + 2 + operatore.size());
    p = scriviPunti(p, a);
    *p++ = ' ';
    p = scriviPunti(p, b);
    *p++ = ' ';
    chiudiRiga(scriviByte(p, operatore));
}

void clsPDFCreator::setScaleMode(int modo) {
    // A mode outside the range is ignored and the current one is kept.
    if (modo >= ScalaPunti && modo <= ScalaCentimetri)
        modoScala_ = modo;
}

void clsPDFCreator::setPaperSize(int formato) {
    struct Formato {
        double larghezza, altezza;
    };
    // Width and height in points, indexed by format. The static_assert ties the table's length to
    // Formato8x12, so a format without a size fails to compile.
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
    // The value is converted with the scale in force at the call, so a later scale change does not
    // resize the page.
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
    if (flusso_ == Flusso::Nessuno)
        return;
    contenuto_.append(riga);
    // Each operator line ends in a carriage return and a line feed.
    contenuto_.append("\r\n", 2);
}

void clsPDFCreator::scriviOggetto(int numero, const QList<QByteArray>& righe) {
    // The dictionary lines are joined by carriage returns into one object body.
    file_.oggetto(numero, righe.join('\r'));
}

} // namespace lvx::pdf
