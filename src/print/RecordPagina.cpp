#include "print/RecordPagina.h"

#include "base/Visitatore.h"
#include "base/Windows1252.h"

#include <charconv>
#include <climits>
#include <limits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lvx::stampa {

namespace {

constexpr char tab = '\t';
constexpr char esc = 27;
constexpr QChar tabTesto = QLatin1Char(tab);
constexpr QChar escTesto = QChar(char16_t(esc));

// A reader splits a line into at most this many fields; the last holds the rest of the line.
constexpr qsizetype campiMassimi = 11;

// Room for any number field: a sign, nine significant digits, a point, up to 38 zeros before or after
// them in plain notation and an exponent are far below it.
constexpr int cifreMassime = 64;


// The digits of a single-precision value in the general form of the program's number text (numeroInTestoConSegno): a
// "-" when negative, no "0" before the point, "." as the point, no trailing zeros, exponent notation
// ("1E+20", "1.5E-07") when the exponent is 15 or more or below -4. The digits are those of the
// shortest text that reads back as the same single (std::to_chars), so a value written and read again
// is the value written. Returns the number of characters written.
int formaGenerale(char* uscita, float valore) {
    char* p = uscita;
    if (valore < 0) {
        *p++ = '-';
        valore = -valore;
    }
    // Whole numbers and eighths below 2^13 are exact decimals that no shorter text reads back as (a
    // single's step there is below a thousandth), which covers nearly every row and column: they are
    // written without the general conversion.
    constexpr float limiteOttavi = 8192;
    if (valore < limiteOttavi && valore * 8 == std::trunc(valore * 8)) {
        static constexpr const char* ottavi[8] = {"", ".125", ".25", ".375", ".5", ".625", ".75", ".875"};
        const int intera = static_cast<int>(valore);
        const int ottavo = static_cast<int>(valore * 8) - intera * 8;
        if (intera > 0 || ottavo == 0)
            p = std::to_chars(p, p + cifreMassime, intera).ptr;
        for (const char* o = ottavi[ottavo]; *o; ++o)
            *p++ = *o;
        return int(p - uscita);
    }

    // The shortest text, in plain or exponent notation ("172.018", "3518772736", "1.5e-07"), taken
    // apart into its significant digits and the exponent of the first of them.
    char breve[32];
    const char* const fineBreve = std::to_chars(breve, breve + sizeof breve, valore).ptr;
    char cifre[32];
    int numeroCifre = 0;
    int primaDelPunto = -1; // digits met before the point
    const char* c = breve;
    for (; c != fineBreve && *c != 'e'; ++c) {
        if (*c == '.')
            primaDelPunto = numeroCifre;
        else
            cifre[numeroCifre++] = *c;
    }
    if (primaDelPunto < 0)
        primaDelPunto = numeroCifre;
    int esponente = 0;
    if (c != fineBreve)
        std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), fineBreve, esponente);
    esponente += primaDelPunto - 1;
    int primaCifra = 0;
    while (primaCifra < numeroCifre - 1 && cifre[primaCifra] == '0') {
        ++primaCifra;
        --esponente;
    }
    const char* const significative = cifre + primaCifra;
    numeroCifre -= primaCifra;
    while (numeroCifre > 1 && significative[numeroCifre - 1] == '0')
        --numeroCifre;

    constexpr int esponenteMinimo = -4;
    constexpr int esponenteMassimo = 15;
    if (esponente < esponenteMinimo || esponente >= esponenteMassimo) {
        *p++ = significative[0];
        if (numeroCifre > 1) {
            *p++ = '.';
            for (int i = 1; i < numeroCifre; ++i)
                *p++ = significative[i];
        }
        *p++ = 'E';
        *p++ = esponente < 0 ? '-' : '+';
        const int assoluto = std::abs(esponente);
        if (assoluto < 10)
            *p++ = '0';
        p = std::to_chars(p, p + 4, assoluto).ptr;
        return int(p - uscita);
    }
    const int intere = esponente + 1; // digits before the point; zeros after it when negative
    for (int i = 0; i < intere; ++i)
        *p++ = i < numeroCifre ? significative[i] : '0';
    if (numeroCifre > intere) {
        *p++ = '.';
        for (int i = intere; i < 0; ++i)
            *p++ = '0';
        for (int i = std::max(intere, 0); i < numeroCifre; ++i)
            *p++ = significative[i];
    }
    return int(p - uscita);
}

