// The PDF writer, checked on the files it writes: their structure (qpdf), the text a reader gets back
// (poppler), the cross-reference table, and the exact operators of each drawing operation.
#include "print/FormatoPdf.h"
#include "print/MetricheTesto.h"
#include "print/PdfCreator.h"
#include "support/Archivi.h"
#include "print/IncorporazioneFont.h"
#include "support/ControlloPdf.h"
#include "support/ControlloPdfA.h"
#include "support/FileBmp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <csignal>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace lvx;
using namespace lvx::pdf;
using lvx::test::CartellaTemporanea;

namespace {

// A written PDF read back through its own cross-reference: a table, or a compressed stream whose entries
// place objects at byte offsets or inside object streams.
class PdfLetto {
public:
    // Finds the last "startxref\r" and reads the number after its 10 bytes as the cross-reference
    // offset. If there is no such marker, both maps stay empty and oggetto() returns nothing for
    // every number.
    explicit PdfLetto(const QString& percorso) : byte_(test::contenuto(percorso)) {
        const qsizetype s = byte_.lastIndexOf("startxref\r");
        if (s < 0)
            return;
        // The offset is the text up to the next CR after "startxref\r".
        const qint64 xref = byte_.mid(s + 10).split('\r').value(0).toLongLong();
        // A classic table starts with "xref" and its first subsection header "0 N". Anything else
        // at that offset is read as a cross-reference stream object.
        if (byte_.mid(xref).startsWith("xref\r\n0 "))
            leggiTabella(xref);
        else
            leggiFlusso(xref);
    }

    const QByteArray& byte() const { return byte_; }
    // The objects written at a byte offset, and those inside an object stream (its number, the place).
    const QMap<int, qint64>& scarti() const { return scarti_; }
    const QMap<int, std::pair<int, int>>& nelFlusso() const { return nelFlusso_; }
    const QByteArray& dizionarioRiferimenti() const { return dizionarioRiferimenti_; }
    // The numbers placed by byte offset come first, then those inside object streams, each group
    // in ascending order. leggiTabella and leggiFlusso put each number into only one of the two
    // maps, so no number appears twice.
    QList<int> numeri() const { return scarti_.keys() + nelFlusso_.keys(); }

    // The object's bytes: from its opening line to its "endobj", or its body inside its object stream.
    QByteArray oggetto(int numero) const {
        // Membership of an object stream is checked first; only otherwise is the number looked up
        // as a byte offset.
        if (nelFlusso_.contains(numero))
            return corpoNelFlusso(nelFlusso_[numero].first, nelFlusso_[numero].second);
        if (!scarti_.contains(numero))
            return {};
        const qint64 inizio = scarti_[numero];
        // The slice runs from the object's offset through the first "endobj" after it; the 6 adds
        // the keyword's own length.
        return byte_.mid(inizio, byte_.indexOf("endobj", inizio) + 6 - inizio);
    }

    // The content stream of a page (1-based), as written between "stream" and "endstream".
    QByteArray contenutoPagina(int pagina) const {
        // Object 3 is read as the page tree, as the tests do with its /Count and /MediaBox. Every
        // "N 0 R" after "/Kids" is collected, in the order written, as the page objects.
        const QByteArray albero = oggetto(3);
        const auto figli = QRegularExpression(QStringLiteral("(\\d+) 0 R"))
                               .globalMatch(QString::fromLatin1(albero.mid(albero.indexOf("/Kids"))));
        QList<int> pagine;
        for (auto i = figli; i.hasNext();)
            pagine << i.next().captured(1).toInt();
        // A page number past the list gives value() 0. No map holds object 0, so the dictionary is
        // empty, the match captures nothing, and flusso(0) returns an empty array.
        const QByteArray dizionario = oggetto(pagine.value(pagina - 1));
        const auto c =
            QRegularExpression(QStringLiteral("/Contents (\\d+) 0 R")).match(QString::fromLatin1(dizionario));
        return flusso(c.captured(1).toInt());
    }

    // A stream's bytes, uncompressed when the writer compressed them.
    QByteArray flusso(int numero) const {
        return datiFlusso(oggetto(numero));
    }

private:
    // The data starts after "stream\r\n" (8 bytes) and ends at the last "endstream". The
    // /FlateDecode test looks only at the dictionary part before the data. Uncompressed data is
    // returned with the line break that precedes "endstream".
    QByteArray datiFlusso(const QByteArray& o) const {
        const qsizetype inizio = o.indexOf("stream\r\n") + 8;
        const QByteArray dati = o.mid(inizio, o.lastIndexOf("endstream") - inizio);
        if (!o.left(inizio).contains("/FlateDecode"))
            return dati;
        // The compressed bytes end before the line break that precedes "endstream".
        const auto chiaro = decomprimiFlate(QByteArrayView(dati).chopped(2));
        EXPECT_TRUE(chiaro.has_value());
        // A stream that fails to inflate marks the test failed and yields an empty array rather
        // than stopping the reader.
        return chiaro.value_or(QByteArray());
    }

