#include "pricelist/XmlElenco.h"

#include "base/Windows1252.h"

#include <cstring>

namespace lvx {

namespace {

// Bytes read from the device at a time: the parser holds about this much (and its UTF-16 copy) besides
// the token it is reading.
constexpr qint64 dimensioneBlocco = 64 * 1024;

// How far into the first chunk the XML declaration must end.
constexpr qsizetype limiteDichiarazione = 1024;

enum class FamigliaCodifica { Utf8, Windows1252, Ascii, Altra };

FamigliaCodifica famigliaDi(const QByteArray& nome) {
    const QByteArray n = nome.trimmed().toLower();
    if (n == "utf-8" || n == "utf8")
        return FamigliaCodifica::Utf8;
    // ISO-8859-1 is read as Windows-1252, as Windows writers mean it: the two differ only in 0x80-0x9F,
    // control characters in ISO-8859-1 that no price list holds, where Windows-1252 has the euro sign and
    // the typographic quotes and dashes these files do hold. (ISO-8859-15 is not among them: its euro sign
    // is at 0xA4; the parser reads it.)
    static const char* const occidentali[] = {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",
                                              "iso_8859-1",   "latin1", "latin-1",  "l1"};
    for (const char* o : occidentali)
        if (n == o)
            return FamigliaCodifica::Windows1252;
    if (n == "us-ascii" || n == "ascii")
        return FamigliaCodifica::Ascii;
    return FamigliaCodifica::Altra;
}

// Length of the valid UTF-8 sequence at dati[i], 0 when the bytes there are not one, -1 when the bytes
// up to fine are the valid start of one that goes on beyond them.
int sequenzaUtf8(const QByteArray& dati, qsizetype i) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(dati[k]); };
    const unsigned char primo = byte(i);
    int lunghezza = 0;
    unsigned char minimo = 0x80, massimo = 0xBF; // allowed range of the second byte
    if (primo >= 0xC2 && primo <= 0xDF)
        lunghezza = 2;
    else if (primo >= 0xE0 && primo <= 0xEF) {
        lunghezza = 3;
        if (primo == 0xE0)
            minimo = 0xA0; // overlong forms
        else if (primo == 0xED)
            massimo = 0x9F; // surrogates
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        if (primo == 0xF0)
            minimo = 0x90;
        else if (primo == 0xF4)
            massimo = 0x8F; // beyond U+10FFFF
    } else
        return 0;
    for (int k = 1; k < lunghezza; ++k) {
        if (i + k >= dati.size())
            return -1;
        const unsigned char c = byte(i + k);
        if (k == 1 ? (c < minimo || c > massimo) : (c < 0x80 || c > 0xBF))
            return 0;
    }
    return lunghezza;
}