// A decimal of at most this many digits is the quotient of two exact doubles, its digits and a power of
// ten, which the division rounds correctly: the value std::from_chars gives for the same text.
constexpr int cifreEsatte = 15;
constexpr double potenze[cifreEsatte + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The field as the spool writes it: blanks, an optional "-", digits, an optional point and digits,
// blanks. Read in one straight pass; nullopt for any other shape (decimaleSemplice then looks at it).
std::optional<double> decimaleScritto(QByteArrayView campo) {
    const char* c = campo.data();
    const char* const fine = c + campo.size();
    const auto cifra = [](char x) { return static_cast<unsigned char>(x - '0') < 10; };
    while (c != fine && *c == ' ')
        ++c;
    const bool meno = c != fine && *c == '-';
    c += meno ? 1 : 0;
    quint64 cifre = 0;
    const char* const inizioCifre = c;
    for (; c != fine && cifra(*c); ++c)
        cifre = cifre * 10 + quint64(*c - '0');
    qsizetype numeroCifre = c - inizioCifre;
    qsizetype decimali = 0;
    if (c != fine && (*c == '.' || *c == ',')) {
        const char* const inizioDecimali = ++c;
        for (; c != fine && cifra(*c); ++c)
            cifre = cifre * 10 + quint64(*c - '0');
        decimali = c - inizioDecimali;
        numeroCifre += decimali;
    }
    while (c != fine && *c == ' ')
        ++c;
    if (c != fine || numeroCifre == 0 || numeroCifre > cifreEsatte)
        return std::nullopt;
    const double valore = double(cifre) / potenze[decimali];
    return meno ? -valore : valore;
}

// A field holding a plain decimal of at most 15 digits with blanks anywhere ("1 234,5", " - 3"), read
// as leggiNumeroCampo reads it (blanks dropped, the first comma a point). nullopt for any other field
// (a sign after "+", a second point, an exponent, a byte outside ASCII...), which the general reading
// takes.
std::optional<double> decimaleSemplice(QByteArrayView campo) {
    bool meno = false;
    quint64 cifre = 0;
    int numeroCifre = 0;
    int decimali = -1; // digits after the point; -1 before it
    for (const char c : campo) {
        if (c >= '0' && c <= '9') {
            cifre = cifre * 10 + quint64(c - '0');
            if (++numeroCifre > cifreEsatte)
                return std::nullopt;
            if (decimali >= 0)
                ++decimali;
        } else if (c == ' ') {
            continue;
        } else if ((c == '.' || c == ',') && decimali < 0) {
            decimali = 0;
        } else if (c == '-' && !meno && numeroCifre == 0 && decimali < 0) {
            meno = true;
        } else {
            return std::nullopt;
        }
    }
    if (numeroCifre == 0)
        return std::nullopt;
    const double valore = double(cifre) / potenze[std::max(decimali, 0)];
    return meno ? -valore : valore;
}

// Record lines are built field by field, directly in the code page of the file, in place at the end of
// the lines already gathered.
class Riga {
public:
    Riga(RigheRecord& righe, int codice) : righe_(righe) { intero(codice); }

    // A single-precision value in plain decimal notation, a blank before it when not negative and one
    // after it: the shortest decimal form that reads back as the same single.
    Riga& numero(float valore) {
        if (!std::isfinite(valore))
            valore = 0;
        valore += 0.0f; // never "-0"
        char* p = campo(cifreMassime + 2);
        // The general form of a negative value begins with its sign instead of the blank.
        if (!(valore < 0))
            *p++ = ' ';
        p += formaGenerale(p, valore);
        *p++ = ' ';
        righe_.fine(p);
        return *this;
    }
    Riga& intero(int valore) {
        char* p = campo(cifreMassime + 2);
        if (valore >= 0)
            *p++ = ' ';
        p = std::to_chars(p, p + cifreMassime, valore).ptr;
        *p++ = ' ';
        righe_.fine(p);
        return *this;
    }
    Riga& flag(bool valore) { return intero(valore ? -1 : 0); }
    Riga& testo(QStringView valore) {
        char* const inizio = campo(valore.size());
        return proteggi(inizio, windows1252::codificaIn(inizio, valore));
    }
    Riga& testo(QByteArrayView valore) {
        char* const inizio = campo(valore.size());
        if (!valore.isEmpty())
            std::memcpy(inizio, valore.data(), valore.size());
        return proteggi(inizio, inizio + valore.size());
    }

    void fine() {
        char* p = righe_.spazio(2);
        *p++ = '\r';
        *p++ = '\n';
        righe_.fine(p);
    }

private:
    // Room for a field of at most `massimo` characters after its TAB; returns where it begins.
    char* campo(qsizetype massimo) {
        char* p = righe_.spazio(1 + massimo);
        if (campi_++ > 0)
            *p++ = tab;
        return p;
    }
    // A TAB inside a text is written as ESC, and a CR or LF as a blank, so that no text can split its
    // record or the file's lines.
    Riga& proteggi(char* inizio, char* fine) {
        for (char* c = inizio; c != fine; ++c) {
#if defined(__SSE2__)
            // Sixteen bytes at a time while none is a control character up to CR.
            while (fine - c >= 16) {
                const __m128i sedici = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
                const __m128i finoACr =
                    _mm_cmpeq_epi8(_mm_subs_epu8(sedici, _mm_set1_epi8('\r')), _mm_setzero_si128());
                if (_mm_movemask_epi8(finoACr) != 0)
                    break;
                c += 16;
            }
            if (c == fine)
                break;
#endif
            if (static_cast<unsigned char>(*c) > '\r')
                continue;
            if (*c == tab)
                *c = esc;
            else if (*c == '\r' || *c == '\n')
                *c = ' ';
        }
        righe_.fine(fine);
        return *this;
    }

    RigheRecord& righe_;
    int campi_ = 0;
};

// The blanks QString::trimmed removes from a text decoded from Windows-1252: TAB, LF, VT, FF, CR,
// the blank and the no-break space.
bool spazioBianco(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == ' ' || (b >= '\t' && b <= '\r') || b == 0xA0;
}

QByteArrayView senzaSpaziAiLati(QByteArrayView v) {
    while (!v.isEmpty() && spazioBianco(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && spazioBianco(v.back()))
        v.chop(1);
    return v;
}

// The fields of a line read back, as views of the line; a missing field reads as empty.
class Campi {
public:
    explicit Campi(QByteArrayView riga) {
        const char* inizio = riga.data();
        const char* const fine = inizio + riga.size();
        const char* c = inizio;
#if defined(__SSE2__)
        // The TABs of sixteen bytes at a time, one bit each.
        for (; fine - c >= 16 && numero_ < campiMassimi - 1; c += 16) {
            const __m128i sedici = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            unsigned tabs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(sedici, _mm_set1_epi8(tab))));
            for (; tabs != 0 && numero_ < campiMassimi - 1; tabs &= tabs - 1) {
                const char* t = c + __builtin_ctz(tabs);
                campi_[numero_++] = QByteArrayView(inizio, t - inizio);
                inizio = t + 1;
            }
        }
#endif
        for (; c < fine && numero_ < campiMassimi - 1; ++c) {
            if (*c == tab) {
                campi_[numero_++] = QByteArrayView(inizio, c - inizio);
                inizio = c + 1;
            }
        }
        campi_[numero_++] = QByteArrayView(inizio, fine - inizio);
    }
    // Fields are numbered from 1, as the record tables number them.
    QByteArrayView campo(int n) const { return n >= 1 && n <= numero_ ? campi_[n - 1] : QByteArrayView(); }
    // A position or size: a float. A value beyond a float's range marks the record damaged (it is
    // refused, never drawn at 0 or converted with an undefined result).
    float numero(int n) const {
        const double valore = leggiNumeroCampo(campo(n));
        if (!std::isfinite(valore) || std::fabs(valore) > double(std::numeric_limits<float>::max())) {
            fuoriIntervallo_ = true;
            return 0;
        }
        return static_cast<float>(valore);
    }
    bool fuoriIntervallo() const { return fuoriIntervallo_; }
    int intero(int n) const {
        // Out of the range of int a value is no meaningful code, alignment or shadow: it is held at
        // the limit rather than converted with an undefined result.
        const double valore = leggiNumeroCampo(campo(n));
        return static_cast<int>(std::lround(std::clamp(valore, double(INT_MIN), double(INT_MAX))));
    }
    bool flag(int n) const { return leggiNumeroCampo(campo(n)) != 0; }
    QString testo(int n) const {
        QString t = windows1252::decodifica(campo(n));
        t.replace(escTesto, tabTesto);
        return t;
    }

private:
    QByteArrayView campi_[campiMassimi];
    int numero_ = 0;
    mutable bool fuoriIntervallo_ = false;
};