    // Takes the first "/Key digits" in the dictionary. Because a space must follow the key,
    // "/First" does not match "/FirstChar". Returns -1 when the key is missing.
    static int intero(const QByteArray& dizionario, const char* chiave) {
        const auto m = QRegularExpression(QStringLiteral("/%1 (\\d+)").arg(QLatin1String(chiave)))
                           .match(QString::fromLatin1(dizionario));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // xref + 6 is the first byte after "xref\r\n". righe is the start of the first 20-byte entry
    // line after the "0 N" header. The count N is read from the header text between them.
    void leggiTabella(qint64 xref) {
        const qsizetype righe = byte_.indexOf("\r\n", xref + 6) + 2;
        const int quanti = byte_.mid(xref + 7, righe - xref - 9).toInt();
        // Entry 0 is the head of the free list and is skipped. Only entries ending in " n\r\n" (in
        // use) are kept, with their 10-digit offset.
        for (int n = 1; n < quanti; ++n) {
            const QByteArray voce = byte_.mid(righe + 20 * n, 20);
            if (voce.endsWith(" n\r\n"))
                scarti_.insert(n, voce.left(10).toLongLong());
        }
    }

    // /W gives the byte width of each of the three fields; the regex accepts only one digit per
    // width. Entries are numbered from 0 by their position. The stream must hold exactly /Size
    // entries of passo bytes each.
    void leggiFlusso(qint64 xref) {
        const QByteArray o = byte_.mid(xref, byte_.indexOf("endobj", xref) + 6 - xref);
        dizionarioRiferimenti_ = o.left(o.indexOf("stream\r\n"));
        const auto w = QRegularExpression(QStringLiteral("/W \\[(\\d) (\\d) (\\d)\\]"))
                           .match(QString::fromLatin1(dizionarioRiferimenti_));
        EXPECT_TRUE(w.hasMatch()) << dizionarioRiferimenti_.toStdString();
        const int larghezze[3] = {w.captured(1).toInt(), w.captured(2).toInt(), w.captured(3).toInt()};
        const int passo = larghezze[0] + larghezze[1] + larghezze[2];
        const QByteArray voci = datiFlusso(o);
        EXPECT_EQ(voci.size(), qsizetype(intero(dizionarioRiferimenti_, "Size")) * passo);
        for (qsizetype n = 0; passo > 0 && (n + 1) * passo <= voci.size(); ++n) {
            qint64 campi[3] = {};
            qsizetype p = n * passo;
            // Each field is read big-endian. With /W [1 3 1], the entry 01 00 02 0A 00 gives type
            // 1 and offset 0x00020A = 522. A field of width 0 reads as 0.
            for (int c = 0; c < 3; ++c)
                for (int b = 0; b < larghezze[c]; ++b)
                    campi[c] = campi[c] << 8 | static_cast<unsigned char>(voci[p++]);
            // Type 1 records a byte offset. Type 2 records the containing object stream and the
            // index within it. Type 0 (free) entries are not kept.
            if (campi[0] == 1)
                scarti_.insert(int(n), campi[1]);
            else if (campi[0] == 2)
                nelFlusso_.insert(int(n), {int(campi[1]), int(campi[2])});
        }
    }

    // An object stream begins with pairs "number offset" before /First, and the offsets count from
    // /First. The body of the object at indice runs from its offset to the next object's offset,
    // or to the end of the data for the last one. Example: header "5 0 6 40" with /First 9 puts
    // index 1 at byte 49, running to the end.
    QByteArray corpoNelFlusso(int flusso, int indice) const {
        const QByteArray o = oggetto(flusso);
        const QByteArray dizionario = o.left(o.indexOf("stream\r\n"));
        EXPECT_TRUE(dizionario.contains("/Type /ObjStm")) << flusso;
        const QByteArray dati = datiFlusso(o);
        const int primo = intero(dizionario, "First");
        const QList<QByteArray> indici = dati.left(primo).simplified().split(' ');
        // An index beyond the pairs in the header gives an empty body.
        if (2 * indice + 1 >= indici.size())
            return {};
        const qsizetype inizio = primo + indici[2 * indice + 1].toLongLong();
        const qsizetype fine = 2 * indice + 3 < indici.size() ? primo + indici[2 * indice + 3].toLongLong() : dati.size();
        return dati.mid(inizio, fine - inizio);
    }

    QByteArray byte_;
    // Object number to the byte offset of its "N 0 obj" line.
    QMap<int, qint64> scarti_;
    // Object number to the pair (containing object stream number, index inside it).
    QMap<int, std::pair<int, int>> nelFlusso_;
    QByteArray dizionarioRiferimenti_;
};

// Checks every PDF a test writes must pass: qpdf finds nothing to say.
void verificaStruttura(const QString& percorso) {
    // test::problemiPdf returns an empty string when the checker reports nothing, so any report
    // shows up in the failure message.
    EXPECT_EQ(test::problemiPdf(percorso), QString());
}

// The content of a one-page document in points with font "TNR" loaded, after the given drawing.
QByteArray contenutoDi(const std::function<void(clsPDFCreator&)>& disegno, int modoScala = 0) {
    // Each call writes into its own temporary folder, so the cases of a table do not share a file.
    CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("prova.pdf"));
    clsPDFCreator pdf;
    EXPECT_TRUE(pdf.InitPDFFile(percorso));
    // Mode 0 puts coordinates and sizes in points, as the expected operators are written. The
    // default is mode 3, centimetres.
    pdf.setScaleMode(modoScala);
    // The font is loaded before BeginPage because fonts load only outside a page (see
    // CicloDiVitaDelDocumento).
    pdf.LoadFont(QStringLiteral("TNR"), QStringLiteral("Times New Roman"), 0);
    pdf.BeginPage();
    disegno(pdf);
    pdf.EndPage();
    EXPECT_TRUE(pdf.ClosePDFFile()) << pdf.errore().toStdString();
    verificaStruttura(percorso);
    // The page content is read back through the cross-reference and inflated. The callers then
    // compare it byte for byte.
    return PdfLetto(percorso).contenutoPagina(1);
}

// The TrueType fonts of the print spool's export: Times New Roman, Arial and Courier New in four styles.
void caricaFontDellEsportazione(clsPDFCreator& pdf) {
    // The suffix index equals the style passed to LoadFont, so the keys run "TNR", "TNRB", "TNRI",
    // "TNRBI" and so on for each family.
    const char* const suffissi[4] = {"", "B", "I", "BI"};
    const std::pair<const char*, const char*> famiglie[] = {
        {"TNR", "Times New Roman"}, {"Arial", "Arial"}, {"Cour", "Courier New"}};
    for (const auto& [chiave, nome] : famiglie)
        for (int s = 0; s < 4; ++s)
            ASSERT_TRUE(pdf.LoadFont(QLatin1String(chiave) + QLatin1String(suffissi[s]), QLatin1String(nome), s));
}

double unitaTnr(const QString& testo) {
    // Measured at size 1000, so that a result times size / 1000 gives the width in points at any
    // size, as the tests compute.
    return metriche::larghezzaTesto(metriche::Famiglia::TimesNewRoman, metriche::Stile::Normale, 1000, testo);
}

// A BMP file as a painting program writes it: rows of one repeated byte.
QByteArray fileBmp(int larghezza, int altezza, int bit, int colori, char riempimento) {
    test::FileBmp f{larghezza, altezza, bit, test::FileBmp::tavolozzaDi(colori), {}};
    for (int r = 0; r < altezza; ++r)
        f.righe << QByteArray((larghezza * bit + 31) / 32 * 4, riempimento);
    return f.byte();
}

TEST(clsPDFCreator, DocumentoDellEsportazioneDiUnaStampa) {
    CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("Scuola_Libretto.pdf"));
    clsPDFCreator pdf;
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    caricaFontDellEsportazione(pdf);
    EXPECT_EQ(pdf.BeginPage(), 1);
    // The default unit is centimetres. The last DrawText arguments are the font key, the size and,
    // when given, the alignment (1 right, 2 centred, as AllineamentoERotazioneDelTesto shows).
    pdf.DrawText(2, 27, QStringLiteral("Libretto delle misure n. 3 (perché è così)"), QStringLiteral("TNRB"),
                 12);
    pdf.DrawText(19, 26, QStringLiteral("Importo € 1.234,56"), QStringLiteral("Arial"), 9, 1);
    pdf.DrawText(10.5, 25, QStringLiteral("Città di Forlì – Àrea Ù"), QStringLiteral("ArialI"), 9, 2);
    pdf.DrawText(2, 24, QStringLiteral("Nota a piè di pagina"), QStringLiteral("CourBI"), 8);
    pdf.SetLineWidth(0.02);
    pdf.MoveTo(2, 23);
    pdf.LineTo(19, 23, clsPDFCreator::Traccia);
    pdf.Rectangle(2, 2, 17, 20, clsPDFCreator::Traccia);
    pdf.EndPage();
    ASSERT_TRUE(pdf.ClosePDFFile()) << pdf.errore().toStdString();

