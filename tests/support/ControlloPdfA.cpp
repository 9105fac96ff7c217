/*
 * Checks a PDF against a set of PDF/A-2b rules and returns one message for each rule it breaks.
 * The header bytes are read directly from the file. The object graph comes from qpdf's JSON, keyed
 * by reference, and is walked from the trailer to the catalog, its metadata and its output
 * intents. Fonts are checked in two ways: pdffonts' table is used for embedding and ToUnicode, and
 * each TrueType font's /Widths are compared with the advances HarfBuzz reads from the embedded
 * program. Last, every key and name in any object is collected and compared with a list of
 * forbidden ones.
 */
#include "support/ControlloPdfA.h"

#include "base/Windows1252.h"
#include "support/ControlloPdf.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <hb.h>

#include <cmath>

namespace lvx::test {

namespace {

// The result of the wait is not checked, so callers get only the output read so far and, when they
// ask for it, the exit code.
QByteArray esegui(const QString& programma, const QStringList& argomenti, int* codice = nullptr) {
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(120000);
    if (codice)
        *codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// The objects of the file by their reference ("12 0 R"), the trailer under "trailer".
QJsonObject oggetti(const QString& percorso) {
    // --json-key=qpdf limits the JSON to the "qpdf" array, and its element at index 1 is read as
    // the map of objects.
    const QByteArray json = esegui(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), percorso});
    const QJsonArray qpdf = QJsonDocument::fromJson(json).object().value(QStringLiteral("qpdf")).toArray();
    QJsonObject tutti;
    const QJsonObject elenco = qpdf.at(1).toObject();
    for (auto i = elenco.begin(); i != elenco.end(); ++i)
        tutti.insert(i.key().startsWith(QStringLiteral("obj:")) ? i.key().mid(4) : i.key(), i.value());
    return tutti;
}

// An object's dictionary (a stream's own dictionary for a stream).
QJsonObject dizionario(const QJsonObject& tutti, const QString& riferimento) {
    const QJsonObject o = tutti.value(riferimento).toObject();
    // A stream keeps its dictionary under stream.dict and any other object keeps it under value;
    // an unknown or empty reference yields an empty object, so later lookups find nothing.
    if (o.contains(QStringLiteral("stream")))
        return o.value(QStringLiteral("stream")).toObject().value(QStringLiteral("dict")).toObject();
    return o.value(QStringLiteral("value")).toObject();
}

// The object number is the first space-separated part: "12 0 R" gives 12, and an empty reference
// gives 0.
int numeroOggetto(const QString& riferimento) { return riferimento.section(QLatin1Char(' '), 0, 0).toInt(); }

// Every key and name anywhere in a JSON value.
void nomi(const QJsonValue& v, QStringList& trovati) {
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto i = o.begin(); i != o.end(); ++i) {
            trovati << i.key();
            nomi(i.value(), trovati);
        }
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            nomi(e, trovati);
    } else if (v.isString() && v.toString().startsWith(QLatin1Char('/'))) {
        trovati << v.toString();
    }
}

