/*
 * Builds pieces of SQL text for the price-list queries. descrizioneFamiglia puts the others
 * together: it quotes columns with q and derives the parent code with codicePadre, which trims
 * using the character list that spazi builds.
 */
#include "pricelist/SqlElenco.h"

#include "archive/Schema.h"

#include <QStringList>

namespace lvx::sqlElenco {

QString q(const QString& nome) {
    return quotaIdentificatore(nome);
}

const QString& spazi() {
    // Taken from QChar itself, so the SQL trims exactly what trimmed() trims.
    static const QString valore = [] {
        QStringList codici;
        // The list is built once, on first use, by testing every code point. The result is a
        // single char() call holding all the whitespace codes.
        for (char32_t c = 0; c <= 0x10FFFF; ++c)
            if (QChar::isSpace(c))
                codici << QString::number(static_cast<uint>(c));
        return QStringLiteral("char(%1)").arg(codici.join(QLatin1Char(',')));
    }();
    return valore;
}

QString codiceConfrontato(const QString& colonna) {
    return QStringLiteral("upper(trim(%1))").arg(colonna);
}

QString codicePadre(const QString& colonna) {
    const QString t = QStringLiteral("trim(%1, %2)").arg(colonna, spazi());
    // Example: ' A.01.001 ' trims to A.01.001, and its non-dot characters are A01001. rtrim strips
    // the trailing 001 to leave A.01., and taking its length minus one gives A.01.
    return QStringLiteral(
               "CASE WHEN instr(%1, '.') > 0 THEN substr(%1, 1, length(rtrim(%1, replace(%1, '.', ''))) - 1) "
               "ELSE %1 END")
        .arg(t);
}

QString descrizioneFamiglia(const CampoSchema& campo, const QString& alias) {
    const QString sezione = alias + QLatin1Char('.') + q(campi::prezzi::Sezione);
    const QString voce = alias + QLatin1Char('.') + q(campi::prezzi::Voce);
    const QString ricerca = QStringLiteral("SELECT %1 FROM %2 v WHERE v.%3 = %4 AND v.%5 = %6");
    const QString propria = ricerca.arg(QStringLiteral("ifnull(v.%1, '')").arg(q(campo)), q(tabelle::Voci),
                                        q(campi::voci::Sezione), sezione, q(campi::voci::Voce), voce);
    const QString delPadre =
        ricerca.arg(QStringLiteral("v.") + q(campo), q(tabelle::Voci), q(campi::voci::Sezione), sezione,
                    q(campi::voci::Voce), codicePadre(voce));
    // The parent lookup runs only when the own lookup finds no row at all, because the own lookup
    // turns a Null field into ''.
    return QStringLiteral("ifnull((%1), (%2))").arg(propria, delPadre);
}

} // namespace lvx::sqlElenco