    verificaStruttura(percorso);
    // Text extraction checks that the accented letters and the euro sign survive the font encoding
    // and the Unicode map.
    const QString testo = test::testoPdf(percorso);
    for (const char* atteso : {"Libretto delle misure n. 3 (perché è così)", "Importo € 1.234,56",
                               "Città di Forlì – Àrea Ù", "Nota a piè di pagina"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\nin:\n" << testo.toStdString();

    // Every cross-reference entry points at the first byte of its object's opening line, or at an object
    // stream that holds it; the dictionaries are in object streams, the page contents and fonts are not.
    const PdfLetto letto(percorso);
    // With the default compression the cross-reference is a stream, so dizionarioRiferimenti holds
    // its dictionary.
    EXPECT_TRUE(letto.dizionarioRiferimenti().contains("/Type /XRef"));
    EXPECT_TRUE(letto.dizionarioRiferimenti().contains("/Root 2 0 R"));
    // Each offset entry must land exactly on its object's "N 0 obj\r\n" line. A shift by even one
    // byte fails here.
    for (auto i = letto.scarti().cbegin(); i != letto.scarti().cend(); ++i)
        EXPECT_TRUE(letto.byte().mid(i.value()).startsWith(QByteArray::number(i.key()) + " 0 obj\r\n"))
            << i.key();
    // Objects 1 to 4 (info, catalog, page tree and resources, by what the tests read from them)
    // must be packed into object streams.
    for (const int n : {1, 2, 3, 4})
        EXPECT_TRUE(letto.nelFlusso().contains(n)) << n;
    EXPECT_GT(letto.nelFlusso().size(), 10);
    EXPECT_TRUE(letto.oggetto(1).contains("/Producer"));
    EXPECT_TRUE(letto.oggetto(3).contains("/Count 1\r"));
    EXPECT_TRUE(letto.oggetto(3).contains("/MediaBox [0 0 595.2 842]\r"));

    // Only the four fonts the page drew with are written, each embedded: a subset of its Liberation face
    // named with its tag, its widths from the tables for the codes from the first to the last used, its
    // program as a compressed TrueType stream whose /Length1 is the program's size, and its map to Unicode.
    const QMap<QByteArray, std::pair<metriche::Famiglia, metriche::Stile>> attesi{
        {"LiberationSerif-Bold", {metriche::Famiglia::TimesNewRoman, metriche::Stile::Grassetto}},
        {"LiberationSans-Regular", {metriche::Famiglia::Arial, metriche::Stile::Normale}},
        {"LiberationSans-Italic", {metriche::Famiglia::Arial, metriche::Stile::Corsivo}},
        {"LiberationMono-BoldItalic", {metriche::Famiglia::CourierNew, metriche::Stile::GrassettoCorsivo}}};
    // The subset tag is six capital letters before the "+". captured(2) is the face name compared
    // with attesi.
    const QRegularExpression base(QStringLiteral("/BaseFont /([A-Z]{6})\\+([A-Za-z-]+)\r"));
    const QRegularExpression rif(QStringLiteral("/(FontDescriptor|ToUnicode|FontFile2|FirstChar|LastChar) (\\d+)"));
    QStringList trovati;
    for (const int numero : letto.numeri()) {
        const QByteArray o = letto.oggetto(numero);
        // Both spellings are tried so that "/Type /FontDescriptor" objects are not taken for
        // fonts.
        if (!o.contains("/Type /Font ") && !o.contains("/Type /Font\r"))
            continue;
        const auto m = base.match(QString::fromLatin1(o));
        ASSERT_TRUE(m.hasMatch()) << o.toStdString();
        const QByteArray nome = m.captured(2).toLatin1();
        SCOPED_TRACE(nome.toStdString());
        trovati << m.captured(2);
        ASSERT_TRUE(attesi.contains(nome));
        QMap<QByteArray, int> valori;
        // The numbers after /FontDescriptor, /ToUnicode, /FontFile2, /FirstChar and /LastChar are
        // collected by key; a repeated key keeps its last value.
        for (auto j = rif.globalMatch(QString::fromLatin1(o)); j.hasNext();) {
            const auto r = j.next();
            valori[r.captured(1).toLatin1()] = r.captured(2).toInt();
        }
        EXPECT_TRUE(o.contains("/Subtype /TrueType\r"));
        EXPECT_TRUE(o.contains("/Encoding /WinAnsiEncoding\r"));
        // The widths are the text between "/Widths [" and the first "] >>". Their count must match
        // the span FirstChar..LastChar, one width per code.
        const QByteArray larghezze = o.mid(o.indexOf("/Widths [") + 9, o.indexOf("] >>") - o.indexOf("/Widths [") - 9);
        const QList<QByteArray> voci = larghezze.simplified().split(' ');
        ASSERT_EQ(voci.size(), valori["LastChar"] - valori["FirstChar"] + 1);
        // Every written width must equal the metric table's width for that code, so layout
        // measured with the tables and the viewer agree.
        for (int c = valori["FirstChar"]; c <= valori["LastChar"]; ++c)
            EXPECT_EQ(voci[c - valori["FirstChar"]].toInt(),
                      metriche::larghezzaCodice(attesi[nome].first, attesi[nome].second, static_cast<unsigned char>(c)))
                << c;
        const QByteArray descrittore = letto.oggetto(valori["FontDescriptor"]);
        EXPECT_TRUE(descrittore.contains("/FontName /" + m.captured(1).toLatin1() + '+' + nome));
        const int programma = QRegularExpression(QStringLiteral("/FontFile2 (\\d+)"))
                                  .match(QString::fromLatin1(descrittore))
                                  .captured(1)
                                  .toInt();
        // The font program is read through the descriptor's /FontFile2 reference and inflated
        // before its size is compared with /Length1.
        const QByteArray ttf = letto.flusso(programma);
        EXPECT_TRUE(ttf.startsWith(QByteArray("\x00\x01\x00\x00", 4)));
        EXPECT_TRUE(letto.oggetto(programma).contains("/Length1 " + QByteArray::number(ttf.size())));
        EXPECT_LT(ttf.size(), 60000); // a subset, not the whole face
        EXPECT_TRUE(letto.flusso(valori["ToUnicode"]).contains("beginbfchar"));
    }
    // Objects are visited by number, not in drawing order, so the names are sorted before being
    // compared with the expected set.
    trovati.sort();
    EXPECT_EQ(trovati, (QStringList{QStringLiteral("LiberationMono-BoldItalic"), QStringLiteral("LiberationSans-Italic"),
                                    QStringLiteral("LiberationSans-Regular"), QStringLiteral("LiberationSerif-Bold")}));
    // The euro sign and the accented letters map back to their characters.
    EXPECT_TRUE(test::testoPdf(percorso).contains(QStringLiteral("€")));
}

// Without compression the file is the classic kind: a version 1.4 header, a cross-reference table whose
// entries point at each object's opening line, and the page's operators readable as written.
TEST(clsPDFCreator, SenzaCompressioneUnaTabellaDeiRiferimenti) {
    CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("semplice.pdf"));
    clsPDFCreator pdf;
    // Compression and PDF/A are both turned off so the writer produces the classic table and plain
    // content streams.
    pdf.setCompressione(false);
    pdf.setPdfA(false);
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    ASSERT_TRUE(pdf.LoadFont(QStringLiteral("Arial"), QStringLiteral("Arial"), 0));
    for (int pagina = 0; pagina < 2; ++pagina) {
        pdf.BeginPage();
        pdf.DrawText(2, 20, QStringLiteral("Pagina %1").arg(pagina + 1), QStringLiteral("Arial"), 10);
        pdf.EndPage();
    }
    ASSERT_TRUE(pdf.ClosePDFFile()) << pdf.errore().toStdString();
    verificaStruttura(percorso);
    const PdfLetto letto(percorso);
    EXPECT_TRUE(letto.byte().startsWith("%PDF-1.4\r\n"));
    // With no object streams, every object must be placed by byte offset.
    EXPECT_TRUE(letto.nelFlusso().isEmpty());
    EXPECT_GE(letto.scarti().size(), 8);
    for (auto i = letto.scarti().cbegin(); i != letto.scarti().cend(); ++i)
        EXPECT_TRUE(letto.byte().mid(i.value()).startsWith(QByteArray::number(i.key()) + " 0 obj\r\n")) << i.key();
    EXPECT_TRUE(letto.oggetto(3).contains("/Count 2\r"));
    // No stream at all may carry a compression filter, so the page operators can be searched as
    // written.
    EXPECT_FALSE(letto.byte().contains("/FlateDecode"));
    EXPECT_TRUE(letto.contenutoPagina(2).contains("(Pagina 2) Tj"));
    // One "Pagina" per page: text is neither lost nor duplicated across the two pages.
    EXPECT_EQ(test::testoPdf(percorso).count(QStringLiteral("Pagina")), 2);
}

TEST(clsPDFCreator, DocumentoPdfA) {
    CartellaTemporanea cartella;
    // A 5 x 2 pixel, 24-bit image shared by both iterations.
    test::scriviFile(cartella.percorso(QStringLiteral("logo.bmp")), fileBmp(5, 2, 24, 0, '\x55'));
    // The same path is written twice, once with PDF/A and once without, to compare the archival
    // checks.
    for (const bool pdfA : {true, false}) {
        SCOPED_TRACE(pdfA);
        const QString percorso = cartella.percorso(QStringLiteral("archivio.pdf"));
        clsPDFCreator pdf;
        pdf.setPdfA(pdfA);
        ASSERT_TRUE(pdf.InitPDFFile(percorso));
        pdf.setTitle(QStringLiteral("Stato d'avanzamento n. 3 – € e àèìòù"));
        const char* const suffissi[4] = {"", "B", "I", "BI"};
        const std::pair<const char*, const char*> famiglie[] = {
            {"TNR", "Times New Roman"}, {"Arial", "Arial"}, {"ArialN", "Arial Narrow"}, {"Cour", "Courier New"}};
        for (const auto& [chiave, nome] : famiglie)
            for (int s = 0; s < 4; ++s)
                ASSERT_TRUE(pdf.LoadFont(QLatin1String(chiave) + QLatin1String(suffissi[s]), QLatin1String(nome), s));
        ASSERT_TRUE(pdf.LoadFont(QStringLiteral("Sym"), QStringLiteral("Symbol"), 0));
        ASSERT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), cartella.percorso(QStringLiteral("logo.bmp")), 0));
        // The drawing between StartObject and EndObject goes into the form "Cornice", which is
        // then placed on the pages chosen by the flags.
        ASSERT_TRUE(pdf.StartObject(QStringLiteral("Cornice"), clsPDFCreator::ModuloPagine | clsPDFCreator::ModuloPaginePari |
                                                               clsPDFCreator::ModuloPagineDispari));
        pdf.DrawText(1, 28, QStringLiteral("Intestazione"), QStringLiteral("Arial"), 8);
        pdf.EndObject();
        for (int pagina = 0; pagina < 2; ++pagina) {
            pdf.BeginPage();
            double y = 26;
            for (const auto& [chiave, nome] : famiglie)
                for (const char* s : suffissi) {
                    // Four families times four styles give 16 lines per page, each 0.6 cm below
                    // the last from y 26. Over two pages that is the 32 matches counted below.
                    pdf.DrawText(2, y, QStringLiteral("%1 %2: città più è €").arg(QLatin1String(nome), QLatin1String(s)),
                                 QLatin1String(chiave) + QLatin1String(s), 9);
                    y -= 0.6;
                }
            // The Symbol code page: Greek letters and signs, and a code it leaves empty (the euro's byte).
            pdf.DrawText(2, 6, QStringLiteral("abg £³ €"), QStringLiteral("Sym"), 10);
            // Image key, then x, y, width and height in the current unit.
            pdf.DrawImg(QStringLiteral("Img1"), 2, 4, 2, 1);
            pdf.MoveTo(2, 3);
            pdf.LineTo(19, 3, clsPDFCreator::Traccia);
            pdf.EndPage();
        }
        ASSERT_TRUE(pdf.ClosePDFFile()) << pdf.errore().toStdString();
        verificaStruttura(percorso);
        // test::violazioniPdfA lists every archival requirement the file misses.
        const QStringList violazioni = test::violazioniPdfA(percorso);
        if (pdfA) {
            EXPECT_TRUE(violazioni.isEmpty()) << violazioni.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(test::campoInfo(percorso, QStringLiteral("Title")), QStringLiteral("Stato d'avanzamento n. 3 – € e àèìòù"));
        } else {
            // Without PDF/A the fonts are still embedded; only the archival declarations are missing.
            EXPECT_TRUE(violazioni.contains(QStringLiteral("metadati XMP mancanti o compressi")));
            // Only declarations may be missing: any violation mentioning fonts would mean a face
            // was not embedded.
            EXPECT_TRUE(violazioni.filter(QStringLiteral("carattere")).isEmpty()) << violazioni.join(QLatin1Char('\n')).toStdString();
        }
        const QString testo = test::testoPdf(percorso);
        EXPECT_EQ(testo.count(QStringLiteral("città più è €")), 32) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Courier New BI")));
        EXPECT_TRUE(testo.contains(QStringLiteral("αβγ ≤≥"))) << testo.toStdString();
    }
}

