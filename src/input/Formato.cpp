// Formatting and rounding with the legacy number patterns (see Numeri.h for the pattern language).

#include "input/Decimale.h"
#include "input/Numeri.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace lvx {

namespace {

struct Elemento {
    enum Tipo { Obbligatoria, Facoltativa, Testo };
    Tipo tipo;
    QString testo; // for Testo only
    bool cifra() const { return tipo != Testo; }
};

// One section of a pattern, split at its decimal point.
struct Sezione {
    std::vector<Elemento> intera;
    std::vector<Elemento> decimale;
    bool punto = false;
    bool raggruppa = false;
    int divisioniMille = 0;
    bool percento = false;
    bool vuota = true;

    int decimali() const {
        return static_cast<int>(
            std::count_if(decimale.begin(), decimale.end(), [](const Elemento& e) { return e.cifra(); }));
    }
    // The power of ten the value is multiplied by before it is written.
    int potenza() const { return (percento ? 2 : 0) - 3 * divisioniMille; }
};

// The named patterns of the legacy formatter that make sense for this program.
QString modelloPerNome(QStringView modello) {
    struct Nome {
        const char* nome;
        const char* modello;
    };
    static constexpr std::array<Nome, 4> nomi{
        {{"General Number", ""}, {"Fixed", "0.00"}, {"Standard", "#,##0.00"}, {"Percent", "0.00%"}}};
    for (const Nome& n : nomi)
        if (modello.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            return QLatin1String(n.modello);
    return modello.toString();
}

// Splits the pattern at the ";" that are not quoted or escaped.
QStringList testiSezioni(const QString& modello) {
    QStringList sezioni(1);
    bool traVirgolette = false;
    for (qsizetype i = 0; i < modello.size(); ++i) {
        const QChar c = modello[i];
        if (c == QLatin1Char(';') && !traVirgolette) {
            sezioni.append(QString());
            continue;
        }
        sezioni.last() += c;
        if (c == QLatin1Char('"'))
            traVirgolette = !traVirgolette;
        else if (c == QLatin1Char('\\') && !traVirgolette && i + 1 < modello.size())
            sezioni.last() += modello[++i];
    }
    return sezioni;
}

class LettoreSezione {
public:
    Sezione leggi(const QString& testo) {
        s_.vuota = testo.isEmpty();
        for (qsizetype i = 0; i < testo.size(); ++i) {
            const QChar c = testo[i];
            if (c == QLatin1Char('"')) {
                const qsizetype chiusa = testo.indexOf(QLatin1Char('"'), i + 1);
                const qsizetype fine = chiusa < 0 ? testo.size() : chiusa;
                letterale(testo.mid(i + 1, fine - i - 1));
                i = fine;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 < testo.size())
                    letterale(QString(testo[++i]));
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                cifra(c == QLatin1Char('0') ? Elemento::Obbligatoria : Elemento::Facoltativa);
            } else if (c == QLatin1Char('.') && !s_.punto) {
                fineParteIntera();
                s_.punto = true;
            } else if (c == QLatin1Char(',')) {
                if (!s_.punto)
                    ++virgoleInAttesa_;
            } else {
                if (c == QLatin1Char('%'))
                    s_.percento = true;
                letterale(QString(c));
            }
        }
        if (!s_.punto)
            fineParteIntera();
        return s_;
    }

private:
    std::vector<Elemento>& parte() { return s_.punto ? s_.decimale : s_.intera; }

    void letterale(const QString& t) { parte().push_back({Elemento::Testo, t}); }

    void cifra(Elemento::Tipo tipo) {
        if (!s_.punto) {
            // A comma between integer digits asks for thousands grouping.
            if (virgoleInAttesa_ > 0 && cifraVista_)
                s_.raggruppa = true;
            virgoleInAttesa_ = 0;
            cifraVista_ = true;
        }
        parte().push_back({tipo, {}});
    }

    // Commas after the last integer digit divide the value by 1000 each.
    void fineParteIntera() {
        if (cifraVista_)
            s_.divisioniMille += virgoleInAttesa_;
        virgoleInAttesa_ = 0;
    }

    Sezione s_;
    int virgoleInAttesa_ = 0;
    bool cifraVista_ = false;
};

std::vector<Sezione> sezioniDi(const QString& modello) {
    std::vector<Sezione> sezioni;
    for (const QString& testo : testiSezioni(modello))
        sezioni.push_back(LettoreSezione().leggi(testo));
    return sezioni;
}

// A pattern read: the general format (an empty pattern, or a name that stands for it) or its sections.
struct ModelloLetto {
    QString testo; // as the caller wrote it
    bool generale = false;
    std::vector<Sezione> sezioni;
};

// The patterns last used, read once: a report formats thousands of numbers with the same few
// patterns. Each thread keeps its own. The reference is valid until the next call.
const ModelloLetto& modelloLetto(QStringView modello) {
    constexpr size_t modelliTenuti = 16;
    thread_local std::vector<ModelloLetto> letti;
    for (const ModelloLetto& m : letti)
        if (m.testo == modello)
            return m;
    if (letti.size() == modelliTenuti)
        letti.erase(letti.begin());
    const QString m = modelloPerNome(modello);
    letti.push_back({modello.toString(), m.isEmpty(), m.isEmpty() ? std::vector<Sezione>() : sezioniDi(m)});
    return letti.back();
}

struct Scelta {
    const Sezione* sezione;
    bool meno; // write "-" in front
};

// Which section writes the value: the negative section (without "-") or the zero section when the
// pattern has them and they are not empty, else the first.
Scelta scegli(const std::vector<Sezione>& sezioni, double valore) {
    if (valore < 0 && sezioni.size() >= 2 && !sezioni[1].vuota)
        return {&sezioni[1], false};
    if (valore == 0 && sezioni.size() >= 3 && !sezioni[2].vuota)
        return {&sezioni[2], false};
    return {&sezioni[0], valore < 0};
}

// The integer part, appended to t: digits fill the placeholders from the right, one each; the leftmost
// placeholder takes every digit left over. "0" placeholders write a zero where the value has no digit.
void scriviIntera(QString& t, const Sezione& s, const Decimale& d) {
    const auto cifra = [](const Elemento& e) { return e.cifra(); };
    const std::vector<Elemento>* elementi = &s.intera;
    std::vector<Elemento> conSegnaposto;
    if (std::none_of(elementi->begin(), elementi->end(), cifra)) {
        conSegnaposto = s.intera; // no integer placeholder: digits before the point
        conSegnaposto.push_back({Elemento::Facoltativa, {}});
        elementi = &conSegnaposto;
    }
    const auto primaCifra = std::find_if(elementi->begin(), elementi->end(), cifra);
    const auto primoZero = std::find_if(elementi->begin(), elementi->end(),
                                        [](const Elemento& e) { return e.tipo == Elemento::Obbligatoria; });
    const auto minime = static_cast<size_t>(std::count_if(primoZero, elementi->end(), cifra));

    std::string cifre = d.parteIntera();
    if (cifre.size() < minime)
        cifre.insert(0, minime - cifre.size(), '0');

    // Which digits (counted from the right, from primo up to before fino) each placeholder writes,
    // found from the right; then everything is written from the left.
    struct Cifre {
        size_t primo = 0, fino = 0;
    };
    QVarLengthArray<Cifre, 32> perElemento(static_cast<qsizetype>(elementi->size()));
    size_t k = 0; // integer digits placed so far, counted from the right
    for (auto i = static_cast<std::ptrdiff_t>(elementi->size()) - 1; i >= 0; --i) {
        if (!(*elementi)[static_cast<size_t>(i)].cifra())
            continue;
        const bool ultimo = elementi->begin() + i == primaCifra;
        const size_t fino = ultimo ? cifre.size() : std::min(k + 1, cifre.size());
        perElemento[i] = {k, std::max(k, fino)};
        k = std::max(k, fino);
    }
    for (qsizetype i = 0; i < perElemento.size(); ++i) {
        const Elemento& e = (*elementi)[static_cast<size_t>(i)];
        if (!e.cifra()) {
            t += e.testo;
            continue;
        }
        // Each digit with the thousands separator after it when one falls there.
        for (size_t j = perElemento[i].fino; j-- > perElemento[i].primo;) {
            t += QLatin1Char(cifre[cifre.size() - 1 - j]);
            if (s.raggruppa && j > 0 && j % 3 == 0)
                t += QLatin1Char('.');
        }
    }
}

// The decimal part, appended to t: every "0" placeholder writes its digit; "#" placeholders drop
// trailing zeros.
void scriviDecimale(QString& t, const Sezione& s, const Decimale& d) {
    const std::string cifre = d.parteDecimale(s.decimali());
    size_t mostrate = cifre.find_last_not_of('0') + 1; // npos + 1 == 0: no significant decimal
    size_t j = 0;
    for (const Elemento& e : s.decimale) {
        if (!e.cifra())
            continue;
        ++j;
        if (e.tipo == Elemento::Obbligatoria)
            mostrate = std::max(mostrate, j);
    }
    j = 0;
    for (const Elemento& e : s.decimale) {
        if (!e.cifra())
            t += e.testo;
        else if (j++ < mostrate)
            t += QLatin1Char(cifre[j - 1]);
    }
}

Decimale arrotondatoPer(const Sezione& s, double valore) {
    return Decimale::da(std::fabs(valore))
        .scalato(s.potenza())
        .arrotondato(s.decimali(), Arrotondamento::MetaLontanoDaZero);
}

constexpr std::array<double, 10> potenzeDieci{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The rounding of arrotondatoPer without its decimal form, where the double arithmetic cannot decide
// otherwise: the value scaled to whole units is far enough from a half (more than its own error and the
// 15-digit form's) and small enough for the units to be exact. The rounded value in whole units of the
// pattern's last decimal. Nothing: the caller takes the decimal form (halves, large values, percentages
// and thousands).
std::optional<double> unitaRapide(const Sezione& s, double assoluto) {
    const int decimali = s.decimali();
    if (s.potenza() != 0 || decimali >= static_cast<int>(potenzeDieci.size()))
        return std::nullopt;
    const double unita = assoluto * potenzeDieci[static_cast<size_t>(decimali)];
    constexpr double unitaMassime = 1e9;
    constexpr double margine = 1e-5;
    if (!(unita < unitaMassime))
        return std::nullopt;
    const double intere = std::floor(unita);
    const double resto = unita - intere;
    if (std::fabs(resto - 0.5) <= margine)
        return std::nullopt;
    return resto > 0.5 ? intere + 1 : intere;
}

// The units divided by the exact power of ten give the double nearest to the rounded decimal, as the
// decimal form's value does.
std::optional<double> arrotondatoRapido(const Sezione& s, double assoluto) {
    const auto unita = unitaRapide(s, assoluto);
    if (!unita)
        return std::nullopt;
    return *unita / potenzeDieci[static_cast<size_t>(s.decimali())];
}

// The decimal form of a rounded value from its whole units: what arrotondatoPer gives for it, without
// the 15-digit conversion (the formatter writes thousands of figures per document).
Decimale decimaleDaUnita(double unita, int decimali) {
    Decimale d;
    if (unita == 0)
        return d;
    d.cifre = std::to_string(static_cast<long long>(unita));
    d.intere = static_cast<int>(d.cifre.size()) - decimali;
    d.cifre.erase(d.cifre.find_last_not_of('0') + 1);
    return d;
}

} // namespace

QString formatta(double valore, QStringView modello) {
    if (!std::isfinite(valore))
        return {};
    const ModelloLetto& m = modelloLetto(modello);
    if (m.generale)
        return numeroInTesto(valore);
    const Scelta scelta = scegli(m.sezioni, valore);
    const Sezione& s = *scelta.sezione;
    const auto unita = unitaRapide(s, std::fabs(valore));
    const Decimale d = unita ? decimaleDaUnita(*unita, s.decimali()) : arrotondatoPer(s, valore);
    // One string, made long enough for the usual number at once.
    constexpr qsizetype spazioUsuale = 32;
    QString t;
    t.reserve(spazioUsuale);
    if (scelta.meno)
        t += QLatin1Char('-');
    scriviIntera(t, s, d);
    if (s.punto)
        t += QLatin1Char(',');
    scriviDecimale(t, s, d);
    return t;
}

std::optional<QString> erroreModelloArrotondamento(QStringView modello) {
    constexpr int decimaliMassimi = 10;
    const QString m = modelloPerNome(modello);
    if (m.trimmed().isEmpty())
        return QStringLiteral("Il formato è vuoto: indicare le cifre, ad esempio \"#######0.00\".");
    const std::vector<Sezione> sezioni = sezioniDi(m);
    if (sezioni.size() > 1)
        return QStringLiteral("Il formato non può avere più sezioni separate da \";\".");
    const Sezione& s = sezioni.front();
    for (const auto* parte : {&s.intera, &s.decimale})
        for (const Elemento& e : *parte)
            if (!e.cifra())
                return e.testo == QLatin1String("%")
                           ? QStringLiteral("Il formato non può contenere \"%\": moltiplicherebbe il valore per cento.")
                           : QStringLiteral("Il formato contiene \"%1\": sono ammessi solo 0, #, il punto e la virgola.")
                                 .arg(e.testo);
    if (std::none_of(s.intera.begin(), s.intera.end(), [](const Elemento& e) { return e.cifra(); }) &&
        s.decimale.empty())
        return QStringLiteral("Il formato non ha cifre: usare 0 o #.");
    if (s.divisioniMille > 0)
        return QStringLiteral("Una virgola subito prima del punto divide il valore per mille: toglierla.");
    if (s.decimali() > decimaliMassimi)
        return QStringLiteral("Il formato può avere al massimo %1 decimali.").arg(decimaliMassimi);
    return std::nullopt;
}

double arrotondaConModello(double valore, QStringView modello) {
    if (!std::isfinite(valore))
        return valore;
    const ModelloLetto& m = modelloLetto(modello);
    if (m.generale)
        return Decimale::da(valore).valore() + 0.0;
    const Scelta scelta = scegli(m.sezioni, valore);
    if (valore == 0)
        return 0.0;
    const Sezione& s = *scelta.sezione;
    if (const auto rapido = arrotondatoRapido(s, std::fabs(valore)))
        return (valore < 0 ? -*rapido : *rapido) + 0.0;
    const double assoluto = arrotondatoPer(s, valore).scalato(-s.potenza()).valore();
    return (valore < 0 ? -assoluto : assoluto) + 0.0;
}

int decimaliModello(QStringView modello) {
    constexpr int decimaliMassimi = 10;
    const ModelloLetto& m = modelloLetto(modello);
    if (m.generale || m.sezioni.empty())
        return decimaliMassimi;
    return std::min(m.sezioni.front().decimali(), decimaliMassimi);
}

SommaEsatta::SommaEsatta(QStringView modello)
    : decimali_(decimaliModello(modello)), scala_(std::pow(10.0, decimali_)) {}

void SommaEsatta::aggiungi(double importo) {
    // An amount rounded to the pattern is within a hair of a whole number of units: the nearest one.
    unita_ += std::llround(importo * scala_);
}

SommaEsatta& SommaEsatta::operator+=(const SommaEsatta& altra) {
    if (altra.decimali_ == decimali_)
        unita_ += altra.unita_;
    else
        aggiungi(altra.valore());
    return *this;
}

double SommaEsatta::valore() const {
    // Both exact in a double and the division correctly rounded: the double nearest to the exact decimal
    // total, the same one rounding that total with the pattern gives.
    return static_cast<double>(unita_) / scala_ + 0.0;
}

} // namespace lvx
