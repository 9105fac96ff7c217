#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstring>

// The small pieces of PDF syntax the PDF writer is made of, kept apart so that each can be checked on
// its own: numbers, strings, dates, names and references, and the ASCII85 encoding.
namespace lvx::pdf {

// A number rounded to 3 decimals in plain decimal notation with a decimal point and no trailing zeros
// ("595.2", "842", "0.5", "-1.25"), whatever the locale.
QByteArray numero(double valore);
// The same text written at uscita, which has room for caratteriMassimiNumero characters; returns the
// end of what was written. For the writers that build a line of several numbers in place.
char* scriviNumero(char* uscita, double valore);
// A sign, the 309 integer digits of the largest double, the point and three decimals, and some to spare.
inline constexpr int caratteriMassimiNumero = 320;

// A literal string's content: "\", "(" and ")" escaped, and CR and LF as "\r" and "\n" (a bare line end
// inside a string would be read back as LF).
QByteArray escapeStringa(QByteArrayView byte);
// The same written at uscita, which has room for twice the bytes; returns the end of what was written.
char* scriviEscape(char* uscita, QByteArrayView byte);

// Degrees in half a turn, for the rotations given in degrees.
inline constexpr double gradiMezzoGiro = 180;

// The bytes written at uscita as they are; returns the end of what was written.
inline char* scriviByte(char* uscita, QByteArrayView byte) {
    if (!byte.isEmpty())
        std::memcpy(uscita, byte.data(), byte.size());
    return uscita + byte.size();
}

// A text string for the document information (title): a literal string when the text is printable
// ASCII, otherwise UTF-16BE with its byte order mark as a hexadecimal string, which every viewer shows
// correctly. The delimiters are included: "(...)" or "<FEFF...>".
QByteArray stringaTesto(const QString& testo);

// A PDF date "D:yyyymmddhhmmss" followed by the time's offset from UTC ("+01'00'", "-05'30'", "Z").
QByteArray data(const QDateTime& momento);

// ASCII85 as the ASCII85Decode filter reads it, ending with "~>", in lines of at most 80 characters.
QByteArray ascii85(QByteArrayView byte);

// An integer ("12", "-3").
QByteArray intero(qint64 valore);

// An indirect reference to an object ("12 0 R").
QByteArray riferimento(int oggetto);

// A resource name as the content refers to it ("/Arial"), the name in Windows-1252.
QByteArray nomePdf(const QString& nome);

// A resource name can be written as a PDF name: printable ASCII without blanks or delimiters.
bool nomeValido(const QString& nome);

} // namespace lvx::pdf