TEST(clsPDFCreator, CarattereMancanteNominaIlPacchetto) {
    // The default search finds the bold mono face installed on the machine.
    const auto trovato = fileFontLiberation(metriche::Famiglia::CourierNew, metriche::Stile::Grassetto);
    ASSERT_TRUE(trovato) << trovato.errore().descrizione.toStdString();
    EXPECT_TRUE(trovato->percorso.endsWith(QStringLiteral("LiberationMono-Bold.ttf")));
    // Searching a folder that does not exist must fail with a message naming both the package and
    // the missing file.
    const auto mancante = fileFontLiberation(metriche::Famiglia::Arial, metriche::Stile::Normale, {QStringLiteral("/nessuna")});
    ASSERT_FALSE(mancante);
    EXPECT_TRUE(mancante.errore().descrizione.contains(QStringLiteral("fonts-liberation")));
    EXPECT_TRUE(mancante.errore().descrizione.contains(QStringLiteral("LiberationSans-Regular.ttf")));
}

TEST(clsPDFCreator, TitoloEDataDiCreazione) {
    CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("titoli.pdf"));
    // A fixed moment two hours ahead of UTC, returned by the clock passed to the constructor, so
    // the creation date can be compared exactly.
    const QDateTime momento(QDate(2024, 3, 15), QTime(10, 30, 5), Qt::OffsetFromUTC, 2 * 3600);
    // A null title makes the writer use the file path. Parentheses and backslashes are escaped in
    // a literal string. The third title is written as a hex string starting with the UTF-16BE byte
    // order mark FEFF.
    const std::pair<QString, QByteArray> casi[] = {
        {QString(), "/Title (" + percorso.toLatin1() + ")\r"}, // the file name unless set
        {QStringLiteral("Stima (rev) a\\b"), "/Title (Stima \\(rev\\) a\\\\b)\r"},
        {QStringLiteral("Contabilità – Ponte sul Po €"), "/Title <FEFF"},
    };
    // The same object and path are reused for every case; each InitPDFFile starts a new document.
    for (const auto& [titolo, scritto] : casi) {
        clsPDFCreator pdf([&] { return momento; });
        ASSERT_TRUE(pdf.InitPDFFile(percorso));
        if (!titolo.isNull())
            pdf.setTitle(titolo);
        pdf.BeginPage();
        ASSERT_TRUE(pdf.ClosePDFFile());
        verificaStruttura(percorso);
        const QByteArray info = PdfLetto(percorso).oggetto(1);
        EXPECT_TRUE(info.contains(scritto)) << info.toStdString();
        // The creation date is written as D:YYYYMMDDHHmmSS followed by the offset; 2 * 3600
        // seconds becomes +02'00'.
        EXPECT_TRUE(info.contains("/CreationDate (D:20240315103005+02'00')\r")) << info.toStdString();
        // Reading the title back confirms that the escaping and the hex form decode to the
        // original text.
        EXPECT_EQ(test::campoInfo(percorso, QStringLiteral("Title")), titolo.isNull() ? percorso : titolo);
    }
}

