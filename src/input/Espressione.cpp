#include "input/Espressione.h"

#include "input/Numeri.h"

#include <cmath>

// The evaluation rewrites the text, as the quantities stored in older jobs were computed: the operators
// become letters, then the innermost parenthesised group is replaced by the text of its value until no
// parenthesis is left. Working on text keeps two properties callers see: a plain number comes back as
// typed, and every intermediate value is rounded to its 15-significant-digit text before it is used
// again. The operators are turned into letters because the texts of intermediate values bring their own
// "-" (negative values) and "+" / "-" (exponents: "1E+16", "1E-05").

namespace lvx {

namespace {

// The internal letters of the operators: per (times), fratto (divided by), con (plus), meno (minus).
constexpr char16_t per = u'P';
constexpr char16_t fratto = u'F';
constexpr char16_t con = u'C';
constexpr char16_t meno = u'M';

bool operatore(QChar c) {
    return c == u'*' || c == u'/' || c == u'+' || c == u'-';
}

bool letteraOperatore(QChar c) {
    return c == per || c == fratto || c == con || c == meno;
}

bool cifraOVirgola(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u',';
}

bool soloBlanchi(QStringView testo) {
    for (QChar c : testo)
        if (c != u' ')
            return false;
    return true;
}

// A step of the evaluation: the text it produced, or why the expression is refused.
struct Passo {
    QString testo;
    QString motivo;

