// A line of the bill as the cells of an XPWE measurement row.
#include "quantities/CelleXpwe.h"

#include "input/Espressione.h"
#include "quantities/RigheXpwe.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace lvx {

namespace {

using namespace Qt::StringLiterals;

// ---- One line as cells ----------------------------------------------------------------------------------

// An expression split where CalcolaEspressione splits it: the part it evaluates and its comment, from the
// first "<" to the first ">" after it, brackets included ("" when there is none).
struct ParteCalcolo {
    QString calcolo;
    QString commento;
};

ParteCalcolo separaCommento(const QString& espressione) {
    const qsizetype apertura = espressione.indexOf(u'<');
    const qsizetype chiusura = apertura < 0 ? -1 : espressione.indexOf(u'>', apertura + 1);
    // Without its ">" the comment is no comment: the expression cannot be evaluated and is carried whole.
    if (chiusura < 0)
        return {espressione, {}};
    return {espressione.left(apertura) + espressione.mid(chiusura + 1),
            espressione.mid(apertura, chiusura - apertura + 1)};
}

// The text of a cell: the file's decimal point, and no blanks, which the expressions ignore anyway
// ("1 000,5" is one number) but which would leave two numbers side by side to another reader.
QString perCella(QString testo) {
    testo.remove(u' ');
    testo.replace(u',', u'.');
    return testo;
}

// Whether the whole text is one parenthesised group: "(1+2)", not "(1)*(2)".
bool racchiusa(QStringView testo) {
    if (testo.size() < 2 || testo.front() != u'(' || testo.back() != u')')
        return false;
    int profondita = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == u'(')
            ++profondita;
        else if (testo[i] == u')' && --profondita == 0 && i < testo.size() - 1)
            return false;
    }
    return true;
}

QString senzaParentesi(QString testo) {
    while (racchiusa(testo))
        testo = testo.mid(1, testo.size() - 2);
    return testo;
}

// The factors of a product, split at the "*" outside every parenthesis.
QStringList fattori(const QString& testo) {
    QStringList parti;
    int profondita = 0;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == u'(')
            ++profondita;
        else if (testo[i] == u')')
            --profondita;
        else if (testo[i] == u'*' && profondita == 0) {
            parti << testo.mid(inizio, i - inizio);
            inizio = i + 1;
        }
    }
    parti << testo.mid(inizio);
    return parti;
}

// A factor alone in its cell. Its parentheses go when the import puts them back (a sum among other cells
// is wrapped again) or when they hold a plain number; around a product or a quotient they stay, since
// the import would multiply its parts into the others and round in another order.
QString fattoreInCella(const QString& fattore) {
    const QString dentro = senzaParentesi(fattore);
    const OperatoriEsterni o = operatoriEsterni(dentro);
    return o.somma || (!o.prodotto && !o.quoziente) ? dentro : fattore;
}

// The cells of an expression without blanks: its factors when it is a product (beyond the fourth
// multiplied into HPeso), else the whole expression in PartiUguali. Nothing when a factor is missing
// ("2*").
std::optional<std::array<QString, 4>> celleEspressione(const QString& espressione) {
    const QString testo = senzaParentesi(espressione);
    std::array<QString, 4> celle;
    const OperatoriEsterni o = operatoriEsterni(testo);
    if (o.somma || o.quoziente || !o.prodotto) {
        celle[0] = perCella(testo);
        return celle;
    }
    const QStringList parti = fattori(testo);
    for (const QString& f : parti)
        if (f.isEmpty())
            return std::nullopt;
    for (qsizetype i = 0; i < std::min<qsizetype>(parti.size(), 4); ++i)
        celle[static_cast<size_t>(i)] = perCella(fattoreInCella(parti[i]));
    if (parti.size() > 4)
        celle[3] = perCella(parti.mid(3).join(u'*'));
    return celle;
}

// Whether the import reads the cells back as an expression of exactly this value: the cells are given
// only then, so a line can never change its quantity on the way through the file.
bool rilette(const std::array<QString, 4>& celle, qint64 flags, double valore) {
    RigaXpwe riga;
    riga.dimensioni = celle;
    riga.flags = flags;
    const LineaXpwe linea = lineaDaRigaXpwe(riga);
    return !linea.testo && !linea.rifiutata && linea.quantita == valore;
}

void aggiungiAllaDescrizione(QString& descrizione, const QString& parte) {
    if (parte.isEmpty())
        return;
    descrizione = descrizione.isEmpty() ? parte : descrizione + u' ' + parte;
}

} // namespace

QString numeroXpwe(double valore) {
    if (!std::isfinite(valore) || valore == 0)
        return u"0"_s;
    // The 15 significant digits and the exponent, then the digits placed around the point.
    const QString scientifico = QString::number(std::fabs(valore), 'e', 14); // "1.23450000000000e+02"
    const qsizetype e = scientifico.indexOf(u'e');
    QString cifre = scientifico.left(1) + scientifico.mid(2, e - 2);
    const int esponente = scientifico.mid(e + 1).toInt();
    while (cifre.size() > 1 && cifre.endsWith(u'0'))
        cifre.chop(1);
    const qsizetype intere = esponente + 1; // digits before the point
    QString testo;
    if (intere <= 0)
        testo = u"0."_s + QString(-intere, u'0') + cifre;
    else if (intere >= cifre.size())
        testo = cifre + QString(intere - cifre.size(), u'0');
    else
        testo = cifre.left(intere) + u'.' + cifre.mid(intere);
    return valore < 0 ? u'-' + testo : testo;
}

CelleXpwe celleDaLinea(const QString& descrizione, const QString& espressione, double quantita) {
    CelleXpwe c;
    c.descrizione = descrizione;
    c.quantita = numeroXpwe(quantita);
    const ParteCalcolo parte = separaCommento(espressione);
    aggiungiAllaDescrizione(c.descrizione, parte.commento);
    const QString testo = parte.calcolo.trimmed();
    if (testo.isEmpty())
        return c; // a text row

    const EsitoEspressione esito = CalcolaEspressione(espressione);
    if (esito.corretta()) {
        const double valore = esito.numero();
        const QString calcolo = QString(testo).remove(u' ');
        // The program's deduction, "0-(X)" or "0-X" with X a product or a single number.
        if (calcolo.startsWith(u"0-"_s)) {
            const QString dedotto = calcolo.mid(2);
            if (racchiusa(dedotto) || !operatoriEsterni(dedotto).somma)
                if (const auto celle = celleEspressione(dedotto); celle && rilette(*celle, flagsRigaXpwe::Deduzione, valore)) {
                    c.dimensioni = *celle;
                    c.flags = flagsRigaXpwe::Deduzione;
                    return c;
                }
        }
        if (const auto celle = celleEspressione(calcolo); celle && rilette(*celle, 0, valore)) {
            c.dimensioni = *celle;
            return c;
        }
        // Whole, when the factors do not read back alone (a factor of negative value, "2*").
        if (const std::array<QString, 4> intera{perCella(calcolo)}; rilette(intera, 0, valore)) {
            c.dimensioni = intera;
            return c;
        }
        quantita = valore;
    }

    // Carried by its value, the expression written out in the description.
    aggiungiAllaDescrizione(c.descrizione, u'<' + testo + u'>');
    if (quantita != 0) {
        c.dimensioni[0] = numeroXpwe(std::fabs(quantita));
        c.flags = quantita < 0 ? flagsRigaXpwe::Deduzione : 0;
    }
    return c;
}

} // namespace lvx
