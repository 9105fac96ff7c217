#pragma once

#include <QElapsedTimer>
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

// Seconds of one bare pass over the file.
inline double secondiLetturaXmlNuda(const QString& percorso) {
    QElapsedTimer t;
    t.start();
    const qint64 caratteri = letturaXmlNuda(percorso);
    const double secondi = t.nsecsElapsed() / 1e9;
    return caratteri < 0 ? -1 : secondi;
}

} // namespace lvx::bench
