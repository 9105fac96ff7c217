/*
 * Implements the conventions shared by every input box, each driven by an Etichetta type tag.
 * testoAmmesso filters each edit, ValidaCampo checks and normalises the text when the box is left,
 * valoreDaCampo turns the text into the stored value, and testoPerCampo turns a stored value back
 * into text. ChiaveRecord joins the key boxes' texts into one fixed-width key. Numbers go through
 * leggiNumero and dates through testoInData and completaData, so every path reads them the same
 * way.
 */
#include "input/CampiInput.h"

#include "archive/Archivio.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "input/TestiCampo.h"

#include <QVariant>

namespace lvx {

Etichetta::Etichetta(QString tag) : tag_(std::move(tag)) {}

TipoDato Etichetta::tipo() const {
    // An empty tag counts as text; otherwise the upper-cased first letter is cast to the enum
    // ("dOL" is Doppio). A letter outside the enum matches no case, so numerica and senzaDecimali
    // are false for it.
    return tag_.isEmpty() ? TipoDato::Testo : static_cast<TipoDato>(tag_.at(0).toUpper().toLatin1());
}

bool Etichetta::numerica() const {
    switch (tipo()) {
    case TipoDato::Intero:
    case TipoDato::Lungo:
    case TipoDato::Singolo:
    case TipoDato::Doppio:
    case TipoDato::Valuta:
        return true;
    default:
        return false;
    }
}

bool Etichetta::senzaDecimali() const { return tipo() == TipoDato::Intero || tipo() == TipoDato::Lungo; }

QChar Etichetta::validazione() const {
    // The validation kind sits at index 3, after the type letter and "OL": "TOLD" gives 'D',
    // "AOLRVv" gives 'R' with parametri "Vv". Any other letter there means no validation.
    if (tag_.size() < 4)
        return {};
    const QChar v = tag_.at(3).toUpper();
    return v == QLatin1Char('R') || v == QLatin1Char('D') ? v : QChar();
}

QString Etichetta::parametri() const { return tag_.size() > 4 ? tag_.mid(4) : QString(); }

// Checks positions 3-4 case-insensitively, so "TOLD-" and "TOLd-" both key the date by year.
bool Etichetta::soloAnno() const { return tag_.mid(3, 2).compare(QLatin1String("D-"), Qt::CaseInsensitive) == 0; }

std::optional<QString> testoAmmesso(const Etichetta& etichetta, const QString& testo) {
    if (etichetta.tipo() == TipoDato::Data) {
        // Only the characters are checked here; the shape dd/mm/yyyy is enforced by ValidaCampo.
        for (const QChar c : testo)
            if (!c.isDigit() && c != QLatin1Char('/'))
                return std::nullopt;
        return testo;
    }
    if (!etichetta.numerica())
        return testo;
    QString risultato = testo;
    int meno = 0, virgole = 0;
    // Each '.' becomes ',' before counting, so "1.2,3" has two commas and is refused. The position
    // of '-' is not checked.
    for (QChar& c : risultato) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        if (c == QLatin1Char('-'))
            ++meno;
        else if (c == QLatin1Char(','))
            ++virgole;
        else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return std::nullopt;
    }
    if (meno > 1 || virgole > 1 || (virgole > 0 && etichetta.senzaDecimali()))
        return std::nullopt;
    return risultato;
}

std::optional<QString> ValidaCampo(const Etichetta& etichetta, const QString& testo) {
    QString t = testo;
    // With 'R', every character must appear in the parameters, so an empty text always passes.
    // With 'D', the completed date replaces the text for the checks below and is what the caller
    // receives.
    if (etichetta.validazione() == QLatin1Char('R')) {
        const QString ammessi = etichetta.parametri();
        for (const QChar c : t)
            if (!ammessi.contains(c))
                return std::nullopt;
    } else if (etichetta.validazione() == QLatin1Char('D')) {
        const auto completa = completaData(t);
        if (!completa)
            return std::nullopt;
        t = *completa;
    }
    // A blank text is accepted as it is, skipping the number and date checks.
    if (t.trimmed().isEmpty())
        return t;
    if (etichetta.numerica() && !leggiNumero(t))
        return std::nullopt;
    if (etichetta.tipo() == TipoDato::Data && !testoInData(t.trimmed()))
        return std::nullopt;
    return t;
}

