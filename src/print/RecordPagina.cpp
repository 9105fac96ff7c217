#include "print/RecordPagina.h"

#include "input/Numeri.h"
#include "base/Windows1252.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>

namespace lvx::stampa {

namespace {

constexpr QChar tab = QLatin1Char('\t');
constexpr QChar esc = QChar(27);

// A reader splits a line into at most this many fields; the last holds the rest of the line.
constexpr qsizetype campiMassimi = 11;

template <class... F> struct Visitatore : F... { using F::operator()...; };

// Record lines are built field by field, directly in the code page of the file.
class Riga {
public:
    explicit Riga(int codice) {
        riga_.reserve(96);
        intero(codice);
    }

    // A single-precision value in plain decimal notation, a blank before it when not negative and one
    // after it: the shortest decimal form that reads back as the same single.
    Riga& numero(float valore) {
        if (!std::isfinite(valore))
            valore = 0;
        char cifre[32];
        const auto scritto = std::to_chars(cifre, cifre + sizeof cifre, valore + 0.0f);
        double breve = 0;
        std::from_chars(cifre, scritto.ptr, breve);
        return campo(Str(breve).toLatin1()).spazio();
    }
    Riga& intero(int valore) { return campo(Str(valore).toLatin1()).spazio(); }
    Riga& flag(bool valore) { return intero(valore ? -1 : 0); }
    Riga& testo(const QString& valore) {
        QByteArray t = windows1252::codifica(valore);
        for (char& c : t) {
            if (c == '\t')
                c = 27; // ESC
            else if (c == '\r' || c == '\n')
                c = ' ';
        }
        return campo(t);
    }

    QByteArray byte() && { return std::move(riga_.append("\r\n")); }

private:
    Riga& campo(const QByteArray& valore) {
        if (campi_++ > 0)
            riga_ += '\t';
        riga_ += valore;
        return *this;
    }
    Riga& spazio() {
        riga_ += ' ';
        return *this;
    }
    QByteArray riga_;
    int campi_ = 0;
};

// The fields of a line read back; a missing field reads as empty.
class Campi {
public:
    explicit Campi(const QString& riga) {
        campi_ = riga.split(tab);
        if (campi_.size() > campiMassimi) {
            const QStringList resto = campi_.mid(campiMassimi - 1);
            campi_ = campi_.mid(0, campiMassimi - 1);
            campi_.append(resto.join(tab));
        }
    }
    // Fields are numbered from 1, as the record tables number them.
    QString campo(int n) const { return campi_.value(n - 1); }
    float numero(int n) const { return static_cast<float>(leggiNumeroCampo(campo(n))); }
    int intero(int n) const { return static_cast<int>(std::lround(leggiNumeroCampo(campo(n)))); }
    bool flag(int n) const { return leggiNumeroCampo(campo(n)) != 0; }
    QString testo(int n) const {
        QString t = campo(n);
        t.replace(esc, tab);
        return t;
    }

private:
    QStringList campi_;
};

} // namespace

int codiceRecord(const RecordPagina& record) {
    static constexpr int codici[] = {0, 10, 11, 12, 13, 20, 21, 22, 23, 24, 30, 31, 32, 90};
    static_assert(std::size(codici) == std::variant_size_v<RecordPagina>);
    return codici[record.index()];
}

bool disegna(const RecordPagina& record) {
    return codiceRecord(record) >= 20;
}

QByteArray scriviRecord(const RecordPagina& record) {
    Riga riga(codiceRecord(record));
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
    return std::move(riga).byte();
}

std::optional<RecordPagina> leggiRecord(QByteArrayView riga) {
    while (riga.endsWith('\n') || riga.endsWith('\r'))
        riga.chop(1);
    const Campi c(windows1252::decodifica(riga.toByteArray()));
    // A line whose first field holds no number is not a record (rather than a page start of zeros).
    const QString codice = c.campo(1).trimmed();
    if (codice.isEmpty() || !(codice.front().isDigit() || codice.front() == QLatin1Char('-')))
        return std::nullopt;
    switch (c.intero(1)) {
    case 0:
        return TestaPagina{c.numero(2), c.numero(3), c.testo(4), c.numero(5),
                           c.flag(6),   c.flag(7),   c.flag(8)};
    case 10:
        return RecordFont{c.testo(2)};
    case 11:
        return RecordDimensione{c.numero(2)};
    case 12:
        return RecordGrassetto{c.flag(2)};
    case 13:
        return RecordSottolineato{c.flag(2)};
    case 20:
        return RecordTesto{c.numero(2), c.numero(3),          c.numero(4), c.numero(5),
                           c.intero(6), c.testo(7).trimmed(), c.testo(8)};
    case 21:
        return RecordSinistra{c.numero(2), c.numero(3), c.numero(4), c.testo(5)};
    case 22:
        return RecordDestra{c.numero(2), c.numero(3), c.numero(4), c.testo(5)};
    case 23:
        return RecordCentro{c.numero(2), c.numero(3), c.numero(4), c.testo(5)};
    case 24:
        return RecordNumero{c.numero(2), c.numero(3), c.testo(4)};
    case 30:
        return RecordRiquadro{c.numero(2), c.numero(3), c.numero(4), c.numero(5), c.numero(6), c.intero(7)};
    case 31:
        return RecordLineaOrizzontale{c.numero(2), c.numero(3), c.numero(4), c.numero(5)};
    case 32:
        return RecordLineaVerticale{c.numero(2), c.numero(3), c.numero(4), c.numero(5)};
    case 90:
        return RecordImmagine{c.numero(2), c.numero(3), c.numero(4), c.numero(5), c.testo(6)};
    default:
        return std::nullopt;
    }
}

double leggiNumeroCampo(QStringView campo) {
    std::string s;
    s.reserve(campo.size());
    bool virgola = false;
    for (const QChar c : campo) {
        if (c == QLatin1Char(' '))
            continue;
        if (c.unicode() > 127)
            break;
        char a = static_cast<char>(c.unicode());
        if (a == ',' && !virgola) {
            a = '.';
            virgola = true;
        }
        s.push_back(a);
    }
    const char* inizio = s.data();
    const char* fine = s.data() + s.size();
    if (inizio != fine && *inizio == '+')
        ++inizio;
    double valore = 0;
    const auto letto = std::from_chars(inizio, fine, valore);
    if (letto.ec != std::errc() || !std::isfinite(valore))
        return 0;
    return valore;
}

QString testoNumeroRaggruppato(const QString& testo) {
    QString t = testo.trimmed();
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    if (virgola >= 0)
        t[virgola] = QLatin1Char('.');
    if (t.isEmpty() || leggiNumeroCampo(t) == 0)
        return {};
    QString segno;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        segno = t.left(1);
        t.remove(0, 1);
    }
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString intera = punto < 0 ? t : t.left(punto);
    const QString decimale = punto < 0 ? QString() : t.mid(punto);
    QString gruppi;
    qsizetype fine = intera.size();
    for (; fine >= 3; fine -= 3)
        gruppi.prepend(QLatin1Char(' ') + intera.mid(fine - 3, 3));
    return segno + intera.left(fine) + gruppi + decimale;
}

} // namespace lvx::stampa
