/*
 * Builds what a PDF/A-2b file needs beyond its pages: the XMP packet with title, tools and dates,
 * the date text in XMP form, an MD5-based document identifier, and the sRGB ICC profile read from
 * disk. pacchettoXmp and identificatoreDocumento both go through dataXmp, so a document's packet
 * and its identifier rest on the same date text.
 */
#include "print/MetadatiPdf.h"

#include <QCryptographicHash>
#include <QFile>

namespace lvx::pdf {

namespace {

// Tried in order; the first file that opens is used.
const char* const percorsiProfilo[] = {"/usr/share/color/icc/sRGB.icc", "/usr/share/color/icc/colord/sRGB.icc"};

// Text for XML character data: the five characters with a meaning escaped.
QByteArray xml(const QString& testo) {
    return testo.toHtmlEscaped().toUtf8();
}

} // namespace

QByteArray dataXmp(const QDateTime& momento) {
    const int scarto = momento.offsetFromUtc();
    QByteArray d = momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    // offsetFromUtc is in seconds: 7200 gives "+02:00", and −12600 gives 210 minutes, "-03:30".
    if (scarto == 0)
        return d + 'Z';
    const int minuti = std::abs(scarto) / 60;
    d += scarto < 0 ? '-' : '+';
    d += QByteArray::number(minuti / 60).rightJustified(2, '0') + ':' + QByteArray::number(minuti % 60).rightJustified(2, '0');
    return d;
}

QByteArray pacchettoXmp(const InformazioniDocumento& info) {
    // One date serves as both the creation and the modification date.
    const QByteArray data = dataXmp(info.creazione);
    return QByteArray("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                      "<rdf:Description rdf:about=\"\"\n"
                      " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                      " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                      " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
                      " xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                      "<dc:format>application/pdf</dc:format>\n"
                      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
           xml(info.titolo) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<xmp:CreatorTool>" +
           xml(info.creatore) +
           "</xmp:CreatorTool>\n"
           "<xmp:CreateDate>" +
           data +
           "</xmp:CreateDate>\n"
           "<xmp:ModifyDate>" +
           data +
           "</xmp:ModifyDate>\n"
           "<pdf:Producer>" +
           xml(info.produttore) +
           "</pdf:Producer>\n"
           "<pdfaid:part>2</pdfaid:part>\n"
           "<pdfaid:conformance>B</pdfaid:conformance>\n"
           "</rdf:Description>\n"
           "</rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

QByteArray identificatoreDocumento(const QString& nomeFile, const InformazioniDocumento& info, int pagine) {
    QCryptographicHash h(QCryptographicHash::Md5);
    // Only the name, title, date and page count are hashed, so equal values always give the same
    // identifier, written as 32 hexadecimal capitals.
    h.addData(nomeFile.toUtf8());
    h.addData(info.titolo.toUtf8());
    h.addData(dataXmp(info.creazione));
    h.addData(QByteArray::number(pagine));
    return h.result().toHex().toUpper();
}

Risultato<QByteArray> profiloSrgb() {
    for (const char* percorso : percorsiProfilo) {
        QFile file(QString::fromLatin1(percorso));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    // The message names only the first of the paths tried.
    return Errore{Errore::ErroreGenerico,
                  QStringLiteral("Manca il profilo di colore sRGB (%1), necessario per il PDF/A: installare il pacchetto "
                                 "icc-profiles-free.")
                      .arg(QString::fromLatin1(percorsiProfilo[0]))};
}

} // namespace lvx::pdf