// The time zone of the process, changed for a test and given back afterwards.
class FusoOrario {
public:
    // Remembers the previous TZ and whether it was set at all, so the destructor can tell "empty"
    // from "absent".
    explicit FusoOrario(const char* zona) : prima_(qgetenv("TZ")), cera_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zona);
        // tzset makes the C library reread TZ; without it the old zone would stay in effect for
        // the local-time calls.
        tzset();
    }
    ~FusoOrario() {
        // An unset TZ is unset again rather than set to an empty value, which the C library would
        // read as a zone of its own.
        if (cera_)
            qputenv("TZ", prima_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray prima_;
    bool cera_;
};

TEST(clsPDFCreator, DataDiCreazioneConLoScartoLocale) {
    // POSIX zones count hours west of Greenwich: "LVX-3:30" is three and a half hours ahead of UTC.
    const std::pair<const char*, QByteArray> casi[] = {
        {"LVX-3:30", "+03'30')\r"}, {"LVX+5", "-05'00')\r"}, {"UTC0", "Z)\r"}};
    // Each case gets its own folder. The zone is restored by the end of the inner block, before
    // the file is read and checked.
    for (const auto& [zona, atteso] : casi) {
        CartellaTemporanea cartella;
        const QString percorso = cartella.percorso(QStringLiteral("data.pdf"));
        {
            const FusoOrario fuso(zona);
            // No clock is passed, so the writer takes the current local time and its offset from
            // the zone set above.
            clsPDFCreator pdf;
            ASSERT_TRUE(pdf.InitPDFFile(percorso));
            ASSERT_TRUE(pdf.ClosePDFFile());
        }
        const QByteArray info = PdfLetto(percorso).oggetto(1);
        EXPECT_TRUE(info.contains(atteso)) << zona << "\n" << info.toStdString();
        verificaStruttura(percorso);
    }
}

struct CasoTesto {
    const char* nome;
    int allineamento;
    double rotazione;
    QByteArray posizione; // the positioning operator written
};

// Each expected positioning operator is worked out from the text's width at size 9.
TEST(clsPDFCreator, AllineamentoERotazioneDelTesto) {
    const QString testo = QStringLiteral("Totale lavori");
    // unitaTnr gives thousandths of the font size, so times 9 / 1000 gives the length in points.
    const double lunghezza = unitaTnr(testo) * 9 / 1000;
    // numero formats a double the way the writer does, so the expected operators match to the last
    // digit.
    const auto n = [](double v) { return numero(v); };
    // Right alignment moves the start back by the whole length, centring by half. Turned 90
    // degrees, the text runs upward, so the start moves down in y instead. For 30 degrees, cos 30
    // and sin 30 round to 0.866 and 0.5.
    const CasoTesto casi[] = {
        {"a sinistra", 0, 0, "300 400 Td"},
        {"a destra", 1, 0, n(300 - lunghezza) + " 400 Td"},
        {"centrato", 2, 0, n(300 - lunghezza / 2) + " 400 Td"},
        {"a destra ruotato di 90 gradi", 1, 90, "0 1 -1 0 300 " + n(400 - lunghezza) + " Tm"},
        {"ruotato di 30 gradi", 0, 30, "0.866 0.5 -0.5 0.866 300 400 Tm"},
    };
    for (const auto& c : casi) {
        const QByteArray contenuto = contenutoDi([&](clsPDFCreator& pdf) {
            // The key is written in lower case; the output still names /TNR, because keys are
            // matched without regard to case.
            pdf.DrawText(300, 400, testo, QStringLiteral("tnr"), 9, c.allineamento, c.rotazione);
        });
        // The whole page content is compared, so any extra operator written for text would fail
        // the case.
        EXPECT_EQ(contenuto, "BT\r\n/TNR 9 Tf\r\n" + c.posizione + "\r\n(Totale lavori) Tj\r\nET\r\n")
            << c.nome;
    }
}

TEST(clsPDFCreator, TestoADestraFinisceAllaPosizioneNelVisualizzatore) {
    CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("destra.pdf"));
    clsPDFCreator pdf;
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    pdf.setScaleMode(0);
    pdf.LoadFont(QStringLiteral("TNR"), QStringLiteral("Times New Roman"), 0);
    pdf.LoadFont(QStringLiteral("ArialN"), QStringLiteral("Arial Narrow"), 0);
    pdf.BeginPage();
    // Right-aligned at 500 points, with the euro sign included in the measured width.
    pdf.DrawText(500, 700, QStringLiteral("Totale€"), QStringLiteral("TNR"), 9, 1);
    pdf.DrawText(100, 600, QStringLiteral("Calcestruzzo"), QStringLiteral("ArialN"), 10);
    ASSERT_TRUE(pdf.ClosePDFFile());
    verificaStruttura(percorso);

    // The viewer places the glyphs with the declared widths: the word ends where the layout said.
    const auto totale = test::riquadroParola(percorso, QStringLiteral("Totale€"));
    ASSERT_TRUE(totale.trovata);
    // The viewer's box for the word must end at the x given, within 0.01 points. The declared
    // widths and the layout metrics therefore agree.
    EXPECT_NEAR(totale.xMax, 500, 0.01);

    // Arial Narrow is as wide as the narrow family measures.
    const double stretta = metriche::larghezzaTesto(metriche::Famiglia::ArialNarrow, metriche::Stile::Normale,
                                                    10, QStringLiteral("Calcestruzzo"));
    const auto parola = test::riquadroParola(percorso, QStringLiteral("Calcestruzzo"));
    ASSERT_TRUE(parola.trovata);
    EXPECT_NEAR(parola.xMin, 100, 0.01);
    // The drawn width must match the narrow family's metrics within 0.02 points.
    EXPECT_NEAR(parola.xMax - parola.xMin, stretta, 0.02);
    // At less than 85 % of Arial's width, the narrow face cannot be passing for Arial with its
    // measures.
    EXPECT_LT(stretta, 0.85 * metriche::larghezzaTesto(metriche::Famiglia::Arial, metriche::Stile::Normale,
                                                       10, QStringLiteral("Calcestruzzo")));

    // Drawn with its own narrow face, without scaling.
    const PdfLetto letto(percorso);
    QByteArray oggetti;
    // Every object is concatenated, so the face name can be found wherever the font dictionary was
    // placed.
    for (const int numero : letto.numeri())
        oggetti += letto.oggetto(numero);
    EXPECT_TRUE(oggetti.contains("+LiberationSansNarrow-Regular\r"));
    // No scaling operator stands between the font and the position: the narrow face is drawn at
    // full width.
    EXPECT_TRUE(letto.contenutoPagina(1).contains("/ArialN 10 Tf\r\n100 600 Td\r\n(Calcestruzzo) Tj\r\nET"));
}

TEST(clsPDFCreator, LunghezzaDelTesto) {
    CartellaTemporanea cartella;
    clsPDFCreator pdf;
    const QString percorso = cartella.percorso(QStringLiteral("lunghezza.pdf"));
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    pdf.LoadFont(QStringLiteral("TNR"), QStringLiteral("Times New Roman"), 0);
    pdf.LoadFont(QStringLiteral("ArialN"), QStringLiteral("Arial Narrow"), 0);
    pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
    const QString testo = QStringLiteral("a b");
    // Points per centimetre, the default unit's size.
    const double cm = 72 / 2.54;

    // Centimetres by default; keys are found without regard to case.
    EXPECT_DOUBLE_EQ(pdf.Length(testo, QStringLiteral("tnr"), 10), unitaTnr(testo) * 10 / 1000 / cm);
    EXPECT_DOUBLE_EQ(
        pdf.Length(testo, QStringLiteral("ArialN"), 10),
        metriche::larghezzaTesto(metriche::Famiglia::ArialNarrow, metriche::Stile::Normale, 10, testo) / cm);
    // A standard font loaded without metrics measures 0, as does a key never loaded.
    EXPECT_EQ(pdf.Length(testo, QStringLiteral("Fnt4"), 10), 0); // no metrics
    EXPECT_EQ(pdf.Length(testo, QStringLiteral("Manca"), 10), 0);

    // Character spacing for every character, word spacing for every blank, all scaled.
    pdf.setScaleMode(0);
    pdf.BeginPage();
    pdf.SetCharSpacing(1);
    pdf.SetWordSpacing(2);
    pdf.SetTextHorizontalScaling(50);
    // "a b" has 3 characters, each adding 1 point of character spacing, and one blank, adding 2 of
    // word spacing. Their sum with the glyph widths is then halved by the 50 % horizontal scaling.
    EXPECT_DOUBLE_EQ(pdf.Length(testo, QStringLiteral("TNR"), 10), (unitaTnr(testo) / 100 + 2 + 3) * 0.5);
    // A new page starts again from no spacing and full width.
    pdf.BeginPage();
    EXPECT_DOUBLE_EQ(pdf.Length(testo, QStringLiteral("TNR"), 10), unitaTnr(testo) / 100);
    EXPECT_TRUE(pdf.ClosePDFFile());
    verificaStruttura(percorso);
}

struct CasoOperatore {
    const char* nome;
    std::function<void(clsPDFCreator&)> operazione;
    QByteArray scritto; // exact content of the page; empty when nothing may be written
};

