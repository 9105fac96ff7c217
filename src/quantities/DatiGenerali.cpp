/*
 * Maps the job's single "Dati Generali" record onto the window's box texts and back. legame binds
 * the key and then each shown field, with the tag and length casella gives it. leggi and memorizza
 * put the key text from chiaveDelRecord in front of the box texts, so the binding's first entry
 * takes it. Only leggi may add the record with key 1. elimina is memorizza with every box empty.
 * leggiCodifiche reads the coding fields straight from the first record, without the binding.
 */
#include "quantities/DatiGenerali.h"

#include "input/LegameRecord.h"
#include "state/FormatiLavoro.h"

namespace lvx::datiGenerali {

namespace {

const QString campoChiave = QStringLiteral("Chiave");

// The boxes bound to the record: the key first (it is never shown: the record is always the first one),
// then the window's boxes in field order.
LegameRecord legame() {
    LegameRecord l(tabelle::DatiGenerali, LegameRecord::Disposizione::Diretta);
    l.aggiungi(campoChiave, true);
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    const QString tabellaCodici = QStringLiteral("Tabella Codici");
    int i = 0;
    for (const DefinizioneCampo& campo : t->campi) {
        if (campo.nome == campoChiave || campo.nome == tabellaCodici)
            continue;
        // i counts only the shown fields, so box i is the i-th field after the key once "Tabella
        // Codici" is skipped.
        const CampoRecord c = casella(i++);
        l.aggiungi(campo.nome, false, c.etichetta.testo(), c.lunghezzaMassima);
    }
    return l;
}

// The key text of the job's first record, adding it (key 1) when the table has none and aggiungi says so.
Risultato<std::optional<QString>> chiaveDelRecord(Archivio& lavoro, bool aggiungi) {
    const auto primo = lavoro.primoRecord(tabelle::DatiGenerali);
    if (!primo)
        return primo.errore();
    // When a record exists, its first value is taken as the key text.
    if (*primo)
        return std::optional<QString>((*primo)->valore(0).toString());
    if (!aggiungi)
        return std::optional<QString>();
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    QVariantList valori(static_cast<qsizetype>(t->campi.size()));
    // Only the key is set; every other field of the new record stays a null QVariant.
    valori[t->indiceCampo(campoChiave)] = 1;
    if (auto aggiunto = lavoro.aggiungi(tabelle::DatiGenerali, valori); !aggiunto)
        return aggiunto.errore();
    return std::optional<QString>(QStringLiteral("1"));
}

} // namespace

CampoRecord casella(int i) {
    CampoRecord c;
    c.posizioneTab = i;
    switch (i) {
    case DataInizio:
    case UltimaRevisione:
        c.etichetta = Etichetta(QStringLiteral("TOLD+"));
        c.lunghezzaMassima = 10;
        break;
    case Note:
        c.etichetta = Etichetta(QStringLiteral("MOL"));
        c.lunghezzaMassima = lunghezzaNote;
        break;
    default:
        // The description and the code lists are memos without a limit; the coding titles are short.
        const bool titolo = i >= titoloCodifica(1) && (i - titoloCodifica(1)) % 2 == 0;
        c.etichetta = Etichetta(titolo ? QStringLiteral("AOL") : QStringLiteral("MOL"));
        c.lunghezzaMassima = titolo ? lunghezzaTitolo : 0;
        break;
    }
    return c;
}

Risultato<QStringList> leggi(Archivio& lavoro) {
    Archivio::Transazione transazione(lavoro);
    const auto chiave = chiaveDelRecord(lavoro, !lavoro.solaLettura());
    if (!chiave)
        return chiave.errore();
    // With no record and none added (a read-only job), every box is empty and commit is never
    // reached.
    if (!*chiave)
        return QStringList(numeroCaselle);
    // The commit keeps a record that chiaveDelRecord has just added.
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    LegameRecord l = legame();
    QStringList testi{**chiave};
    if (auto letto = l.LeggiRecord(lavoro, testi); !letto)
        return letto.errore();
    // The key leads the list only for the binding; dropping it makes index i box i again.
    testi.removeFirst();
    return testi;
}

Risultato<void> memorizza(Archivio& lavoro, const QStringList& testi, const std::optional<FormatiNumerici>& formati) {
    // The formats are checked before the transaction starts, so a refusal writes nothing.
    if (formati)
        if (auto ok = controllaFormatiLavoro(*formati); !ok)
            return ok;
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio();
    // Nothing is added here; a job without the record is written with key "1", the key leggi would
    // have added.
    const auto chiave = chiaveDelRecord(lavoro, false);
    if (!chiave)
        return chiave.errore();
    LegameRecord l = legame();
    if (auto scritto = l.ScriviRecord(lavoro, QStringList{chiave->value_or(QStringLiteral("1"))} + testi); !scritto)
        return scritto;
    if (formati)
        if (auto scritti = scriviFormatiLavoro(lavoro, *formati); !scritti)
            return scritti;
    return transazione.commit();
}

Risultato<void> elimina(Archivio& lavoro) { return memorizza(lavoro, QStringList(numeroCaselle), std::nullopt); }

Risultato<std::array<Codifica, campi::datiGenerali::numeroCodifiche>> leggiCodifiche(Archivio& lavoro) {
    std::array<Codifica, campi::datiGenerali::numeroCodifiche> codifiche;
    const auto primo = lavoro.primoRecord(tabelle::DatiGenerali);
    if (!primo)
        return primo.errore();
    if (!*primo)
        return codifiche;
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    // k runs from 1 to numeroCodifiche. The field names come from campi::datiGenerali, not from
    // the box indexes of casella.
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        Codifica& c = codifiche[static_cast<size_t>(k - 1)];
        c.titolo = (*primo)->valore(t->indiceCampo(campi::datiGenerali::titoloCodifica(k))).toString();
        c.codici = (*primo)->valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(k)));
    }
    return codifiche;
}

} // namespace lvx::datiGenerali
