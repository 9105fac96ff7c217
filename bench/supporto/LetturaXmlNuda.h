#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

// The floor every reader of an XML file stands on, which the import benchmarks compare with: one bare
// QXmlStreamReader pass over the file (QFile, readNext to the end, every attribute value and text touched).
namespace lvx::bench {

// The characters seen, or -1 when the file cannot be read.
inline qint64 letturaXmlNuda(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader xml(&f);
    qint64 caratteri = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& a : xml.attributes())
                caratteri += a.value().size();
            break;
        case QXmlStreamReader::Characters:
            caratteri += xml.text().size();
            break;
        default:
            break;
        }
    }
    return xml.hasError() ? -1 : caratteri;
}

} // namespace lvx::bench