namespace {

// A number of the key, as the legacy conversion writes it (a leading blank when not negative),
// right-aligned in the box's width; the leading blank gives way when the digits fill the width.
std::optional<QString> numeroInChiave(double valore, int larghezza) {
    // Width 3: 123 gives " 123", which drops its blank to fit as "123"; 1234 gives " 1234" and
    // "1234", still too wide, so nothing.
    QString t = numeroInTestoConSegno(valore);
    if (t.size() > larghezza && t.startsWith(QLatin1Char(' ')))
        t = t.mid(1);
    if (t.size() > larghezza)
        return std::nullopt;
    return t.rightJustified(larghezza, QLatin1Char(' '));
}

} // namespace

ChiaveComposta ChiaveRecord(const QList<CampoRecord>& campi, const QStringList& testi, int ultimaPosizioneChiave) {
    ChiaveComposta risultato;
    // Boxes are joined in tab order, not list order. Boxes sharing a position follow list order,
    // and boxes past ultimaPosizioneChiave are left out.
    for (int p = 0; p <= ultimaPosizioneChiave; ++p) {
        for (int i = 0; i < campi.size(); ++i) {
            const CampoRecord& c = campi[i];
            if (c.posizioneTab != p)
                continue;
            // A box without a text counts as empty.
            const QString testo = i < testi.size() ? testi[i] : QString();
            if (!testo.trimmed().isEmpty())
                risultato.vuota = false;
            const TipoDato tipo = c.etichetta.tipo();
            if (tipo == TipoDato::Data) {
                const auto data = testoInData(testo.trimmed());
                // A bad date adds nothing and sets the error, but composition goes on. A later
                // failing box overwrites the error, so only the last one is reported.
                if (data)
                    risultato.chiave += data->toString(c.etichetta.soloAnno() ? QStringLiteral("yyyy") : QStringLiteral("yyyyMMdd"));
                else if (!testo.trimmed().isEmpty())
                    risultato.errore = {Errore::ConversioneTipo, QStringLiteral("La data '%1' non è valida.").arg(testo)};
            } else if (c.etichetta.numerica() || tipo == TipoDato::Multiriga) {
                // A blank numeric box is written as 0, right-aligned in its width.
                const auto numero = testo.trimmed().isEmpty() ? std::optional<double>(0.0) : leggiNumero(testo);
                const auto parte = numero ? numeroInChiave(*numero, c.lunghezzaMassima) : std::nullopt;
                if (!numero)
                    risultato.errore = {Errore::ConversioneTipo, QStringLiteral("Il valore '%1' non è un numero.").arg(testo)};
                else if (!parte)
                    risultato.errore = {Errore::CampoTroppoPiccolo,
                                        QStringLiteral("Il numero %1 non entra nelle %2 cifre del codice.")
                                            .arg(testo.trimmed())
                                            .arg(c.lunghezzaMassima)};
                else
                    risultato.chiave += *parte;
            } else {
                risultato.chiave += testo.left(c.lunghezzaMassima).leftJustified(c.lunghezzaMassima, QLatin1Char(' '));
            }
        }
    }
    // Upper-casing after joining makes keys that differ only in case identical.
    risultato.chiave = risultato.chiave.toUpper();
    return risultato;
}

Risultato<QVariant> valoreDaCampo(const Etichetta& etichetta, const QString& testo) {
    // An empty text is Null for every type. A text of blanks is Null only for numeric and date
    // boxes; text boxes keep it.
    if (testo.isEmpty())
        return QVariant();
    if (etichetta.numerica()) {
        if (testo.trimmed().isEmpty())
            return QVariant();
        if (const auto n = leggiNumero(testo))
            return QVariant(*n);
        return Errore{Errore::ConversioneTipo, QStringLiteral("Il valore '%1' non è un numero.").arg(testo)};
    }
    if (etichetta.tipo() == TipoDato::Data) {
        if (testo.trimmed().isEmpty())
            return QVariant();
        if (const auto d = testoInData(testo.trimmed()))
            return QVariant(*d);
        return Errore{Errore::ConversioneTipo, QStringLiteral("La data '%1' non è valida (gg/mm/aaaa).").arg(testo)};
    }
    return QVariant(testo);
}

QString testoPerCampo(const Etichetta& etichetta, const QVariant& valore, bool chiave) {
    if (valore.isNull())
        return {};
    if (etichetta.tipo() == TipoDato::Data)
        return dataInTesto(dataDaArchivio(valore));
    // Only Double, LongLong and Int values count as numbers. A number shown in a non-numeric box,
    // or in a key box, gets the plain conversion rather than the readable one.
    const bool numero = valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::LongLong ||
                        valore.typeId() == QMetaType::Int;
    if (numero && etichetta.numerica())
        return chiave ? numeroInTesto(valore.toDouble()) : NumeroInVista(valore.toDouble());
    if (numero)
        return numeroInTesto(valore.toDouble());
    return valore.toString();
}

} // namespace lvx