TEST(clsPDFCreator, StatoGrafico) {
    // Out-of-range arguments write nothing. Negative colours are grey levels out of 255, so -51
    // gives 0.2 and -255 gives 1. Positive colours take red from the low byte and blue from the
    // high one, as 0x0000FF and 0xFF0000 show.
    const CasoOperatore casi[] = {
        {"tratteggio nullo", [](clsPDFCreator& p) { p.SetDash(0, 0); }, "[ ] 0 d\r\n"},
        {"tratteggio", [](clsPDFCreator& p) { p.SetDash(3, 1.5); }, "[3 1.5] 0 d\r\n"},
        {"tratteggio negativo", [](clsPDFCreator& p) { p.SetDash(-1, 2); }, ""},
        {"spessore", [](clsPDFCreator& p) { p.SetLineWidth(0.25); }, "0.25 w\r\n"},
        {"terminazione", [](clsPDFCreator& p) { p.SetLineCap(2); }, "2 J\r\n"},
        {"terminazione fuori campo", [](clsPDFCreator& p) { p.SetLineCap(3); }, ""},
        {"giunzione", [](clsPDFCreator& p) { p.SetLineJoin(1); }, "1 j\r\n"},
        {"giunzione fuori campo", [](clsPDFCreator& p) { p.SetLineJoin(-1); }, ""},
        {"limite di spigolo", [](clsPDFCreator& p) { p.SetMiterLimit(10); }, "10 M\r\n"},
        {"limite di spigolo sotto 1", [](clsPDFCreator& p) { p.SetMiterLimit(0.5); }, ""},
        {"grigio di riempimento", [](clsPDFCreator& p) { p.SetColorFill(-51); }, "0.2 g\r\n"},
        {"nero di riempimento", [](clsPDFCreator& p) { p.SetColorFill(0); }, "0 g\r\n"},
        {"rosso di riempimento", [](clsPDFCreator& p) { p.SetColorFill(0x0000FF); }, "1 0 0 rg\r\n"},
        {"blu del tratto", [](clsPDFCreator& p) { p.SetColorStroke(0xFF0000); }, "0 0 1 RG\r\n"},
        {"bianco del tratto", [](clsPDFCreator& p) { p.SetColorStroke(-255); }, "1 G\r\n"},
        {"colore fuori campo", [](clsPDFCreator& p) { p.SetColorStroke(-256); }, ""},
        {"spaziatura caratteri", [](clsPDFCreator& p) { p.SetCharSpacing(0.5); }, "0.5 Tc\r\n"},
        {"spaziatura parole", [](clsPDFCreator& p) { p.SetWordSpacing(2); }, "2 Tw\r\n"},
        {"scala orizzontale", [](clsPDFCreator& p) { p.SetTextHorizontalScaling(80); }, "80 Tz\r\n"},
        {"modo di resa", [](clsPDFCreator& p) { p.SetTextRenderingMode(1); }, "1 Tr\r\n"},
        {"modo di resa fuori campo", [](clsPDFCreator& p) { p.SetTextRenderingMode(3); }, ""},
    };
    // Each case gets a fresh document, so an empty expectation means the call wrote nothing at
    // all.
    for (const auto& c : casi)
        EXPECT_EQ(contenutoDi(c.operazione), c.scritto) << c.nome;

    // Lengths are converted from the user unit, scalings are not.
    EXPECT_EQ(contenutoDi(
                  [](clsPDFCreator& p) {
                      // In mode 3 lengths are in centimetres: 0.1 cm gives 2.835 points and a 1 /
                      // 0.5 dash gives 28.346 / 14.173. The miter limit is a ratio and stays 4.
                      p.SetLineWidth(0.1);
                      p.SetDash(1, 0.5);
                      p.SetMiterLimit(4);
                  },
                  3),
              "2.835 w\r\n[28.346 14.173] 0 d\r\n4 M\r\n");
}

TEST(clsPDFCreator, OperatoriDiPitturaDeiPercorsi) {
    // The table shows what each options value paints. 1 strokes; 2 alone paints nothing; 3 closes
    // and strokes; 4 and 6 both fill; 5 fills and strokes; 7 closes, fills and strokes.
    const char* const attesi[8] = {"", "S\r\n", "", "h\r\nS\r\n", "f\r\n", "B\r\n", "f\r\n", "b\r\n"};
    for (int opzioni = 0; opzioni < 8; ++opzioni) {
        EXPECT_EQ(contenutoDi([&](clsPDFCreator& p) {
                      p.MoveTo(10, 20);
                      p.LineTo(30, 40, opzioni);
                  }),
                  QByteArray("10 20 m\r\n30 40 l\r\n") + attesi[opzioni])
            << "opzioni " << opzioni;
    }
    // A curve is written as a single "c" operator followed by its painting operator.
    EXPECT_EQ(contenutoDi([](clsPDFCreator& p) { p.Curve(1, 2, 3, 4, 5, 6, clsPDFCreator::Traccia); }),
              "1 2 3 4 5 6 c\r\nS\r\n");
}

TEST(clsPDFCreator, RettangoliCerchiEArchi) {
    // Each rectangle path is preceded by an "n".
    EXPECT_EQ(contenutoDi([](clsPDFCreator& p) { p.Rectangle(10, 20, 30, 40, clsPDFCreator::Traccia); }),
              "n\r\n10 20 30 40 re\r\nS\r\n");

    // A radius larger than half a side is cut to it: the corners of a 40 x 20 box have radius 10.
    const QByteArray arrotondato =
        contenutoDi([](clsPDFCreator& p) { p.Rectangle(10, 20, 40, 20, clsPDFCreator::Riempi, 100); });
    // Each corner is one Bezier curve whose control points lie 5.5 from the corner's end points,
    // that is 0.55 times the radius 10: 45.5 = 40 + 5.5.
    EXPECT_TRUE(arrotondato.startsWith("n\r\n20 20 m\r\n40 20 l\r\n45.5 20 50 24.5 50 30 c\r\n"))
        << arrotondato.toStdString();
    EXPECT_EQ(arrotondato.count(" c\r\n"), 4);
    EXPECT_TRUE(arrotondato.endsWith("4.5 20 20 20 c\r\nf\r\n")) << arrotondato.toStdString();

    const QByteArray cerchio =
        contenutoDi([](clsPDFCreator& p) { p.DrawCircle(50, 50, 10, clsPDFCreator::Traccia); });
    EXPECT_TRUE(cerchio.startsWith("50 40 m\r\n55.5 40 60 44.5 60 50 c\r\n")) << cerchio.toStdString();
    EXPECT_EQ(cerchio.count(" c\r\n"), 4);
    EXPECT_TRUE(cerchio.endsWith("44.5 40 50 40 c\r\nS\r\n"));

    struct CasoArco {
        const char* nome;
        double fine, passo;
        bool torta;
        int opzioni;
        QByteArray scritto;
    };
    // Arcs are drawn as straight lines between points taken every passo degrees. The last point is
    // always the end angle: with step 60 to 100, the points are 0, 60 and 100 degrees, and 100
    // gives 50 + 10 cos 100 = 48.264 and 50 + 10 sin 100 = 59.848. A pie slice, or a fill, runs
    // from the centre and back to it. A step of zero or less writes nothing.
    const CasoArco archi[] = {
        {"semicerchio", 180, 90, false, clsPDFCreator::Traccia,
         "n\r\n50 50 m\r\n60 50 m\r\n50 60 l\r\n40 50 l\r\nS\r\n"},
        {"passo che non cade sulla fine", 100, 60, false, clsPDFCreator::Traccia,
         "n\r\n50 50 m\r\n60 50 m\r\n55 58.66 l\r\n48.264 59.848 l\r\nS\r\n"},
        {"spicchio", 90, 90, true, clsPDFCreator::Traccia,
         "n\r\n50 50 m\r\n60 50 l\r\n50 60 l\r\n50 50 l\r\nS\r\n"},
        {"il riempimento chiude lo spicchio", 90, 90, false, clsPDFCreator::Riempi,
         "n\r\n50 50 m\r\n60 50 l\r\n50 60 l\r\n50 50 l\r\nf\r\n"},
        {"passo zero", 180, 0, false, clsPDFCreator::Traccia, ""},
        {"passo negativo", 180, -10, false, clsPDFCreator::Traccia, ""},
    };
    for (const auto& a : archi)
        EXPECT_EQ(contenutoDi([&](clsPDFCreator& p) {
                      // The arguments are centre, radius, start and end angle, the height ratio,
                      // the pie flag, the rotation, the step and the painting options.
                      p.Arc(50, 50, 10, 0, a.fine, 1, a.torta, 0, a.passo, a.opzioni);
                  }),
                  a.scritto)
            << a.nome;

    // An ellipse half as tall, turned by 90 degrees: its first point lies above the centre.
    EXPECT_TRUE(contenutoDi([](clsPDFCreator& p) {
                    // With ratio 0.5 the point at 90 degrees is (0, 5) from the centre. Turned by
                    // 90 degrees, it becomes (-5, 0), which gives 45 50.
                    p.Arc(50, 50, 10, 0, 90, 0.5, false, 90, 90, 1);
                }).startsWith("n\r\n50 50 m\r\n50 60 m\r\n45 50 l\r\n"));
}