// The /Widths of a TrueType font against its program: one line per code that disagrees.
void controllaLarghezze(const QString& percorso, const QJsonObject& tutti, const QJsonObject& font, QStringList& v) {
    const QString nome = font.value(QStringLiteral("/BaseFont")).toString();
    const QJsonObject descrittore = dizionario(tutti, font.value(QStringLiteral("/FontDescriptor")).toString());
    const QString file = descrittore.value(QStringLiteral("/FontFile2")).toString();
    // A font without /FontFile2 is left to the pdffonts check below.
    if (file.isEmpty())
        return; // reported as not embedded
    const QByteArray programma = datiOggetto(percorso, numeroOggetto(file));
    // HarfBuzz reads the bytes in place, so programma must outlive the blob, face and font, which
    // are destroyed at the end of the function.
    hb_blob_t* blob = hb_blob_create(programma.constData(), static_cast<unsigned>(programma.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* faccia = hb_face_create(blob, 0);
    hb_font_t* f = hb_font_create(faccia);
    const unsigned upem = hb_face_get_upem(faccia);
    // With the scale set to upem, advances come out in font units, and the division below turns
    // them into thousandths: upem 2048 and advance 1139 give about 556.2.
    hb_font_set_scale(f, static_cast<int>(upem), static_cast<int>(upem));
    const int primo = font.value(QStringLiteral("/FirstChar")).toInt();
    const QJsonArray larghezze = font.value(QStringLiteral("/Widths")).toArray();
    for (int i = 0; i < larghezze.size(); ++i) {
        // Code primo+i is taken as one Windows-1252 byte and decoded to its Unicode character;
        // codes with no character, or with no glyph in the font's map, are skipped.
        const char byte = static_cast<char>(primo + i);
        const QString carattere = windows1252::decodifica(QByteArrayView(&byte, 1));
        hb_codepoint_t glifo = 0;
        if (carattere.isEmpty() || !hb_font_get_nominal_glyph(f, carattere.at(0).unicode(), &glifo))
            continue;
        const double programmaMillesimi = hb_font_get_glyph_h_advance(f, glifo) * 1000.0 / upem;
        const double dichiarata = larghezze.at(i).toDouble();
        // The tolerance of one unit allows for rounding in the declared widths.
        if (std::abs(programmaMillesimi - dichiarata) > 1)
            v << QStringLiteral("%1: larghezza del codice %2 dichiarata %3, nel programma %4")
                     .arg(nome)
                     .arg(primo + i)
                     .arg(dichiarata)
                     .arg(programmaMillesimi);
    }
    hb_font_destroy(f);
    hb_face_destroy(faccia);
    hb_blob_destroy(blob);
}

} // namespace

QStringList violazioniPdfA(const QString& percorso) {
    QStringList v;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("file illeggibile")};
    // Only the first 64 bytes are read, so the header and the binary comment line must fit in
    // them.
    const QByteArray testa = file.read(64);
    const QList<QByteArray> righe = testa.split('\n');
    // Short-circuit evaluation keeps at(7), the minor version digit, from being read when the
    // prefix is missing; "%PDF-1.7" passes and "%PDF-1.8" fails.
    if (!testa.startsWith("%PDF-1.") || testa.at(7) < '0' || testa.at(7) > '7')
        v << QStringLiteral("intestazione non valida");
    int alti = 0;
    // value(1) is empty when there is no second line, which then fails both conditions below.
    for (const char c : righe.value(1))
        alti += static_cast<unsigned char>(c) > 127 ? 1 : 0;
    if (!righe.value(1).startsWith('%') || alti < 4)
        v << QStringLiteral("manca il commento binario dopo l'intestazione");
    if (const QString p = problemiPdf(percorso); !p.isEmpty())
        v << p;

    const QJsonObject tutti = oggetti(percorso);
    // The trailer's dictionary sits under "trailer" then "value", the same as any plain object.
    const QJsonObject trailer = tutti.value(QStringLiteral("trailer")).toObject().value(QStringLiteral("value")).toObject();
    if (!trailer.contains(QStringLiteral("/ID")))
        v << QStringLiteral("il trailer non ha /ID");
    const QJsonObject catalogo = dizionario(tutti, trailer.value(QStringLiteral("/Root")).toString());
    const QString metadati = catalogo.value(QStringLiteral("/Metadata")).toString();
    const QJsonObject dizionarioMetadati = dizionario(tutti, metadati);
    // A missing /Metadata gives an empty reference; a /Filter in the stream's dictionary means the
    // stream is compressed.
    if (metadati.isEmpty() || dizionarioMetadati.contains(QStringLiteral("/Filter"))) {
        v << QStringLiteral("metadati XMP mancanti o compressi");
    } else {
        const QByteArray xmp = datiOggetto(percorso, numeroOggetto(metadati));
        // This is a plain substring search, so only the element form of the pdfaid properties is
        // recognised.
        if (!xmp.contains("<pdfaid:part>2</pdfaid:part>") || !xmp.contains("<pdfaid:conformance>B</pdfaid:conformance>"))
            v << QStringLiteral("l'XMP non dichiara PDF/A-2b");
    }
    bool intento = false;
    for (const QJsonValue& i : catalogo.value(QStringLiteral("/OutputIntents")).toArray()) {
        const QJsonObject d = dizionario(tutti, i.toString());
        // One qualifying intent is enough, whatever the others hold.
        intento = intento || (d.value(QStringLiteral("/S")).toString() == QStringLiteral("/GTS_PDFA1") &&
                              !d.value(QStringLiteral("/DestOutputProfile")).toString().isEmpty());
    }
    if (!intento)
        v << QStringLiteral("manca l'OutputIntent GTS_PDFA1 con il suo profilo");

    // Fonts: embedded, with a map to Unicode, widths as their programs have them.
    const QList<QByteArray> font = esegui(QStringLiteral("pdffonts"), {percorso}).split('\n');
    // mid(2) skips pdffonts' header line and its line of dashes.
    for (const QByteArray& riga : font.mid(2)) {
        const QList<QByteArray> campi = riga.simplified().split(' ');
        // simplified collapses the column spacing, so split(' ') gives words. A row such as
        // "ABCDEE+Arial TrueType WinAnsi yes yes yes 12 0" gives 8 fields, with emb at index 3 and
        // uni at index 5; shorter lines, such as the trailing empty one, are skipped.
        if (campi.size() < 7)
            continue;
        // name type [type...] encoding emb sub uni object ID: emb, sub and uni are the fifth, fourth and
        // third fields from the end.
        if (campi[campi.size() - 5] != "yes")
            v << QStringLiteral("carattere non incorporato: ") + QString::fromLatin1(campi[0]);
        if (campi[campi.size() - 3] != "yes")
            v << QStringLiteral("carattere senza ToUnicode: ") + QString::fromLatin1(campi[0]);
    }
    for (auto i = tutti.begin(); i != tutti.end(); ++i) {
        const QJsonObject d = dizionario(tutti, i.key());
        if (d.value(QStringLiteral("/Type")).toString() == QStringLiteral("/Font") &&
            d.value(QStringLiteral("/Subtype")).toString() == QStringLiteral("/TrueType"))
            controllaLarghezze(percorso, tutti, d, v);
    }

    QStringList trovati;
    // The trailer is searched too, so an /Encrypt key there is found.
    for (auto i = tutti.begin(); i != tutti.end(); ++i)
        nomi(i.value(), trovati);
    // Each name must match exactly, so "/JS" does not match "/JSX".
    for (const char* vietato : {"/Encrypt", "/JS", "/JavaScript", "/AA", "/SMask", "/Group", "/OPI", "/PS", "/Alternates",
                                "/TR", "/LZWDecode"})
        if (trovati.contains(QString::fromLatin1(vietato)))
            v << QStringLiteral("chiave vietata: ") + QString::fromLatin1(vietato);
    return v;
}

} // namespace lvx::test
