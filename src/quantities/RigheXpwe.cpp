// The measurement rows of an XPWE bill as lines of the bill of quantities.
#include "quantities/RigheXpwe.h"

#include "input/Espressione.h"
#include "input/Numeri.h"

#include <QStringList>
#include <cmath>

namespace lvx {

namespace {

// A number as the other program wrote it, with the decimal comma; nothing when its separators are not
// beyond doubt.
std::optional<QString> numeroXpwe(QString numero) {
    const qsizetype punti = numero.count(u'.');
    const qsizetype virgole = numero.count(u',');
    if (punti + virgole <= 1)
        return numero.replace(u'.', u',');
    if (punti != 1 || virgole != 1)
        return std::nullopt;
    // Both: the last is the decimal separator, the other groups the thousands before it.
    const qsizetype decimale = std::max(numero.indexOf(u'.'), numero.indexOf(u','));
    const qsizetype migliaia = std::min(numero.indexOf(u'.'), numero.indexOf(u','));
    if (migliaia == 0 || decimale - migliaia != 4)
        return std::nullopt;
    numero[decimale] = u',';
    numero.remove(migliaia, 1);
    return numero;
}

bool eCifra(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether the text is a sum, wrapped when it is a factor.
bool sommaEsterna(const QString& espressione) { return operatoriEsterni(espressione).somma; }

// A number written into an expression: the decimal comma, no exponent, no grouping.
QString numeroPerEspressione(double valore) {
    QString numero = formatta(std::fabs(valore), u"0.#########");
    if (numero.endsWith(u','))
        numero.chop(1);
    return numero;
}

double valore(const QString& espressione) { return CalcolaEspressione(espressione).numero(); }

} // namespace

OperatoriEsterni operatoriEsterni(QStringView testo) {
    OperatoriEsterni o;
    int profondita = 0;
    for (const QChar c : testo) {
        if (c == u'(')
            ++profondita;
        else if (c == u')')
            --profondita;
        else if (profondita == 0) {
            o.somma = o.somma || c == u'+' || c == u'-';
            o.prodotto = o.prodotto || c == u'*';
            o.quoziente = o.quoziente || c == u'/';
        }
    }
    return o;
}

std::optional<QString> dimensioneXpwe(const QString& cella) {
    QString risultato;
    bool dopoOperando = false; // the last thing written is a number or ")"
    bool dopoNumero = false;
    for (qsizetype i = 0; i < cella.size();) {
        const QChar c = cella[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (eCifra(c) || c == u'.' || c == u',') {
            qsizetype fine = i;
            while (fine < cella.size() && (eCifra(cella[fine]) || cella[fine] == u'.' || cella[fine] == u','))
                ++fine;
            const auto numero = numeroXpwe(cella.mid(i, fine - i));
            // Two numbers side by side ("2 3") say nothing certain.
            if (!numero || dopoNumero)
                return std::nullopt;
            if (dopoOperando)
                risultato += u'*';
            risultato += *numero;
            dopoOperando = dopoNumero = true;
            i = fine;
            continue;
        }
        if (c == u'(') {
            if (dopoOperando)
                risultato += u'*';
            risultato += c;
            dopoOperando = dopoNumero = false;
        } else if (c == u')') {
            risultato += c;
            dopoOperando = true;
            dopoNumero = false;
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            risultato += c;
            dopoOperando = dopoNumero = false;
        } else {
            return std::nullopt;
        }
        ++i;
    }
    if (risultato.isEmpty() || !CalcolaEspressione(risultato).corretta())
        return std::nullopt;
    return risultato;
}

LineaXpwe lineaDaRigaXpwe(const RigaXpwe& riga) {
    LineaXpwe linea;
    QStringList celle;
    for (const QString& cella : riga.dimensioni)
        if (!cella.trimmed().isEmpty())
            celle << cella.trimmed();
    const bool riferita = riga.quantitaRiferita.has_value();
    if ((riga.flags & flagsRigaXpwe::Subtotale) || (celle.isEmpty() && !riferita)) {
        linea.testo = true;
        return linea;
    }

    // The sign, counted once whatever marks it.
    bool negativa = (riga.flags & flagsRigaXpwe::Deduzione) != 0;
    QString quantitaFile = riga.quantita.trimmed();
    if (quantitaFile.startsWith(u'-')) {
        negativa = true;
        quantitaFile.remove(0, 1);
    }
    QStringList fattori;
    if (riferita) {
        negativa = negativa || *riga.quantitaRiferita < 0;
        fattori << numeroPerEspressione(*riga.quantitaRiferita);
    }
    for (QString cella : std::as_const(celle)) {
        bool meno = false;
        if (cella.startsWith(u'-') || cella.startsWith(u'+')) {
            meno = cella.startsWith(u'-');
            cella = cella.mid(1).trimmed();
        }
        const auto fattore = dimensioneXpwe(cella);
        if (!fattore) {
            linea.motivo = QStringLiteral("dimensione non leggibile: %1").arg(cella);
            break;
        }
        // A sign in front of a sum, or a sum that is negative, has no reading beyond doubt.
        if ((meno && sommaEsterna(*fattore)) || valore(*fattore) < 0) {
            linea.motivo = QStringLiteral("dimensione con segno non leggibile: %1").arg(cella);
            break;
        }
        negativa = negativa || meno;
        fattori << *fattore;
    }

    if (linea.motivo.isEmpty()) {
        if (fattori.size() > 1)
            for (QString& f : fattori)
                if (sommaEsterna(f))
                    f = u'(' + f + u')';
        const QString prodotto = fattori.join(u'*');
        linea.espressione = negativa ? QStringLiteral("0-(") + prodotto + u')' : prodotto;
        linea.quantita = valore(linea.espressione);
        return linea;
    }

    // A cell that cannot be carried: the file's quantity, and the cells as written in the comment.
    linea.rifiutata = true;
    QString commento = celle.join(QStringLiteral(" * "));
    commento.remove(u'<').remove(u'>');
    const auto quantita = dimensioneXpwe(quantitaFile);
    QString numero = QStringLiteral("0");
    if (quantita && !sommaEsterna(*quantita))
        numero = *quantita;
    else
        linea.motivo += QStringLiteral("; quantità non leggibile: %1").arg(riga.quantita.trimmed());
    linea.espressione = (negativa && numero != QStringLiteral("0") ? QStringLiteral("0-") + numero : numero) +
                        QStringLiteral(" <") + commento + u'>';
    linea.quantita = valore(linea.espressione);
    return linea;
}

} // namespace lvx