void aggiungiUtf8(QByteArray& uscita, char16_t c) {
    if (c < 0x80)
        uscita.append(static_cast<char>(c));
    else if (c < 0x800) {
        uscita.append(static_cast<char>(0xC0 | (c >> 6)));
        uscita.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        uscita.append(static_cast<char>(0xE0 | (c >> 12)));
        uscita.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        uscita.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

FlussoXml::FlussoXml(QIODevice& file) : file_(file) {
    // Backstop to the refusal of entity declarations (prossimo): an entity that reached expansion would
    // stop the read rather than grow.
    xml_.setEntityExpansionLimit(0);
}

QString FlussoXml::codifica() const {
    switch (modo_) {
    case Modo::Windows1252Dichiarata:
        return QStringLiteral("Windows-1252");
    case Modo::Automatica:
        return visti1252_ ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8");
    case Modo::Originale:
        return codificaOriginale_;
    default:
        return QStringLiteral("UTF-8");
    }
}

qint64 FlussoXml::dimensione() const {
    return file_.size();
}

Errore FlussoXml::errore(const QString& perche) const {
    return Errore{Errore::FormatoNonRiconosciuto,
                  QStringLiteral("File XML interrotto o non valido alla riga %1: %2")
                      .arg(xml_.lineNumber())
                      .arg(perche)};
}

void FlussoXml::decidiModo(QByteArray& primo) {
    const auto byte = [&](qsizetype k) {
        return k < primo.size() ? static_cast<unsigned char>(primo[k]) : 0x100u;
    };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        modo_ = Modo::Utf8Dichiarata;
        return;
    }
    const bool zeri = primo.size() >= 4 && (byte(0) == 0 || byte(1) == 0 || byte(2) == 0 || byte(3) == 0);
    if (zeri || (byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE)) {
        modo_ = Modo::Originale;
        const bool trentadue = (byte(0) == 0 && byte(1) == 0) || (byte(2) == 0 && byte(3) == 0);
        codificaOriginale_ = trentadue ? QStringLiteral("UTF-32") : QStringLiteral("UTF-16");
        return;
    }
    modo_ = Modo::Automatica;
    if (!primo.startsWith("<?xml"))
        return;
    const qsizetype fineDichiarazione = primo.indexOf("?>");
    if (fineDichiarazione < 0 || fineDichiarazione > limiteDichiarazione)
        return;
    const qsizetype chiave = primo.indexOf("encoding", 5);
    if (chiave < 0 || chiave > fineDichiarazione)
        return;
    qsizetype i = chiave + 8;
    while (i < fineDichiarazione &&
           (primo[i] == ' ' || primo[i] == '\t' || primo[i] == '\r' || primo[i] == '\n' || primo[i] == '='))
        ++i;
    if (i >= fineDichiarazione || (primo[i] != '"' && primo[i] != '\''))
        return;
    const qsizetype inizioValore = i + 1;
    const qsizetype fineValore = primo.indexOf(primo[i], inizioValore);
    if (fineValore < 0 || fineValore > fineDichiarazione)
        return;
    const QByteArray nome = primo.mid(inizioValore, fineValore - inizioValore);
    switch (famigliaDi(nome)) {
    case FamigliaCodifica::Utf8:
        modo_ = Modo::Utf8Dichiarata;
        return;
    case FamigliaCodifica::Windows1252:
        // The parser gets UTF-8 from here on, and the declaration must say so.
        modo_ = Modo::Windows1252Dichiarata;
        primo.replace(inizioValore, fineValore - inizioValore, "UTF-8");
        return;
    case FamigliaCodifica::Ascii:
        // Files that say US-ASCII and hold accented letters exist; read as an undeclared file.
        primo.replace(inizioValore, fineValore - inizioValore, "UTF-8");
        return;
    case FamigliaCodifica::Altra:
        modo_ = Modo::Originale;
        codificaOriginale_ = QString::fromLatin1(nome);
        return;
    }
}

QByteArray FlussoXml::converti(const QByteArray& grezzi, bool ultimo) {
    switch (modo_) {
    case Modo::Windows1252Dichiarata:
        return windows1252::decodifica(grezzi).toUtf8();
    case Modo::Automatica:
    case Modo::Utf8Dichiarata:
        break;
    default:
        return grezzi;
    }
    const QByteArray dati = sospesi_.isEmpty() ? grezzi : sospesi_ + grezzi;
    sospesi_.clear();
    // Valid UTF-8 goes to the parser as it is: runs of it are copied whole, and a chunk that is all valid
    // (nearly every chunk of nearly every file) is handed on without a copy. Only the bytes that are not
    // UTF-8, and a sequence cut by the chunk's end, break a run.
    const char* const byte = dati.constData();
    const qsizetype fine = dati.size();
    QByteArray uscita;
    qsizetype copiati = 0; // dati[copiati, i) is valid and not yet in uscita
    const auto copiaFinoA = [&](qsizetype i) {
        if (uscita.isNull())
            uscita.reserve(fine + fine / 8);
        uscita.append(byte + copiati, i - copiati);
        copiati = i;
    };
    qsizetype i = 0;
    while (i < fine) {
        // The ASCII bytes, eight at a time where none of them has its top bit set.
        while (i + 8 <= fine) {
            quint64 otto;
            std::memcpy(&otto, byte + i, sizeof otto);
            if (otto & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i == fine)
            break;
        const auto b = static_cast<unsigned char>(byte[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int n = sequenzaUtf8(dati, i);
        if (n > 0) {
            i += n;
        } else if (n < 0 && !ultimo) {
            copiaFinoA(i);
            sospesi_ = dati.mid(i); // its end comes with the next chunk
            return uscita;
        } else if (modo_ == Modo::Utf8Dichiarata) {
            // The declaration is honoured: the parser gets what comes before, and the read stops here
            // with the line of the byte (the parser would only say where its decoding began).
            const QByteArrayView prima(byte, i);
            rigaCodificaErrata_ = righeConsegnate_ + 1 + prima.count('\n');
            fineFile_ = true;
            copiaFinoA(i);
            return uscita;
        } else {
            copiaFinoA(i);
            aggiungiUtf8(uscita, windows1252::carattereDi(b));
            visti1252_ = true;
            copiati = ++i;
        }
    }
    if (uscita.isNull())
        return dati; // all valid: no copy
    copiaFinoA(fine);
    return uscita;
}

bool FlussoXml::aggiungiDati() {
    if (fineFile_)
        return false;
    QByteArray grezzi(dimensioneBlocco, Qt::Uninitialized);
    const qint64 n = file_.read(grezzi.data(), grezzi.size());
    if (n < 0) {
        errore_ = Errore{Errore::ErroreDisco, QStringLiteral("Errore di lettura del file alla riga %1: %2")
                                                  .arg(xml_.lineNumber())
                                                  .arg(file_.errorString())};
        return false;
    }
    if (n == 0) {
        fineFile_ = true;
        const QByteArray resto = converti(QByteArray(), true);
        if (resto.isEmpty())
            return false;
        xml_.addData(resto);
        return true;
    }
    grezzi.truncate(n);
    letti_ += n;
    if (modo_ == Modo::DaDecidere)
        decidiModo(grezzi);
    const QByteArray convertiti = converti(grezzi, false);
    righeConsegnate_ += convertiti.count('\n');
    xml_.addData(convertiti);
    return true;
}

Risultato<QXmlStreamReader::TokenType> FlussoXml::prossimo() {
    if (errore_)
        return *errore_;
    if (finito_)
        return QXmlStreamReader::EndDocument;
    for (;;) {
        const QXmlStreamReader::TokenType tipo = xml_.readNext();
        if (tipo == QXmlStreamReader::Invalid) {
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (aggiungiDati())
                    continue;
                if (!errore_ && rigaCodificaErrata_ > 0)
                    errore_ = Errore{
                        Errore::FormatoNonRiconosciuto,
                        QStringLiteral("File XML interrotto o non valido alla riga %1: caratteri non validi "
                                       "nella codifica UTF-8 che il file dichiara")
                            .arg(rigaCodificaErrata_)};
                if (!errore_)
                    errore_ = errore(
                        letti_ == 0
                            ? QStringLiteral("il file è vuoto")
                            : QStringLiteral("il file finisce prima della chiusura dei suoi elementi"));
            } else
                errore_ = errore(xml_.errorString());
            return *errore_;
        }
        if (tipo == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty()) {
            errore_ =
                errore(QStringLiteral("il documento dichiara delle entità, che il programma non legge"));
            return *errore_;
        }
        // The parser's line is where it stopped: the end of this token. Between elements the file's
        // blanks are tokens of their own, so the previous token ends on the line where this one begins.
        rigaInizio_ = rigaFine_;
        rigaFine_ = xml_.lineNumber();
        if (tipo == QXmlStreamReader::EndDocument)
            finito_ = true;
        return tipo;
    }
}

Esito preparaFileXml(QIODevice* file) {
    if (!file)
        return Errore{Errore::ErroreDisco, QStringLiteral("Nessun file da leggere")};
    if (!file->isOpen() && !file->open(QIODevice::ReadOnly))
        return Errore{Errore::ErroreDisco,
                      QStringLiteral("Impossibile aprire il file: %1").arg(file->errorString())};
    if (!file->isReadable())
        return Errore{Errore::ErroreDisco, QStringLiteral("Il file non è aperto in lettura")};
    return {};
}

QString attributoXml(const QXmlStreamAttributes& attributi, QLatin1String nome) {
    for (const QXmlStreamAttribute& a : attributi)
        if (a.name() == nome)
            return a.value().toString();
    return {};
}

} // namespace lvx
