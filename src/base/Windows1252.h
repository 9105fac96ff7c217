#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1252 code page, built in so that the settings file, the page files and the text of PDF
// files are read and written the same way on every machine, whatever codecs Qt was built with.
namespace lvx::windows1252 {

// Character written in place of one that the code page cannot hold.
inline constexpr char sostituto = '?';

QByteArray codifica(QStringView testo);
// Appends the bytes of testo to destinazione: what codifica gives, without a buffer of its own, for the
// writers that put many texts into one buffer.
void codificaIn(QByteArray& destinazione, QStringView testo);
// The same bytes written at uscita, which has room for testo.size() bytes; returns the end of what was
// written (one byte per character, a surrogate pair giving one).
char* codificaIn(char* uscita, QStringView testo);
QString decodifica(QByteArrayView byte);

// True when every character of testo exists in the code page.
bool rappresentabile(const QString& testo);

// The code page byte for one Unicode character, or -1 when it has none.
int byteDi(char16_t carattere);
// The Unicode character of one byte (bytes undefined in the code page map to themselves, as Windows does).
char16_t carattereDi(unsigned char byte);

} // namespace lvx::windows1252