    static Passo fatto(QString testo) { return {std::move(testo), {}}; }
    static Passo rifiuto(QString motivo) { return {{}, std::move(motivo)}; }
    bool riuscito() const { return motivo.isEmpty(); }
};

// Drops the comment, from the first "<" to the first ">" after it. A second comment stays in the text,
// where its "<" is a character the check refuses.
Passo senzaCommento(QStringView testo) {
    const qsizetype apertura = testo.indexOf(u'<');
    if (apertura < 0)
        return Passo::fatto(testo.toString());
    const qsizetype chiusura = testo.indexOf(u'>', apertura + 1);
    if (chiusura < 0)
        return Passo::rifiuto(QStringLiteral("Commento senza \">\" di chiusura"));
    return Passo::fatto(testo.left(apertura).toString() + testo.mid(chiusura + 1).toString());
}

// Letters are refused like any other stray character: no named quantity is ever defined for a job.
QString carattereNonAmmesso(QStringView testo) {
    for (QChar c : testo)
        if (!cifraOVirgola(c) && !operatore(c) && c != u'(' && c != u')' && c != u' ')
            return QStringLiteral("Carattere non ammesso: \"%1\"").arg(c);
    return {};
}

// The checks on what may stand next to what. Blanks are skipped, so that "2* -3" and "2 (3)" are
// refused like "2*-3" and "2(3)", while "1 000" stays a number.
QString sequenzaNonAmmessa(QStringView testo) {
    QChar precedente; // the last character that is not a blank; null at the start
    int profondita = 0;
    for (QChar c : testo) {
        if (c == u' ')
            continue;
        if (operatore(c) && operatore(precedente))
            return QStringLiteral("Due operatori di seguito");
        if (c == u'(' && (cifraOVirgola(precedente) || precedente == u')'))
            return QStringLiteral("Manca un operatore prima di \"(\"");
        if (precedente == u')' && cifraOVirgola(c))
            return QStringLiteral("Manca un operatore dopo \")\"");
        if (c == u'(')
            ++profondita;
        if (c == u')' && --profondita < 0)
            return QStringLiteral("Parentesi \")\" senza \"(\"");
        precedente = c;
    }
    if (profondita != 0)
        return QStringLiteral("Parentesi \"(\" senza \")\"");
    return {};
}

QString conLettereOperatore(QString testo) {
    for (QChar& c : testo) {
        if (c == u'*')
            c = per;
        else if (c == u'/')
            c = fratto;
        else if (c == u'+')
            c = con;
        else if (c == u'-')
            c = meno;
    }
    return testo;
}

// The operator applied first in a group: the first "*" or "/", else the first "+" or "-"; -1 if none.
qsizetype primoOperatore(QStringView gruppo) {
    for (qsizetype i = 0; i < gruppo.size(); ++i)
        if (gruppo[i] == per || gruppo[i] == fratto)
            return i;
    for (qsizetype i = 0; i < gruppo.size(); ++i)
        if (gruppo[i] == con || gruppo[i] == meno)
            return i;
    return -1;
}

Passo applica(QChar lettera, double a, double b) {
    double risultato = 0.0;
    if (lettera == per) {
        risultato = a * b;
    } else if (lettera == fratto) {
        if (b == 0.0)
            return Passo::rifiuto(QStringLiteral("Divisione per zero"));
        risultato = a / b;
    } else if (lettera == con) {
        risultato = a + b;
    } else {
        risultato = a - b;
    }
    if (!std::isfinite(risultato))
        return Passo::rifiuto(QStringLiteral("Risultato troppo grande"));
    return Passo::fatto(numeroInTesto(risultato));
}

// Evaluates a group without parentheses, one operator at a time, each result written as text in place
// of its operands and operator. A group without operators is a plain number and stays as it is.
Passo valutaGruppo(QString gruppo) {
    for (qsizetype posizione = primoOperatore(gruppo); posizione >= 0; posizione = primoOperatore(gruppo)) {
        qsizetype inizio = posizione;
        while (inizio > 0 && !letteraOperatore(gruppo[inizio - 1]))
            --inizio;
        qsizetype fine = posizione + 1;
        while (fine < gruppo.size() && !letteraOperatore(gruppo[fine]))
            ++fine;
        const QStringView sinistro = QStringView(gruppo).mid(inizio, posizione - inizio);
        const QStringView destro = QStringView(gruppo).mid(posizione + 1, fine - posizione - 1);
        if (soloBlanchi(sinistro))
            return Passo::rifiuto(QStringLiteral("Operatore senza primo termine"));
        const auto a = TestoInNumero(sinistro);
        const auto b = TestoInNumero(destro); // a missing right operand is 0: "3+" is 3
        if (!a || !b)
            return Passo::rifiuto(
                QStringLiteral("Numero non valido: \"%1\"").arg((a ? destro : sinistro).trimmed()));
        const Passo valore = applica(gruppo[posizione], *a, *b);
        if (!valore.riuscito())
            return valore;
        gruppo.replace(inizio, fine - inizio, valore.testo);
    }
    return Passo::fatto(std::move(gruppo));
}

// Replaces the innermost groups by their values until no parenthesis is left. The parentheses have
// been checked to nest properly.
Passo valutaParentesi(QString testo) {
    for (qsizetype chiusa = testo.indexOf(u')'); chiusa >= 0; chiusa = testo.indexOf(u')')) {
        const qsizetype aperta = testo.lastIndexOf(u'(', chiusa);
        const Passo valore = valutaGruppo(testo.mid(aperta + 1, chiusa - aperta - 1));
        if (!valore.riuscito())
            return valore;
        testo.replace(aperta, chiusa - aperta + 1, valore.testo);
    }
    return Passo::fatto(std::move(testo));
}

Passo valuta(QStringView espressione) {
    const Passo testo = senzaCommento(espressione);
    if (!testo.riuscito())
        return testo;
    if (QString motivo = carattereNonAmmesso(testo.testo); !motivo.isEmpty())
        return Passo::rifiuto(motivo);
    if (QString motivo = sequenzaNonAmmessa(testo.testo); !motivo.isEmpty())
        return Passo::rifiuto(motivo);

    // The whole expression is one more group; a single number thus comes back with these blanks.
    QString lavoro = testo.testo;
    while (lavoro.endsWith(u' '))
        lavoro.chop(1);
    const Passo risultato =
        valutaParentesi(QStringLiteral("( ") + conLettereOperatore(std::move(lavoro)) + QStringLiteral(" )"));
    // A plain number is never read during the rewriting: "2,5,1" or a number too large is caught here.
    if (risultato.riuscito() && !TestoInNumero(risultato.testo))
        return Passo::rifiuto(QStringLiteral("Numero non valido: \"%1\"").arg(risultato.testo.trimmed()));
    return risultato;
}

} // namespace

double EsitoEspressione::numero() const {
    if (!corretta())
        return 0.0;
    return TestoInNumero(valore).value_or(0.0);
}

EsitoEspressione CalcolaEspressione(QStringView espressione) {
    const Passo risultato = valuta(espressione);
    return {risultato.testo, risultato.motivo};
}

} // namespace lvx