TEST(clsPDFCreator, ImmaginiBmp) {
    CartellaTemporanea cartella;
    struct CasoImmagine {
        const char* nome;
        // Each palette image takes two objects, the image and its palette, so the numbers step by
        // 2. The 24-bit image comes last and has no palette.
        int bit, colori, oggetto; // image object (after the catalog's metadata and output intent), then its palette
        QByteArray pixel;         // rows of 5 pixels, two rows, without padding
    };
    // Unpadded row sizes for 5 pixels are 1, 3, 5 and 15 bytes at 1, 4, 8 and 24 bits, doubled for
    // the two rows.
    const CasoImmagine casi[] = {
        {"Img1", 1, 2, 7, QByteArray(2, '\x55')},
        {"Img4", 4, 3, 9, QByteArray(6, '\x55')},
        {"Img8", 8, 3, 11, QByteArray(10, '\x55')},
        {"Img24", 24, 0, 13, QByteArray(30, '\x55')},
    };
    for (const auto& c : casi)
        test::scriviFile(cartella.percorso(QLatin1String(c.nome) + QLatin1String(".bmp")),
                         fileBmp(5, 2, c.bit, c.colori, '\x55'));
    // A file with a GIF header must be refused as a bitmap.
    test::scriviFile(cartella.percorso(QStringLiteral("finto.bmp")), "GIF89a non una bitmap");

    // The stored pixel and palette data must be the same whether or not ASCII85 encoding is on.
    for (const bool ascii85 : {false, true}) {
        const QString percorso = cartella.percorso(QStringLiteral("immagini.pdf"));
        clsPDFCreator pdf;
        ASSERT_TRUE(pdf.InitPDFFile(percorso));
        pdf.setEncodeAscii85(ascii85);
        for (const auto& c : casi)
            EXPECT_TRUE(pdf.LoadImgFromBMPFile(
                QLatin1String(c.nome), cartella.percorso(QLatin1String(c.nome) + QLatin1String(".bmp")), 0));
        EXPECT_FALSE(pdf.LoadImgFromBMPFile(QStringLiteral("Manca"),
                                            cartella.percorso(QStringLiteral("manca.bmp")), 0));
        EXPECT_FALSE(pdf.LoadImgFromBMPFile(QStringLiteral("Finto"),
                                            cartella.percorso(QStringLiteral("finto.bmp")), 0));
        pdf.setScaleMode(0);
        pdf.BeginPage();
        for (const auto& c : casi)
            pdf.DrawImg(QLatin1String(c.nome), 100, 700, 50, 20);
        pdf.DrawImg(QStringLiteral("Manca"), 100, 700, 50, 20);
        ASSERT_TRUE(pdf.ClosePDFFile());

        verificaStruttura(percorso);
        const PdfLetto letto(percorso);
        for (const auto& c : casi) {
            EXPECT_EQ(test::datiOggetto(percorso, c.oggetto).toHex(), c.pixel.toHex()) << c.nome;
            if (c.bit <= 8) {
                // The palette holds every entry the colour space declares, R, G, B, padded with black.
                const QByteArray tavolozza = test::datiOggetto(percorso, c.oggetto + 1);
                // The palette is sized for the colour space rather than for the colours used: 6,
                // 48 and 768 bytes at 1, 4 and 8 bits.
                ASSERT_EQ(tavolozza.size(), 3 * (1 << c.bit)) << c.nome;
                EXPECT_EQ(tavolozza.left(6).toHex(), QByteArray("000000"
                                                                "0a1428"))
                    << c.nome;
                // Every entry after the ones in the file is zero.
                EXPECT_EQ(tavolozza.mid(3 * c.colori), QByteArray(tavolozza.size() - 3 * c.colori, '\0'))
                    << c.nome;
            }
        }
        const QByteArray contenuto = letto.contenutoPagina(1);
        // The image is placed in points: width 50, height -20 (flipped), at 100 700.
        EXPECT_TRUE(contenuto.startsWith("q\r50 0 0 -20 100 700 cm\r/Img1 Do\rQ\r\n"));
        // Four images drawn: the draw with the key that failed to load writes nothing.
        EXPECT_EQ(contenuto.count(" Do\r"), 4);
        const QByteArray risorse = letto.oggetto(4);
        EXPECT_TRUE(risorse.contains("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]"));
        // A failed load adds no resource entry.
        EXPECT_FALSE(risorse.contains("/Manca"));
    }
}

TEST(clsPDFCreator, ModuliDisegnatiSullePagine) {
    // Each pair is options, then the pages the form appears on. 7 and 6 give every page; 2 gives
    // the even pages and 4 the odd ones. Adding 8 drops page 1 from the choice: 15 gives 2 to 4,
    // and 12 gives only 3. 1 alone gives none.
    const std::pair<int, QList<int>> casi[] = {
        {7, {1, 2, 3, 4}}, {2, {2, 4}}, {4, {1, 3}}, {6, {1, 2, 3, 4}}, {15, {2, 3, 4}}, {12, {3}}, {1, {}},
    };
    for (const auto& [opzioni, pagine] : casi) {
        CartellaTemporanea cartella;
        const QString percorso = cartella.percorso(QStringLiteral("moduli.pdf"));
        clsPDFCreator pdf;
        ASSERT_TRUE(pdf.InitPDFFile(percorso));
        pdf.LoadFont(QStringLiteral("Arial"), QStringLiteral("Arial"), 0);
        ASSERT_TRUE(pdf.StartObject(QStringLiteral("Cornice"), opzioni));
        pdf.Rectangle(1, 1, 19, 27.7, clsPDFCreator::Traccia);
        pdf.DrawText(1, 28, QStringLiteral("Intestazione"), QStringLiteral("Arial"), 8);
        pdf.EndObject();
        for (int p = 1; p <= 4; ++p) {
            pdf.BeginPage();
            pdf.EndPage();
        }
        ASSERT_TRUE(pdf.ClosePDFFile());
        verificaStruttura(percorso);
        const PdfLetto letto(percorso);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(letto.contenutoPagina(p) == "/Cornice Do\r\n", pagine.contains(p))
                << "opzioni " << opzioni << " pagina " << p;
        // The form's text must be found once per chosen page and nowhere else.
        EXPECT_EQ(test::testoPdf(percorso).count(QStringLiteral("Intestazione")), pagine.size()) << opzioni;
    }
}

TEST(clsPDFCreator, PaginaESimpostazioniDelFoglio) {
    CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("foglio.pdf"));
    clsPDFCreator pdf;
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    // The default scale mode is 3, centimetres.
    EXPECT_EQ(pdf.ScaleMode(), 3);
    pdf.setPaperSize(1);
    pdf.setMargin(1);
    pdf.setOrientation(1);
    pdf.BeginPage();
    ASSERT_TRUE(pdf.ClosePDFFile());
    verificaStruttura(percorso);
    const QByteArray albero = PdfLetto(percorso).oggetto(3);
    // Paper size 1 gives the MediaBox shown. The 1 cm margin insets the CropBox by 28.346 points
    // on each side, and orientation 1 writes /Rotate 90.
    EXPECT_TRUE(albero.contains(
        "/MediaBox [0 0 842 1190.5]\r/CropBox [28.346 28.346 813.654 1162.154]\r/Rotate 90\r"))
        << albero.toStdString();

    // A custom size is set in the user unit and kept in points; other sizes leave it as it is.
    ASSERT_TRUE(pdf.InitPDFFile(percorso));
    // In mode 2 a width of 100 becomes 283.465 points, so one unit is 2.83465 points.
    pdf.setScaleMode(2);
    pdf.setPaperWidth(100);
    pdf.setPaperHeight(50);
    // Setting a width or height makes the size custom (255). A later named size does not replace
    // it.
    EXPECT_EQ(pdf.PaperSize(), 255);
    pdf.setPaperSize(7);
    EXPECT_EQ(pdf.PaperSize(), 255);
    EXPECT_DOUBLE_EQ(pdf.PaperWidth(), 100);
    ASSERT_TRUE(pdf.ClosePDFFile());
    // The new document keeps neither the margin nor the rotation of the one before, so the CropBox
    // equals the MediaBox and no /Rotate is written.
    EXPECT_TRUE(PdfLetto(percorso).oggetto(3).contains(
        "/MediaBox [0 0 283.465 141.732]\r/CropBox [0 0 283.465 141.732]\r\r"));
    verificaStruttura(percorso);
}

