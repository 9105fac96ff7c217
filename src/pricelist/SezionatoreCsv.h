#pragma once

#include "base/Risultato.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <array>
#include <optional>

// The records of a CSV stream, as bytes: the reader of price lists decodes them (UTF-8 or Windows-1252)
// once it knows the encoding. Splitting on bytes is safe in both encodings, since separators, quotes and
// line breaks are ASCII and no byte of a UTF-8 sequence beyond its first is below 0x80.
//
// Quoting follows RFC 4180: a field that begins with '"' runs to the next lone '"', "" inside it stands for
// one '"', and separators and line breaks inside it are text. A '"' anywhere else in a field is an ordinary
// character (inch marks: 3/4"). Line breaks are LF, CRLF or a lone CR; inside a quoted field each becomes
// LF. The device is read in blocks: only the record being split is held.

namespace lvx {

class SezionatoreCsv {
public:
    struct Record {
        QList<QByteArray> campi;
        qint64 riga = 0; // line where the record begins
        // The separators found outside quotes, counted for each candidate given (header rows only).
        std::array<int, 4> conteggi{};
        QByteArray grezzo; // the record's bytes as in the file, when asked for
    };

    explicit SezionatoreCsv(QIODevice& file) : file_(file) {}

    // Reads the first block and drops a UTF-8 byte-order mark. Fails on a read error and on a UTF-16
    // file (its byte-order mark): every separator would be two bytes.
    Esito avvia();
    // The bytes read so far and not yet split: after avvia, the start of the file, to judge its encoding.
    QByteArrayView davanti() const { return QByteArrayView(buffer_).sliced(posizione_); }
    bool conBom() const { return bom_; }

    // The next record that is not an empty line, split at any of separatori (up to four bytes); nothing at
    // the end of the file. Fails when the file ends inside a quoted field (a truncated file: the line where
    // the quote opened), when a record grows beyond any row of a list (a quote left open), or when the
    // device cannot be read.
    Risultato<std::optional<Record>> prossimo(QByteArrayView separatori, bool conGrezzo = false);

    // Bytes of the device split so far (the block read ahead is not counted).
    qint64 consumati() const { return primaDelBuffer_ + posizione_; }

    // A record beyond this is no row of a price list (those are a few kilobytes) but a quote never closed.
    static constexpr qsizetype lunghezzaMassimaRecord = 16 * 1024 * 1024;

private:
    static constexpr int fine = -1;
    static constexpr int guasto = -2;

    int prossimoByte() {
        if (posizione_ == buffer_.size() && !riempi())
            return guasto_ ? guasto : fine;
        return static_cast<unsigned char>(buffer_[posizione_++]);
    }
    int sbircia() {
        if (posizione_ == buffer_.size() && !riempi())
            return guasto_ ? guasto : fine;
        return static_cast<unsigned char>(buffer_[posizione_]);
    }
    bool riempi();
    Errore erroreLettura() const;

    QIODevice& file_;
    QByteArray buffer_;
    qsizetype posizione_ = 0;
    qint64 primaDelBuffer_ = 0;
    qint64 riga_ = 1;
    bool finito_ = false;
    bool guasto_ = false;
    bool bom_ = false;
};

// True when testo is well-formed UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF).
// With troncabile, a sequence cut short by the end of testo counts as well formed: testo is the start of
// something longer.
bool utf8Valido(QByteArrayView testo, bool troncabile = false);

} // namespace lvx
