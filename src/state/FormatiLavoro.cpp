#include "state/FormatiLavoro.h"

#include "archive/Schema.h"

#include <array>
#include <type_traits>
#include <utility>

namespace lvx {

namespace {

// The four formats by the field that keeps each.
template <typename F>
auto campiFormati(F& f) {
    using Testo = std::conditional_t<std::is_const_v<F>, const QString*, QString*>;
    return std::array<std::pair<const CampoSchema*, Testo>, 4>{{{&campi::parametri::AppPuCal, &f.App_PU_Cal},
                                                                {&campi::parametri::AppPuSta, &f.App_PU_Sta},
                                                                {&campi::parametri::AppImpCal, &f.App_Imp_Cal},
                                                                {&campi::parametri::AppImpSta, &f.App_Imp_Sta}}};
}

} // namespace

Risultato<std::optional<FormatiNumerici>> leggiFormatiLavoro(Archivio& lavoro, const FormatiNumerici& inVigore) {
    const auto riga = lavoro.primoRecord(tabelle::Parametri);
    if (!riga)
        return riga.errore();
    if (!*riga)
        return std::optional<FormatiNumerici>();
    FormatiNumerici f = inVigore;
    for (const auto& [campo, formato] : campiFormati(f))
        if (const QVariant v = (*riga)->valore(*campo); !v.isNull())
            *formato = v.toString();
    return std::optional<FormatiNumerici>(f);
}

Risultato<void> scriviFormatiLavoro(Archivio& lavoro, const FormatiNumerici& formati) {
    const auto riga = lavoro.primoRecord(tabelle::Parametri);
    if (!riga)
        return riga.errore();
    QVariantList valori = *riga ? (*riga)->valori
                                : QVariantList(static_cast<qsizetype>(tabelle::Parametri.definizione()->campi.size()));
    for (const auto& [campo, formato] : campiFormati(formati))
        valori[campo->indice()] = formato->isEmpty() ? QVariant() : QVariant(*formato);
    return lavoro.aggiungiOModifica(tabelle::Parametri, *riga, valori);
}

} // namespace lvx
