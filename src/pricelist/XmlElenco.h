#pragma once

#include "base/Risultato.h"
#include "pricelist/NumeriPubblicati.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <optional>

// The XML stream the SIX and XPWE readers share: a QXmlStreamReader fed from a device in small chunks,
// so that a list of any size reads in the memory of one chunk and of the token being read.
//
// Encoding. The XML declaration is honoured. A file that declares UTF-8 (or begins with its byte order
// mark) and holds bytes that are not UTF-8 is read up to them and stops with their line. Files that
// declare Windows-1252 or ISO-8859-1 (read as Windows-1252, as Windows writers mean it) are decoded with
// the program's own code page and handed to the parser as UTF-8, the declaration rewritten to match. A
// file that declares no encoding (or US-ASCII) is UTF-8 where its bytes are valid UTF-8, and every byte
// that is not is read as Windows-1252 (files written by Windows tools without a declaration are, and some
// publications mix the two). UTF-16 and UTF-32 (byte order mark, or zero bytes among the first four) go
// to the parser as they are.
//
// Safety. A document whose DTD declares entities is refused, and the parser's entity expansion limit is
// 0 besides: no entity of a file is ever expanded, so a few hundred bytes cannot grow into gigabytes. The
// parser never opens a file a document names (external DTD or entity): such references stay unresolved
// and the readers ignore them.

namespace lvx {

class FlussoXml {
public:
    // file must be open for reading and outlive the stream; the stream reads it from its position.
    explicit FlussoXml(QIODevice& file);

    // The next token: never Invalid. EndDocument once the root element closes (and at every later call).
    // A broken or truncated file, a refused DTD or a read failure give an Errore (FormatoNonRiconosciuto,
    // or ErroreDisco for a read failure) with the line number in its Italian description; every later
    // call gives the same error.
    Risultato<QXmlStreamReader::TokenType> prossimo();

    // The token just read (name, attributes, text).
    const QXmlStreamReader& xml() const { return xml_; }

    // The line where the token just read begins: for a start tag spread on several lines, the line of
    // its "<" (the parser's own line number is where the tag ends).
    qint64 rigaInizio() const { return rigaInizio_; }

    // "UTF-8" or "Windows-1252" as found so far ("UTF-16", "UTF-32" for those rare files): a file without
    // a declaration turns Windows-1252 at its first byte that is not UTF-8.
    QString codifica() const;

    qint64 letti() const { return letti_; }
    qint64 dimensione() const;

private:
    enum class Modo { DaDecidere, Utf8Dichiarata, Windows1252Dichiarata, Automatica, Originale };

    // Reads the next chunk of the device and hands it to the parser; false at the end of the device, after
    // a byte that breaks a declared UTF-8 (rigaCodificaErrata_) or when reading fails (errore_ then says so).
    bool aggiungiDati();
    // From the first chunk: its BOM or XML declaration; rewrites a Windows-1252 declaration to UTF-8.
    void decidiModo(QByteArray& primo);
    // The chunk as the parser gets it; ultimo at the end of the device (a cut sequence is then complete).
    QByteArray converti(const QByteArray& grezzi, bool ultimo);
    Errore errore(const QString& perche) const;

    QIODevice& file_;
    QXmlStreamReader xml_;
    Modo modo_ = Modo::DaDecidere;
    QString codificaOriginale_;
    bool visti1252_ = false;        // Automatica: a byte read as Windows-1252
    QByteArray sospesi_;            // the start of a UTF-8 sequence cut by the chunk's end
    qint64 righeConsegnate_ = 0;    // line breaks handed to the parser
    qint64 rigaCodificaErrata_ = 0; // Utf8Dichiarata: the line of the first byte that is not UTF-8
    bool fineFile_ = false;
    bool finito_ = false;
    std::optional<Errore> errore_;
    qint64 letti_ = 0;
    qint64 rigaFine_ = 1;   // where the last token ended
    qint64 rigaInizio_ = 1; // where the last token began
};

// The figures of one file, each read with what the file's earlier figures have shown beyond doubt of its
// decimal separator ("1.234" after "13,50" is 1234).
class NumeriFile {
public:
    NumeroPubblicato leggi(QStringView testo, TipoNumero tipo) {
        NumeroPubblicato n = leggiNumeroPubblicato(testo, tipo, contesto_);
        if (n.separatore != SeparatoreDecimale::Sconosciuto)
            contesto_ = n.separatore;
        return n;
    }

private:
    SeparatoreDecimale contesto_ = SeparatoreDecimale::Sconosciuto;
};

// A device the readers can take: open for reading (it is opened when closed). An error when it is missing
// or cannot be read.
Esito preparaFileXml(QIODevice* file);

// The value of an attribute by its local name, whatever its namespace; "" when absent.
QString attributoXml(const QXmlStreamAttributes& attributi, QLatin1String nome);

} // namespace lvx
