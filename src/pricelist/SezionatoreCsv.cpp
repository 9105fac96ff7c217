/*
 * Splits a CSV byte stream into records. avvia must run first: it reads the opening block and
 * skips a UTF-8 byte-order mark. Each call of prossimo then takes bytes through prossimoByte and
 * sbircia, which refill the shared buffer through riempi. posizione_, riga_ and primaDelBuffer_
 * carry the reading point and the line count from one record to the next. utf8Valido is a separate
 * check for well-formed UTF-8.
 */
#include "pricelist/SezionatoreCsv.h"

namespace lvx {

namespace {

constexpr qint64 dimensioneBlocco = 64 * 1024;

} // namespace

bool SezionatoreCsv::riempi() {
    if (finito_)
        return false;
    // The bytes of the block being dropped are added to the count before the buffer, so consumati
    // stays right across refills. On the first call buffer_ is empty and adds nothing.
    primaDelBuffer_ += buffer_.size();
    buffer_.resize(dimensioneBlocco);
    const qint64 n = file_.read(buffer_.data(), dimensioneBlocco);
    posizione_ = 0;
    // A read of zero bytes is the end of the device and a negative one is an error. Either way
    // finito_ stops further reads, and guasto_ lets prossimoByte tell the two apart.
    if (n <= 0) {
        buffer_.clear();
        finito_ = true;
        guasto_ = n < 0;
        return false;
    }
    buffer_.resize(n);
    return true;
}

Errore SezionatoreCsv::erroreLettura() const {
    return Errore{Errore::ErroreDisco,
                  QStringLiteral("Errore di lettura del file alla riga %1: %2").arg(riga_).arg(file_.errorString())};
}

Esito SezionatoreCsv::avvia() {
    riempi();
    if (guasto_)
        return erroreLettura();
    // A mark cut by the end of a tiny first block is no concern: a file of one or two bytes holds no list.
    const QByteArrayView inizio = davanti();
    // The mark is skipped by moving posizione_, so davanti and the first record both start after
    // it.
    if (inizio.startsWith("\xEF\xBB\xBF")) {
        posizione_ += 3;
        bom_ = true;
    } else if (inizio.startsWith("\xFF\xFE") || inizio.startsWith("\xFE\xFF")) {
        return Errore{Errore::FormatoNonRiconosciuto,
                      QStringLiteral("Riga 1: il file è in UTF-16; salvarlo come CSV in UTF-8 o Windows-1252.")};
    }
    return {};
}

Risultato<std::optional<SezionatoreCsv::Record>> SezionatoreCsv::prossimo(QByteArrayView separatori, bool conGrezzo) {
    Q_ASSERT(separatori.size() <= 4);
    for (;;) {
        Record record;
        // The line is taken before reading because riga_ moves past every line break consumed,
        // including those inside quoted fields.
        record.riga = riga_;
        QByteArray campo;
        qsizetype lunghezza = 0; // bytes of the record so far
        bool inizioCampo = true;
        bool traVirgolette = false;
        qint64 rigaVirgolette = 0;

        for (;;) {
            const int c = prossimoByte();
            if (c == guasto)
                return erroreLettura();
            if (c == fine) {
                if (traVirgolette)
                    return Errore{Errore::FormatoNonRiconosciuto,
                                  QStringLiteral("Riga %1: virgolette aperte e mai chiuse, il file è troncato.").arg(rigaVirgolette)};
                // If no bytes were read, nothing is left. Otherwise the last line simply lacked a
                // final line break and is returned.
                if (lunghezza == 0)
                    return std::optional<Record>();
                break;
            }
            // Every byte counts, quoted or not, so a quote never closed stops at 16 MB instead of
            // holding the whole rest of the file. Inside quotes the error names the line where the
            // quote opened.
            if (++lunghezza > lunghezzaMassimaRecord)
                return Errore{Errore::FormatoNonRiconosciuto,
                              QStringLiteral("Riga %1: riga di oltre %2 MB, non è un elenco CSV (virgolette mai chiuse?).")
                                  .arg(traVirgolette ? rigaVirgolette : record.riga)
                                  .arg(lunghezzaMassimaRecord / (1024 * 1024))};
            const bool aCapo = c == '\n' || c == '\r';
            bool crlf = false;
            if (aCapo) {
                ++riga_;
                // CR followed by LF is one line break: the LF is consumed here, so it neither
                // counts a second line nor adds to lunghezza.
                if (c == '\r' && sbircia() == '\n') {
                    prossimoByte();
                    crlf = true;
                }
            }
            if (traVirgolette) {
                if (conGrezzo) {
                    record.grezzo.append(static_cast<char>(c));
                    if (crlf)
                        record.grezzo.append('\n');
                }
                if (c == '"') {
                    // Inside quotes a doubled quote is one literal quote. A lone quote ends the
                    // quoting, and the bytes after it up to the separator join the same field, so
                    // "ab"c becomes abc.
                    if (sbircia() == '"') {
                        prossimoByte();
                        if (conGrezzo)
                            record.grezzo.append('"');
                        campo.append('"');
                    } else {
                        traVirgolette = false; // what may follow up to the separator is kept as text
                    }
                } else {
                    campo.append(aCapo ? '\n' : static_cast<char>(c));
                }
                continue;
            }
            if (aCapo)
                break;
            if (conGrezzo)
                record.grezzo.append(static_cast<char>(c));
            // The position of the matching separator picks which counter grows, so a header row
            // shows how often each candidate appears.
            const qsizetype quale = separatori.indexOf(static_cast<char>(c));
            if (quale >= 0) {
                ++record.conteggi[static_cast<size_t>(quale)];
                record.campi.append(std::move(campo));
                campo = QByteArray();
                inizioCampo = true;
                continue;
            }
            // Only a quote at the start of a field opens quoting; anywhere else it stays an
            // ordinary character, as in 3/4".
            if (c == '"' && inizioCampo) {
                traVirgolette = true;
                rigaVirgolette = riga_;
            } else {
                campo.append(static_cast<char>(c));
            }
            inizioCampo = false;
        }
        // A line whose only byte was its break (lunghezza 1, with CRLF counted once) is skipped
        // and a new record begins. A line holding just a separator still gives two empty fields.
        if (lunghezza == 1 && record.campi.isEmpty() && campo.isEmpty())
            continue; // an empty line: its line break was the only byte
        record.campi.append(std::move(campo));
        return std::optional<Record>(std::move(record));
    }
}

bool utf8Valido(QByteArrayView testo, bool troncabile) {
    const auto* p = reinterpret_cast<const unsigned char*>(testo.data());
    const qsizetype n = testo.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int seguito = 0;
        // The lead byte sets the range allowed for the second byte: E0 and F0 raise the minimum
        // against overlong forms, while ED and F4 lower the maximum against surrogates and code
        // points past U+10FFFF. Bytes 80 to C1 and F5 to FF are refused as leads.
        unsigned char minimo = 0x80, massimo = 0xBF; // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            seguito = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguito = 2;
            if (c == 0xE0)
                minimo = 0xA0; // overlong
            else if (c == 0xED)
                massimo = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguito = 3;
            if (c == 0xF0)
                minimo = 0x90;
            else if (c == 0xF4)
                massimo = 0x8F; // beyond U+10FFFF
        } else {
            return false;
        }
        for (int k = 1; k <= seguito; ++k) {
            // A sequence cut by the end of the view is accepted only with troncabile, for example
            // a block that ends after E2 82 of a three-byte character.
            if (i + k >= n)
                return troncabile;
            const unsigned char b = p[i + k];
            if (k == 1 ? (b < minimo || b > massimo) : (b < 0x80 || b > 0xBF))
                return false;
        }
        i += seguito + 1;
    }
    return true;
}

} // namespace lvx
