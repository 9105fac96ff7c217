/*
 * Turns a layout section of the settings file into a checked LayoutTabella. layoutPerStampa picks
 * the file that has the section, and leggiLayoutTabella reads Ncol, Align and Posiz first, then
 * the counted Titoli, Finco and Fincv entries. Each entry is a fixed-column field, taken apart
 * with numeroIniziale and Lettore::indice. Lettore keeps the first refusal, so every step can stop
 * with l.errore(), and confini later scales the widths read here onto the page.
 */
#include "print/LayoutTabella.h"

#include "base/FileIni.h"

#include <optional>

namespace lvx {

Risultato<LayoutTabella> layoutPerStampa(const FileIni& ini, const QString& sezione) {
    if (ini.haSezione(sezione))
        return leggiLayoutTabella(ini, sezione);
    // The defaults are a Qt resource built into the program, so they can be read even when the
    // user's file lacks the section.
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    if (predefinito.haSezione(sezione))
        return leggiLayoutTabella(predefinito, sezione);
    // Neither file has the section: reading the user's file again gives the error that names the
    // user's file path rather than the resource's.
    return leggiLayoutTabella(ini, sezione); // reports the missing section
}

double numeroIniziale(const QString& campo) {
    // Leading blanks are skipped, then the number runs from an optional sign through digits with
    // at most one point: "  1.5cm" reads "1.5" and "-2.3.4" reads "-2.3", while "x" or a lone "-"
    // fail the conversion and give 0.
    qsizetype i = 0;
    while (i < campo.size() && campo[i] == QLatin1Char(' '))
        ++i;
    const qsizetype inizio = i;
    if (i < campo.size() && (campo[i] == QLatin1Char('-') || campo[i] == QLatin1Char('+')))
        ++i;
    bool punto = false;
    while (i < campo.size() && (campo[i].isDigit() || (campo[i] == QLatin1Char('.') && !punto))) {
        punto = punto || campo[i] == QLatin1Char('.');
        ++i;
    }
    bool ok = false;
    const double v = campo.mid(inizio, i - inizio).toDouble(&ok); // "." as decimal point, whatever the locale
    return ok ? v : 0.0;
}

QList<double> LayoutTabella::confini(double sinistra, double destra) const {
    // Running sums of the relative widths, then scaled: widths {1, 3} between 10 and 50 give sums
    // {0, 1, 4} and boundaries {10, 20, 50}. When every width is 0, every boundary falls on
    // sinistra.
    QList<double> b{0.0};
    for (int w : larghezze)
        b << b.last() + w;
    const double totale = b.last();
    for (double& x : b)
        x = sinistra + (totale > 0 ? x / totale : 0.0) * (destra - sinistra);
    return b;
}

namespace {

// Reads the keys of one layout section. A key that is missing or invalid refuses the layout: the reading
// gives nothing and errore() names the section and the key, for the caller to return.
class Lettore {
public:
    Lettore(const SezioneIni& valori, const QString& sezione) : valori_(valori), sezione_(sezione) {}

    const Errore& errore() const { return errore_; }

    // Returns the stored error, so a caller can write return l.rifiuta(...) and hand it straight
    // to the Risultato.
    const Errore& rifiuta(const QString& chiave, const QString& motivo) {
        errore_ = Errore{
            Errore::ErroreGenerico,
            QStringLiteral("Impostazione di stampa non valida: sezione [%1] del file delle impostazioni, "
                           "chiave \"%2\": %3.")
                .arg(sezione_, chiave, motivo)};
        return errore_;
    }

    // A missing key is recorded as an error, and the empty optional is still returned. Callers
    // chain the next read only on a value, so the first failure is the one reported.
    std::optional<QString> testo(const QString& chiave) {
        const auto v = valori_.valore(chiave);
        if (!v)
            rifiuta(chiave, QStringLiteral("manca"));
        return v;
    }

    std::optional<int> intero(const QString& chiave, int minimo) {
        const auto v = testo(chiave);
        if (!v)
            return std::nullopt;
        bool ok = false;
        const int n = v->trimmed().toInt(&ok);
        // Ncol needs at least 1; the entry counts Ntit, Finco and Fincv need at least 0.
        if (!ok || n < minimo) {
            rifiuta(chiave, QStringLiteral("deve essere un numero intero non minore di %1").arg(minimo));
            return std::nullopt;
        }
        return n;
    }