// Any other field, read by the general rule (kept apart, so that the usual field takes none of its
// buffers).
Q_NEVER_INLINE double numeroQualsiasi(QByteArrayView campo) {
    if (const auto semplice = decimaleSemplice(campo))
        return *semplice;
    // The field without its blanks, up to the first byte outside ASCII. A field is copied to the stack;
    // only an absurdly long one (a damaged file) takes a buffer as long as itself.
    char breve[cifreMassime];
    std::string lungo;
    char* s = breve;
    if (campo.size() > qsizetype(sizeof breve)) {
        lungo.resize(campo.size());
        s = lungo.data();
    }
    char* p = s;
    bool virgola = false;
    for (const char c : campo) {
        if (c == ' ')
            continue;
        if (static_cast<unsigned char>(c) > 127)
            break;
        if (c == ',' && !virgola) {
            *p++ = '.';
            virgola = true;
        } else {
            *p++ = c;
        }
    }
    const char* inizio = s;
    if (inizio != p && *inizio == '+')
        ++inizio;
    double valore = 0;
    const auto letto = std::from_chars(inizio, p, valore);
    if (letto.ec != std::errc() || !std::isfinite(valore))
        return 0;
    return valore;
}

} // namespace

int codiceRecord(const RecordPagina& record) {
    static constexpr int codici[] = {codiceTestaPagina,    codiceFont,         codiceDimensione,
                                     codiceGrassetto,      codiceSottolineato, codiceTesto,
                                     codiceSinistra,       codiceDestra,       codiceCentro,
                                     codiceNumero,         codiceRiquadro,     codiceLineaOrizzontale,
                                     codiceLineaVerticale, codiceImmagine};
    static_assert(std::size(codici) == std::variant_size_v<RecordPagina>);
    return codici[record.index()];
}