TEST(clsPDFCreator, CicloDiVitaDelDocumento) {
    CartellaTemporanea cartella;
    const QString primo = cartella.percorso(QStringLiteral("abbandonato.pdf"));
    const QString secondo = cartella.percorso(QStringLiteral("completo.pdf"));
    clsPDFCreator pdf;

    // A document not closed is dropped by the next one and never appears.
    ASSERT_TRUE(pdf.InitPDFFile(primo));
    pdf.BeginPage();
    // Opening a new file while one is still open discards the first: its page count starts again
    // at 0 and its file is never written.
    ASSERT_TRUE(pdf.InitPDFFile(secondo));
    EXPECT_EQ(pdf.Pages(), 0);
    pdf.LoadFont(QStringLiteral("Arial"), QStringLiteral("Arial"), 0);
    // Beginning a page ends the open one; closing the file ends the last one.
    EXPECT_EQ(pdf.BeginPage(), 1);
    pdf.DrawText(2, 20, QStringLiteral("Prima pagina"), QStringLiteral("Arial"), 10);
    EXPECT_EQ(pdf.BeginPage(), 2);
    pdf.DrawText(2, 20, QStringLiteral("Seconda pagina"), QStringLiteral("Arial"), 10);
    // Fonts load only outside a page.
    EXPECT_FALSE(pdf.LoadFont(QStringLiteral("TNR"), QStringLiteral("Times New Roman"), 0));
    ASSERT_TRUE(pdf.ClosePDFFile());
    // Once the file is closed there is nothing left to close.
    EXPECT_FALSE(pdf.ClosePDFFile());

    EXPECT_FALSE(QFile::exists(primo));
    verificaStruttura(secondo);
    EXPECT_EQ(test::campoInfo(secondo, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString testo = test::testoPdf(secondo);
    EXPECT_TRUE(testo.contains(QStringLiteral("Prima pagina")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Seconda pagina")));
    // Only the completed file is left in the folder; the abandoned one left no partial or
    // temporary file.
    EXPECT_EQ(QDir(cartella.cartella()).entryList(QDir::Files), QStringList{QStringLiteral("completo.pdf")});

    // Without a name the writer chooses one in the temporary folder.
    ASSERT_TRUE(pdf.InitPDFFile(QString()));
    const QString scelto = pdf.nomeFile();
    ASSERT_TRUE(pdf.ClosePDFFile());
    // The chosen name is "~" followed by hexadecimal digits and ".pdf".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^~[0-9A-F]+\\.pdf$"))
                    .match(QFileInfo(scelto).fileName())
                    .hasMatch())
        << scelto.toStdString();
    EXPECT_EQ(QFileInfo(scelto).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    verificaStruttura(scelto);
    // The file lies outside the test's own folder, so it is removed here.
    QFile::remove(scelto);
}

// The superuser writes through any permission bits: while this lives the process acts as an ordinary
// user, so that a read-only folder is read-only for it too.
class ComeUtenteOrdinario {
public:
    // Only a process whose effective user is 0 switches. Any other process is already ordinary and
    // keeps its identity.
    ComeUtenteOrdinario() : cambiato_(geteuid() == 0 && seteuid(65534) == 0) {}
    ~ComeUtenteOrdinario() {
        // If the effective user cannot be given back, the rest of the test run would go on as the
        // wrong user, so the process stops.
        if (cambiato_ && seteuid(0) != 0)
            std::abort();
    }
    // True both when the switch worked and when the process was never the superuser.
    bool riuscito() const { return geteuid() != 0; }

private:
    bool cambiato_;
};

TEST(clsPDFCreator, CartellaInSolaLetturaNonLasciaFile) {
    CartellaTemporanea cartella;
    const QString vecchio = cartella.percorso(QStringLiteral("Scuola_SAL.pdf"));
    test::scriviFile(vecchio, "%PDF-1.3 versione precedente");
    QFile::setPermissions(vecchio, QFileDevice::Permissions(0x6666));
    const auto permessi = QFile::permissions(cartella.cartella());
    // The folder is left readable and searchable but not writable, so no file can be created or
    // renamed inside it.
    QFile::setPermissions(cartella.cartella(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
    QString errore;
    bool aperto = true;
    {
        const ComeUtenteOrdinario utente;
        // If the process stays the superuser the permission bits would not stop it, so nothing is
        // attempted.
        if (utente.riuscito()) {
            clsPDFCreator pdf;
            aperto = pdf.InitPDFFile(vecchio);
            pdf.BeginPage();
            EXPECT_FALSE(pdf.ClosePDFFile());
            errore = pdf.errore();
        }
    }
    // Write permission is given back before any assertion, so the temporary folder can still be
    // removed if the test fails.
    QFile::setPermissions(cartella.cartella(), permessi);
    // An empty error with a successful open can only mean the body did not run as an ordinary
    // user.
    if (errore.isEmpty() && aperto)
        GTEST_SKIP() << "impossibile agire come utente ordinario";

    EXPECT_FALSE(aperto);
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile creare il file PDF «%1»: ").arg(vecchio)))
        << errore.toStdString();
    // The earlier file must keep its bytes: the failed write may not truncate or replace it.
    EXPECT_EQ(test::contenuto(vecchio), QByteArray("%PDF-1.3 versione precedente"));
    // Hidden files are listed too, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(cartella.cartella()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Scuola_SAL.pdf")});
}

// A disk that fills up while the file is written: the process may not write files past a size.
class LimiteDimensioneFile {
public:
    // Only the soft limit is changed; the hard limit is kept as it was.
    explicit LimiteDimensioneFile(rlim_t byte) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, so the writer sees the failure.
        gestore_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDimensioneFile() {
        // The previous limit and signal handler are restored, so later tests write without limits.
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, gestore_);
    }

private:
    rlimit prima_{};
    void (*gestore_)(int) = nullptr;
};

TEST(clsPDFCreator, ScritturaInterrottaLasciaIntattoIlFilePrecedente) {
    CartellaTemporanea cartella;
    const QString vecchio = cartella.percorso(QStringLiteral("Scuola_LVX.pdf"));
    test::scriviFile(vecchio, "%PDF-1.3 versione precedente");
    clsPDFCreator pdf;
    bool chiuso = true;
    {
        // A limit of 4096 bytes. Closing is done inside this block, so the whole file is written
        // under the limit, and the test expects the file to exceed it.
        const LimiteDimensioneFile limite(4096);
        ASSERT_TRUE(pdf.InitPDFFile(vecchio));
        caricaFontDellEsportazione(pdf);
        pdf.BeginPage();
        pdf.DrawText(2, 20, QStringLiteral("Testo"), QStringLiteral("Arial"), 10);
        // The failure must surface from ClosePDFFile as a false result, with a message naming the
        // file.
        chiuso = pdf.ClosePDFFile();
    }
    EXPECT_FALSE(chiuso);
    EXPECT_TRUE(pdf.errore().contains(QStringLiteral("il file PDF «%1»: ").arg(vecchio)))
        << pdf.errore().toStdString();
    // The earlier file must keep its content, and no partial or temporary file may be left in the
    // folder.
    EXPECT_EQ(test::contenuto(vecchio), QByteArray("%PDF-1.3 versione precedente"));
    EXPECT_EQ(QDir(cartella.cartella()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Scuola_LVX.pdf")});
}

} // namespace