    // Boundary index of a positional field, 0..colonne.
    std::optional<int> indice(const QString& chiave, const QString& valore, int da, int a, int colonne) {
        // da and a are 1-based inclusive columns, so 7 and 8 take characters 6 and 7 (0-based).
        // The value is truncated: " 2.7" gives 2, and a blank field gives 0.
        const int i = static_cast<int>(numeroIniziale(valore.mid(da - 1, a - da + 1)));
        if (i < 0 || i > colonne) {
            rifiuta(
                chiave,
                QStringLiteral("l'indice di colonna %1 è fuori dall'intervallo 0-%2").arg(i).arg(colonne));
            return std::nullopt;
        }
        return i;
    }

private:
    const SezioneIni& valori_;
    QString sezione_;
    Errore errore_;
};

QString chiaveNumerata(const char* parola, int i) {
    // The number is padded to two digits: 1 gives "Titoli01". The width is only a minimum, so 100
    // gives "Titoli100".
    return QString::fromLatin1(parola) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

} // namespace

Risultato<LayoutTabella> leggiLayoutTabella(const FileIni& ini, const QString& sezione) {
    // The section is read once; its keys are then looked up in what was read.
    const SezioneIni valori = ini.leggiSezione(sezione);
    if (!valori.esiste())
        return Errore{
            Errore::ErroreGenerico,
            QStringLiteral("Impostazione di stampa mancante: il file delle impostazioni %1 non ha la "
                           "sezione [%2].")
                .arg(ini.percorso(), sezione)};
    Lettore l(valori, sezione);
    LayoutTabella t;
    t.sezione = sezione;
    // Titolo is optional: a missing key gives an empty title, not a refusal.
    t.titolo = valori.valore(QStringLiteral("Titolo")).value_or(QString());

    const auto n = l.intero(QStringLiteral("Ncol"), 1);
    // Each read runs only when the one before succeeded. posiz therefore has a value only when
    // Ncol is valid and Align and Posiz are both present, which makes the dereferences of n and
    // align below valid.
    const auto align = n ? l.testo(QStringLiteral("Align")) : std::nullopt;
    const auto posiz = align ? l.testo(QStringLiteral("Posiz")) : std::nullopt;
    if (!posiz)
        return l.errore();
    // Characters beyond the column count are ignored.
    if (align->size() < *n)
        return l.rifiuta(QStringLiteral("Align"),
                         QStringLiteral("servono %1 cifre, una per colonna").arg(*n));
    if (posiz->size() < 2 * *n)
        return l.rifiuta(QStringLiteral("Posiz"),
                         QStringLiteral("servono %1 cifre, due per colonna").arg(2 * *n));
    int totale = 0;
    for (int i = 0; i < *n; ++i) {
        const QChar a = align->at(i);
        if (a < QLatin1Char('0') || a > QLatin1Char('2'))
            return l.rifiuta(
                QStringLiteral("Align"),
                QStringLiteral("l'allineamento della colonna %1 deve essere 0, 1 o 2").arg(i + 1));
        bool ok = false;
        // Posiz holds two characters per column: Ncol 3 with "102030" gives widths 10, 20 and 30.
        const int w = posiz->mid(2 * i, 2).toInt(&ok);
        if (!ok || w < 0)
            return l.rifiuta(QStringLiteral("Posiz"),
                             QStringLiteral("la larghezza della colonna %1 non è un numero").arg(i + 1));
        t.allineamenti << a.digitValue();
        t.larghezze << w;
        totale += w;
    }
    // A positive total keeps confini from dividing by zero for any layout read here.
    if (totale <= 0)
        return l.rifiuta(QStringLiteral("Posiz"), QStringLiteral("le colonne non hanno larghezza"));

    const auto ntit = l.intero(QStringLiteral("Ntit"), 0);
    if (!ntit)
        return l.errore();
    for (int i = 1; i <= *ntit; ++i) {
        const QString chiave = chiaveNumerata("Titoli", i);
        const auto v = l.testo(chiave);
        // Fields sit at fixed 0-based positions. "  1.5  0 3 Totale" gives row 1.5 from the first
        // five characters, first boundary 0 from characters 6–7, last boundary 3 from characters
        // 8–9, and the text "Totale" from character 11 on.
        const auto primo = v ? l.indice(chiave, *v, 7, 8, *n) : std::nullopt;
        const auto ultimo = primo ? l.indice(chiave, *v, 9, 10, *n) : std::nullopt;
        if (!ultimo)
            return l.errore();
        t.titoli << LayoutTabella::Titolo{numeroIniziale(v->left(5)), *primo, *ultimo, v->mid(11)};
    }
    const auto finco = l.intero(QStringLiteral("Finco"), 0);
    if (!finco)
        return l.errore();
    for (int i = 1; i <= *finco; ++i) {
        const QString chiave = chiaveNumerata("Finco", i);
        const auto v = l.testo(chiave);
        const auto primo = v ? l.indice(chiave, *v, 7, 8, *n) : std::nullopt;
        const auto ultimo = primo ? l.indice(chiave, *v, 9, 10, *n) : std::nullopt;
        if (!ultimo)
            return l.errore();
        // Same positions as a heading, with the part from character 11 holding the rule's
        // thickness instead of text.
        t.linee << LayoutTabella::Linea{numeroIniziale(v->left(5)), *primo, *ultimo,
                                        numeroIniziale(v->mid(11))};
    }
    const auto fincv = l.intero(QStringLiteral("Fincv"), 0);
    if (!fincv)
        return l.errore();
    for (int i = 1; i <= *fincv; ++i) {
        const QString chiave = chiaveNumerata("Fincv", i);
        const auto v = l.testo(chiave);
        const auto indice = v ? l.indice(chiave, *v, 7, 8, *n) : std::nullopt;
        if (!indice)
            return l.errore();
        // A vertical rule has a single boundary, at characters 6–7; its thickness is read from
        // character 9 on.
        t.verticali << LayoutTabella::Verticale{numeroIniziale(v->left(5)), *indice,
                                                numeroIniziale(v->mid(9))};
    }
    return t;
}

} // namespace lvx