bool disegna(const RecordPagina& record) {
    return codiceRecord(record) >= primoCodiceDisegno;
}

void RigheRecord::cresci(qsizetype n) {
    // Room for this and for the usual lines after it, so that a page grows in few steps.
    constexpr qsizetype passo = 16 * 1024;
    byte_.resize(std::max(2 * byte_.size(), usati_ + n + passo));
}

void aggiungiRecord(RigheRecord& righe, const RecordPagina& record) {
    Riga riga(righe, codiceRecord(record));
    std::visit(Visitatore{
                   [&](const TestaPagina& r) {
                       riga.numero(r.unitaRiga).numero(r.unitaColonna).testo(r.font).numero(r.dimensione);
                       riga.flag(r.grassetto).flag(r.sottolineato).flag(r.corsivo);
                   },
                   [&](const RecordFont& r) { riga.testo(r.nome); },
                   [&](const RecordDimensione& r) { riga.numero(r.dimensione); },
                   [&](const RecordGrassetto& r) { riga.flag(r.attivo); },
                   [&](const RecordSottolineato& r) { riga.flag(r.attivo); },
                   [&](const RecordTesto& r) {
                       riga.numero(r.riga).numero(r.colonna).numero(r.larghezza).numero(r.dimensione);
                       riga.intero(r.allineamento).testo(r.stile).testo(r.testo);
                   },
                   [&](const RecordSinistra& r) {
                       riga.numero(r.riga).numero(r.colonna).numero(r.larghezza).testo(r.testo);
                   },
                   [&](const RecordDestra& r) {
                       riga.numero(r.riga).numero(r.colonna).numero(r.spostamento).testo(r.testo);
                   },
                   [&](const RecordCentro& r) {
                       riga.numero(r.riga).numero(r.colonna).numero(r.larghezza).testo(r.testo);
                   },
                   [&](const RecordNumero& r) { riga.numero(r.riga).numero(r.colonna).testo(r.testo); },
                   [&](const RecordRiquadro& r) {
                       riga.numero(r.riga1).numero(r.colonna1).numero(r.riga2).numero(r.colonna2);
                       riga.numero(r.spessore).intero(r.ombra);
                   },
                   [&](const RecordLineaOrizzontale& r) {
                       riga.numero(r.riga).numero(r.colonna1).numero(r.colonna2).numero(r.spessore);
                   },
                   [&](const RecordLineaVerticale& r) {
                       riga.numero(r.colonna).numero(r.riga1).numero(r.riga2).numero(r.spessore);
                   },
                   [&](const RecordImmagine& r) {
                       riga.numero(r.alto).numero(r.sinistra).numero(r.larghezza).numero(r.altezza);
                       riga.testo(r.file);
                   },
               },
               record);
    riga.fine();
}

