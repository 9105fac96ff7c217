#pragma once

#include <QString>
#include <array>
#include <optional>

// The measurement rows of an XPWE bill (RGItem) as lines of the job's bill of quantities: the four
// dimension cells (PartiUguali, Lunghezza, Larghezza, HPeso), which other programs fill with numbers in
// either decimal convention and with expressions of their own syntax ("2(3+4)"), become one expression
// of this program's ("2*(3+4)*1,5"); a deduction becomes "0-(...)", since the expressions have no sign
// in front of a number; rows without dimensions and partial subtotals become text lines.

namespace lvx {

// The bits of an RGItem's Flags the import reads.
namespace flagsRigaXpwe {
inline constexpr qint64 Deduzione = 1;     // the row deducts ("a detrarre")
inline constexpr qint64 Subtotale = 2;     // a partial subtotal the writer computed: not a measurement
inline constexpr qint64 VediVoce = 32768;  // the row repeats another item's quantity (IDVV)
} // namespace flagsRigaXpwe

struct RigaXpwe {
    QString descrizione;
    std::array<QString, 4> dimensioni; // PartiUguali, Lunghezza, Larghezza, HPeso, as written
    QString quantita;                  // the row's Quantita, as written
    qint64 flags = 0;
    // For a "vedi voce" row (IDVV other than -2): the quantity of the item it names, once the whole file
    // has been read; nothing for any other row, or when the item named is missing.
    std::optional<double> quantitaRiferita;
};

struct LineaXpwe {
    bool testo = false;  // a text line: description only, no expression, no quantity
    QString espressione; // this program's syntax
    double quantita = 0; // the expression's value
    // A cell this program's expressions cannot hold: the line takes the file's Quantita, and the cells as
    // written follow as the expression's comment ("12,5 <2x3>"), so nothing of the file is lost.
    bool rifiutata = false;
    QString motivo; // why (Italian), for the import's report
};

// The line of a measurement row. A deduction is counted once whatever marks it: the deduction bit, a
// negative Quantita, a "-" in front of a dimension.
LineaXpwe lineaDaRigaXpwe(const RigaXpwe& riga);

// One dimension cell in this program's syntax: numbers with the decimal comma (a "." or "," alone is the
// decimal separator; both, the last one is and the other groups thousands), "*" where the other program
// multiplies by juxtaposition ("2(3+4)", "(1+2)(3)"), blanks dropped. Nothing when the cell holds
// anything else ("2x3", "1.234,5,6", letters) or is not a correct expression.
std::optional<QString> dimensioneXpwe(const QString& cella);

// The operators of an expression that stand outside every parenthesis: whether it must be wrapped to
// become a factor or the operand of a deduction, on import and on export alike.
struct OperatoriEsterni {
    bool somma = false;     // "+" or "-"
    bool prodotto = false;  // "*"
    bool quoziente = false; // "/"
};
OperatoriEsterni operatoriEsterni(QStringView testo);

} // namespace lvx
