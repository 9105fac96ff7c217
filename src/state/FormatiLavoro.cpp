/*
 * Pairs each of the job's four "Parametri" fields with the FormatiNumerici member it fills.
 * Reading, checking and writing all loop over that one table. Formats come from the settings file
 * first, and a job's row then overrides them field by field. controllaFormatiLavoro validates the
 * result and scriviFormatiLavoro stores it back.
 */
#include "state/FormatiLavoro.h"

#include "archive/Schema.h"
#include "base/FileIni.h"
#include "input/Numeri.h"

namespace lvx {

const std::array<FormatoLavoro, 4>& formatiLavoro() {
    // This order decides which bad format controllaFormatiLavoro reports first. App_Q_Sta has no
    // entry, so it is never read from or written to a job.
    static const std::array<FormatoLavoro, 4> f{{
        {&campi::parametri::AppPuCal, "Prezzi unitari nei calcoli", &FormatiNumerici::App_PU_Cal},
        {&campi::parametri::AppPuSta, "Prezzi unitari nelle stampe", &FormatiNumerici::App_PU_Sta},
        {&campi::parametri::AppImpCal, "Importi nei calcoli", &FormatiNumerici::App_Imp_Cal},
        {&campi::parametri::AppImpSta, "Importi nelle stampe", &FormatiNumerici::App_Imp_Sta},
    }};
    return f;
}

FormatiNumerici formatiImpostazioni(const FileIni& ini) {
    const QString main = QStringLiteral("Main");
    FormatiNumerici f;
    // A key missing from "Main" leaves its member empty, the general format.
    const std::pair<const char*, QString*> chiavi[] = {{"App_Q_Sta", &f.App_Q_Sta},
                                                       {"App_PU_Cal", &f.App_PU_Cal},
                                                       {"App_PU_Sta", &f.App_PU_Sta},
                                                       {"App_Imp_Cal", &f.App_Imp_Cal},
                                                       {"App_Imp_Sta", &f.App_Imp_Sta}};
    for (const auto& [chiave, valore] : chiavi)
        if (const auto v = ini.LeggiIni(main, QString::fromLatin1(chiave)))
            *valore = *v;
    return f;
}

// Stops at the first failing pattern. For example, a bad App_PU_Sta yields an error naming "Prezzi
// unitari nelle stampe" and its field.
Risultato<void> controllaFormatiLavoro(const FormatiNumerici& formati) {
    for (const FormatoLavoro& f : formatiLavoro())
        if (const auto errore = erroreModelloArrotondamento(formati.*f.formato))
            return Errore{Errore::ConversioneTipo, QStringLiteral("Formato \"%1\" (%2): %3")
                                                       .arg(QString::fromUtf8(f.descrizione), f.campo->nome(), *errore)};
    return {};
}

Risultato<std::optional<FormatiNumerici>> leggiFormatiLavoro(Archivio& lavoro, const FormatiNumerici& inVigore) {
    const auto riga = lavoro.primoRecord(tabelle::Parametri);
    if (!riga)
        return riga.errore();
    // An empty table is not an error: the caller keeps the formats in force.
    if (!*riga)
        return std::optional<FormatiNumerici>();
    // Starting from inVigore lets App_Q_Sta and every Null field keep their current value.
    FormatiNumerici formati = inVigore;
    for (const FormatoLavoro& f : formatiLavoro())
        if (const QVariant v = (*riga)->valore(f.campo->indice()); !v.isNull())
            formati.*f.formato = v.toString();
    return std::optional<FormatiNumerici>(formati);
}

Risultato<void> scriviFormatiLavoro(Archivio& lavoro, const FormatiNumerici& formati) {
    const auto riga = lavoro.primoRecord(tabelle::Parametri);
    if (!riga)
        return riga.errore();
    // An existing row's values are reused, so the other fields of "Parametri" are written back
    // unchanged. A new row starts all Null, one entry per field of the table.
    QVariantList valori = *riga ? (*riga)->valori
                                : QVariantList(static_cast<qsizetype>(tabelle::Parametri.definizione()->campi.size()));
    for (const FormatoLavoro& f : formatiLavoro()) {
        const QString& formato = formati.*f.formato;
        valori[f.campo->indice()] = formato.isEmpty() ? QVariant() : QVariant(formato);
    }
    return lavoro.aggiungiOModifica(tabelle::Parametri, *riga, valori);
}

} // namespace lvx