namespace {

template <class Testo>
void recordTesto(RigheRecord& righe, int codice, float riga, float colonna, float terzo, Testo testo) {
    Q_ASSERT(codice == codiceSinistra || codice == codiceDestra || codice == codiceCentro);
    Riga r(righe, codice);
    r.numero(riga).numero(colonna).numero(terzo).testo(testo);
    r.fine();
}

} // namespace

void aggiungiRecordTesto(RigheRecord& righe, int codice, float riga, float colonna, float terzo,
                         QByteArrayView testo) {
    recordTesto(righe, codice, riga, colonna, terzo, testo);
}

void aggiungiRecordTesto(RigheRecord& righe, int codice, float riga, float colonna, float terzo,
                         QStringView testo) {
    recordTesto(righe, codice, riga, colonna, terzo, testo);
}

QByteArray scriviRecord(const RecordPagina& record) {
    RigheRecord riga;
    aggiungiRecord(riga, record);
    return riga.righe().toByteArray();
}

namespace {

std::optional<RecordPagina> recordDeiCampi(const Campi& c);

} // namespace

std::optional<RecordPagina> leggiRecord(QByteArrayView riga) {
    while (riga.endsWith('\n') || riga.endsWith('\r'))
        riga.chop(1);
    const Campi c(riga);
    std::optional<RecordPagina> record = recordDeiCampi(c);
    if (c.fuoriIntervallo())
        return std::nullopt; // a damaged record is refused
    return record;
}

