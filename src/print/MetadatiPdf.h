#pragma once

#include "base/Risultato.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace lvx::pdf {

// What makes the writer's files PDF/A-2b, the archival form public bodies keep signed accounting
// documents in: the XMP metadata packet that repeats the information dictionary and declares the
// conformance, the document's identifier, and the sRGB profile of the output intent the device colours
// refer to.

struct InformazioniDocumento {
    QString titolo;
    QString creatore;   // the program that made the content (/Creator, xmp:CreatorTool)
    QString produttore; // the writer (/Producer, pdf:Producer)
    QDateTime creazione;
};

// The XMP packet (UTF-8, uncompressed, as PDF/A wants it): dc:title, xmp:CreatorTool, xmp:CreateDate,
// xmp:ModifyDate, pdf:Producer, pdfaid:part 2 and pdfaid:conformance B.
QByteArray pacchettoXmp(const InformazioniDocumento& info);

// The date in the XMP form, "2024-03-15T10:30:05+02:00" (or "Z" in UTC).
QByteArray dataXmp(const QDateTime& momento);

// The sixteen bytes of the document's /ID: a digest of what names and dates it, written as hexadecimal.
QByteArray identificatoreDocumento(const QString& nomeFile, const InformazioniDocumento& info, int pagine);

// The sRGB ICC profile of Debian's icc-profiles-free; a missing file is an error naming the package.
Risultato<QByteArray> profiloSrgb();

} // namespace lvx::pdf
