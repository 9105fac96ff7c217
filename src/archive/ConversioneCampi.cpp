// Values converted for the field they go into, and checked against its rules, before any write.
#include "archive/Archivio.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

namespace lvx {

namespace {

// Only the integral QVariant types listed count, character types included. Bool is not among them,
// so callers handle it on its own and can map it to -1 or 0.
bool eNumeroIntero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Only Double and Float count as real; strings and other types go through numeroDaTesto instead.
bool eNumeroReale(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Text given for a number: only the plain form ("-12", "3.5") is taken here; text typed by users goes
// through the numbers module (decimal comma) before it reaches the archive.
std::optional<double> numeroDaTesto(const QString& t) {
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

// campo must be a valid index into tabella.campi. The result is either the value in the form the
// field stores or an Errore; an empty input gives a Null value except for a key field without
// auto-increment.
Risultato<QVariant> Archivio::convertiPerCampo(const DefinizioneTabella& tabella, int campo, const QVariant& valore) {
    const DefinizioneCampo& c = tabella.campi.at(campo);
    const auto rifiuta = [](int numero, const QString& descrizione) { return Risultato<QVariant>(Errore{numero, descrizione}); };
    // Null and invalid variants are both treated as empty. An auto-increment key is let through as
    // Null.
    if (valore.isNull() || !valore.isValid()) {
        if (tabella.eChiave(c.nome) && !c.autoIncremento)
            return rifiuta(Errore::ChiaveNulla,
                           QStringLiteral("Il campo chiave '%1' della tabella '%2' non può essere vuoto.")
                               .arg(c.nome, tabella.nome));
        return QVariant();
    }
    switch (c.tipo) {
    case TipoCampo::Text:
    case TipoCampo::Memo: {
        QString t;
        // Reals become text with 15 significant digits, e.g. 0.1 gives "0.1" and 1e20 gives
        // "1e+20".
        if (eNumeroReale(valore))
            t = QString::number(valore.toDouble(), 'g', 15);
        else if (valore.canConvert<QString>())
            t = valore.toString();
        else
            return rifiuta(Errore::ConversioneTipo,
                           QStringLiteral("Il valore non è un testo valido per il campo '%1'.").arg(c.nome));
        // Checked after conversion, so an empty string from any source is caught whenever the
        // field does not allow zero length.
        if (t.isEmpty() && !c.zeroLength)
            return rifiuta(Errore::TestoLunghezzaZero,
                           QStringLiteral("Il campo '%1' non può essere una stringa di lunghezza zero.").arg(c.nome));
        // Only Text has a length limit; Memo has none. The length is counted in QString units,
        // e.g. dimensione 5 with "abcdef" fails and reports 5 and 6.
        if (c.tipo == TipoCampo::Text && t.size() > c.dimensione)
            return rifiuta(Errore::CampoTroppoPiccolo,
                           QStringLiteral("Il campo '%1' può contenere al massimo %2 caratteri: il testo ne ha %3.")
                               .arg(c.nome)
                               .arg(c.dimensione)
                               .arg(t.size()));
        return QVariant(t);
    }
    case TipoCampo::Integer:
    case TipoCampo::Long: {
        double d = 0;
        if (eNumeroIntero(valore)) {
            d = static_cast<double>(valore.toLongLong());
        } else if (eNumeroReale(valore)) {
            // For example 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
            d = std::nearbyint(valore.toDouble()); // to the nearest, halves to even
        } else if (valore.typeId() == QMetaType::Bool) {
            // True is stored as -1 and false as 0.
            d = valore.toBool() ? -1 : 0;
        } else if (const auto n = numeroDaTesto(valore.toString())) {
            d = std::nearbyint(*n);
        } else {
            return rifiuta(Errore::ConversioneTipo,
                           QStringLiteral("Il valore '%1' non è un numero intero (campo '%2').").arg(valore.toString(), c.nome));
        }
        const double minimo = static_cast<double>(c.tipo == TipoCampo::Integer ? limiti::minimoInteger : limiti::minimoLong);
        const double massimo = static_cast<double>(c.tipo == TipoCampo::Integer ? limiti::massimoInteger : limiti::massimoLong);
        // The range is checked on the double before the cast, so the qlonglong conversion below
        // always gets an in-range value. NaN and infinities are refused by isfinite.
        if (!std::isfinite(d) || d < minimo || d > massimo)
            return rifiuta(Errore::Overflow,
                           QStringLiteral("Overflow: il valore del campo '%1' deve essere compreso tra %2 e %3.")
                               .arg(c.nome)
                               .arg(static_cast<qint64>(minimo))
                               .arg(static_cast<qint64>(massimo)));
        return QVariant(static_cast<qlonglong>(d));
    }
    case TipoCampo::Single:
    case TipoCampo::Double: {
        std::optional<double> n;
        if (eNumeroIntero(valore) || eNumeroReale(valore))
            n = valore.toDouble();
        else if (valore.typeId() == QMetaType::Bool)
            n = valore.toBool() ? -1.0 : 0.0;
        else
            n = numeroDaTesto(valore.toString());
        if (!n)
            return rifiuta(Errore::ConversioneTipo,
                           QStringLiteral("Il valore '%1' non è un numero (campo '%2').").arg(valore.toString(), c.nome));
        // A Single is refused when its magnitude exceeds the largest float. Otherwise it is
        // rounded to float precision and widened back, e.g. 0.1 is stored as 0.100000001490116….
        if (!std::isfinite(*n) ||
            (c.tipo == TipoCampo::Single && std::fabs(*n) > std::numeric_limits<float>::max()))
            return rifiuta(Errore::Overflow, QStringLiteral("Overflow: valore fuori intervallo nel campo '%1'.").arg(c.nome));
        return QVariant(c.tipo == TipoCampo::Single ? static_cast<double>(static_cast<float>(*n)) : *n);
    }
    case TipoCampo::Date: {
        QDate d;
        QDateTime dt;
        // QDate and QDateTime values are taken as they are. Anything else is read as trimmed text,
        // as an ISO date first and then as an ISO date-time.
        if (valore.typeId() == QMetaType::QDate)
            d = valore.toDate();
        else if (valore.typeId() == QMetaType::QDateTime)
            dt = valore.toDateTime();
        else {
            const QString t = valore.toString().trimmed();
            d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                dt = QDateTime::fromString(t, Qt::ISODate);
        }
        // A date is stored as ISO text, "yyyy-MM-dd".
        if (d.isValid())
            return QVariant(d.toString(Qt::ISODate));
        // A date-time at exactly midnight keeps only its date. Any other time is kept to the
        // second with a space separator, so milliseconds are dropped.
        if (dt.isValid())
            return QVariant(dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                      : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return rifiuta(Errore::ConversioneTipo,
                       QStringLiteral("Il valore '%1' non è una data valida (campo '%2').").arg(valore.toString(), c.nome));
    }
    }
    // Reached when c.tipo is none of the kinds handled above; the value becomes Null.
    return QVariant();
}

} // namespace lvx