namespace {

std::optional<RecordPagina> recordDeiCampi(const Campi& c) {
    // A line whose first field holds no number is not a record (rather than a page start of zeros).
    const QByteArrayView codice = senzaSpaziAiLati(c.campo(1));
    if (codice.isEmpty() || !((codice.front() >= '0' && codice.front() <= '9') || codice.front() == '-'))
        return std::nullopt;
    switch (c.intero(1)) {
    case codiceTestaPagina:
        return TestaPagina{c.numero(2), c.numero(3), c.testo(4), c.numero(5),
                           c.flag(6),   c.flag(7),   c.flag(8)};
    case codiceFont:
        return RecordFont{c.testo(2)};
    case codiceDimensione:
        return RecordDimensione{c.numero(2)};
    case codiceGrassetto:
        return RecordGrassetto{c.flag(2)};
    case codiceSottolineato:
        return RecordSottolineato{c.flag(2)};
    case codiceTesto:
        return RecordTesto{c.numero(2), c.numero(3),          c.numero(4), c.numero(5),
                           c.intero(6), c.testo(7).trimmed(), c.testo(8)};
    case codiceSinistra:
        return RecordSinistra{c.numero(2), c.numero(3), c.numero(4), c.testo(5)};
    case codiceDestra:
        return RecordDestra{c.numero(2), c.numero(3), c.numero(4), c.testo(5)};
    case codiceCentro:
        return RecordCentro{c.numero(2), c.numero(3), c.numero(4), c.testo(5)};
    case codiceNumero:
        return RecordNumero{c.numero(2), c.numero(3), c.testo(4)};
    case codiceRiquadro:
        return RecordRiquadro{c.numero(2), c.numero(3), c.numero(4), c.numero(5), c.numero(6), c.intero(7)};
    case codiceLineaOrizzontale:
        return RecordLineaOrizzontale{c.numero(2), c.numero(3), c.numero(4), c.numero(5)};
    case codiceLineaVerticale:
        return RecordLineaVerticale{c.numero(2), c.numero(3), c.numero(4), c.numero(5)};
    case codiceImmagine:
        return RecordImmagine{c.numero(2), c.numero(3), c.numero(4), c.numero(5), c.testo(6)};
    default:
        return std::nullopt;
    }
}

} // namespace

double leggiNumeroCampo(QByteArrayView campo) {
    if (const auto scritto = decimaleScritto(campo))
        return *scritto;
    return numeroQualsiasi(campo);
}

double leggiNumeroCampo(QStringView campo) {
    // Only ASCII takes part in a number: the text up to its first other character, as bytes.
    qsizetype ascii = 0;
    while (ascii < campo.size() && campo[ascii].unicode() <= 127)
        ++ascii;
    QByteArray byte(ascii, Qt::Uninitialized);
    for (qsizetype i = 0; i < ascii; ++i)
        byte[i] = static_cast<char>(campo[i].unicode());
    return leggiNumeroCampo(QByteArrayView(byte));
}

QString testoNumeroRaggruppato(const QString& testo) {
    QString t = testo.trimmed();
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    if (virgola >= 0)
        t[virgola] = QLatin1Char('.');
    if (t.isEmpty() || leggiNumeroCampo(QStringView(t)) == 0)
        return {};
    const QStringView resto = t;
    const qsizetype segno = resto.startsWith(QLatin1Char('-')) || resto.startsWith(QLatin1Char('+')) ? 1 : 0;
    const qsizetype punto = resto.indexOf(QLatin1Char('.'), segno);
    const QStringView intera = resto.sliced(segno, (punto < 0 ? resto.size() : punto) - segno);
    const QStringView decimale = punto < 0 ? QStringView() : resto.sliced(punto);

    // The integer digits from the left: the incomplete group first, then a blank before each group of
    // three.
    constexpr qsizetype gruppo = 3;
    QString risultato;
    risultato.reserve(resto.size() + intera.size() / gruppo);
    risultato.append(resto.first(segno));
    const qsizetype primo = intera.size() % gruppo;
    risultato.append(intera.first(primo));
    for (qsizetype i = primo; i < intera.size(); i += gruppo)
        risultato.append(QLatin1Char(' ')).append(intera.sliced(i, gruppo));
    risultato.append(decimale);
    return risultato;
}

} // namespace lvx::stampa
