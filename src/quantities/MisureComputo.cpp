/*
 * Reads, writes, deletes and values the measurement lines of one bill item in one block of a job
 * archive. LetturaMisure turns the stored rows into grid text. MemorizzaMisure converts and checks
 * every grid row through valoriRiga first; then, in one transaction, it deletes the item's lines
 * with EliminaMisure, adds the new ones and, when asked, adds the item to the job's "EPU".
 * cercaVoce looks the item up in the job's "EPU" first and builds a row from the price-list
 * archive with voceEpuDaElenco only when the job lacks it. LeggiCodifiche prepares the coding
 * columns from the job's general data.
 */
#include "quantities/MisureComputo.h"

#include "input/CampiInput.h"
#include "input/Numeri.h"
#include "pricelist/DettaglioCodifica.h"
#include "pricelist/FamigliaVoce.h"

namespace lvx {

namespace {

namespace cc = campi::computo;

// The lines of an item in a block. The code columns compare without regard to case, as the archive's
// key does.
const QString condizioneVoce = QStringLiteral("\"Blocco\" = ? AND \"Sezione\" = ? AND \"Voce\" = ?");

// Codes are trimmed here and in valoriRiga alike, so the lines read, counted, deleted and written
// are all keyed by the same trimmed codes.
QVariantList parametriVoce(const VoceComputo& v) { return {v.blocco, v.sezione.trimmed(), v.voce.trimmed()}; }

// The field each grid column feeds and the tag its text is read with.
struct ColonnaMisura {
    int colonna;
    const CampoSchema* campo;
    const char* tag;
};
// Each numeric cell is read by valoreDaCampo with its own tag: the three amounts with "DOL", the
// line ID with "SOL".
const ColonnaMisura colonneNumeriche[] = {
    {colonneMisure::Quantita, &cc::Quant, "DOL"},
    {colonneMisure::Importo, &cc::Importo, "DOL"},
    {colonneMisure::Manodopera, &cc::Manodopera, "DOL"},
    {colonneMisure::ID, &cc::ID, "SOL"},
};

// Prefixes the grid row number, as in "Riga 3: ...", and uses ConversioneTipo unless another error
// number is given.
Errore suRiga(int riga, const QString& testo, int numero = Errore::ConversioneTipo) {
    return {numero, QStringLiteral("Riga %1: %2").arg(riga).arg(testo)};
}

// Cells are 0-based while colonneMisure counts from 1, hence the -1; value() gives "" past the
// end, so a short row with no such cells counts as blank.
bool rigaVuota(const QStringList& celle) {
    return celle.value(colonneMisure::Descrizione - 1).trimmed().isEmpty() &&
           celle.value(colonneMisure::Espressione - 1).trimmed().isEmpty();
}

// The stored values of a grid row, checked as the archive would check them.
Risultato<QVariantList> valoriRiga(const DefinizioneTabella& t, const VoceComputo& voce, int progr, int riga,
                                   const QStringList& celle) {
    // Sized to the whole table so every field has a slot; a field not set below stays a null
    // QVariant until conversion.
    QVariantList valori(static_cast<qsizetype>(t.campi.size()));
    valori[cc::Blocco.indice()] = voce.blocco;
    valori[cc::Sezione.indice()] = voce.sezione.trimmed();
    valori[cc::Voce.indice()] = voce.voce.trimmed();
    valori[cc::Progr.indice()] = progr;
    const auto cella = [&](int colonna) { return celle.value(colonna - 1); };
    // An empty cell is stored as Null rather than as an empty text.
    const auto testoONull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    valori[cc::Descrizione.indice()] = testoONull(cella(colonneMisure::Descrizione));
    valori[cc::Espressione.indice()] = testoONull(cella(colonneMisure::Espressione));
    for (const ColonnaMisura& c : colonneNumeriche) {
        const auto v = valoreDaCampo(Etichetta(QString::fromLatin1(c.tag)), cella(c.colonna));
        if (!v)
            return suRiga(riga, QStringLiteral("%1: %2").arg(c.campo->nome(), v.errore().descrizione));
        valori[c.campo->indice()] = *v;
    }
    // The quantity is checked only after its cell has been converted to a number.
    if (const auto errore = erroreQuantita(valori[cc::Quant.indice()].toDouble()))
        return suRiga(riga, *errore);
    // A blank code is stored as Null, like the empty description and expression.
    for (int k = 1; k <= cc::numeroCodici; ++k) {
        const QString codice = cella(colonneMisure::codice(k)).trimmed();
        valori[cc::campoCodice(k)] = testoONull(codice);
    }
    // Every field, set or not, goes through Archivio::convertiPerCampo, so a bad value is refused
    // here, naming its field, rather than when the row is inserted.
    for (int campo = 0; campo < t.campi.size(); ++campo) {
        const auto convertito = Archivio::convertiPerCampo(t, campo, valori[campo]);
        if (!convertito)
            return suRiga(riga, QStringLiteral("%1: %2").arg(t.campi[campo].nome, convertito.errore().descrizione),
                          convertito.errore().numero);
        valori[campo] = *convertito;
    }
    return valori;
}

} // namespace

// With no "EPU" row the prices are PrezziVoce's defaults.
PrezziVoce VoceValutata::prezzi() const {
    if (!epu)
        return {};
    return {epu->valore(campi::epu::Prezzo).toDouble(), epu->valore(campi::epu::Manodopera).toDouble()};
}

// Gives an empty optional when "Prezzi" lacks (sezione, voce); an error from any lookup is passed
// on.
Risultato<std::optional<Record>> voceEpuDaElenco(Archivio& elenco, const QString& sezione, const QString& voce) {
    const auto prezzo = elenco.cerca(tabelle::Prezzi, {sezione.trimmed(), voce.trimmed()});
    if (!prezzo)
        return prezzo.errore();
    if (!*prezzo)
        return std::optional<Record>();
    const DefinizioneTabella* epu = tabelle::Epu.definizione();
    Record r;
    r.valori = QVariantList(static_cast<qsizetype>(epu->campi.size()));
    r.valori[campi::epu::Sezione.indice()] = sezione.trimmed();
    r.valori[campi::epu::Voce.indice()] = voce.trimmed();
    // The priced item's own fields, by name: description, unit, price, safety and labour shares, group, ID.
    for (const CampoSchema* campo : {&campi::prezzi::Descrizione, &campi::prezzi::UM, &campi::prezzi::Prezzo,
                                     &campi::prezzi::Sic, &campi::prezzi::PercMdO, &campi::prezzi::Manodopera,
                                     &campi::prezzi::Gruppo, &campi::prezzi::ID})
        r.valori[epu->indiceCampo(campo->nome())] = (*prezzo)->valore(*campo);
    // The descriptions are the family's: the item's own row of "Voci", else the row of its first three parts.
    for (const QString& codice : {voce.trimmed(), famigliaDi(voce)}) {
        const auto famiglia = elenco.cerca(tabelle::Voci, {sezione.trimmed(), codice});
        if (!famiglia)
            return famiglia.errore();
        if (*famiglia) {
            r.valori[campi::epu::DescRidotta.indice()] = (*famiglia)->valore(campi::voci::DescRidotta);
            r.valori[campi::epu::DescEstesa.indice()] = (*famiglia)->valore(campi::voci::DescEstesa);
            break;
        }
    }
    return std::optional<Record>(r);
}

Risultato<VoceValutata> cercaVoce(Archivio& lavoro, Archivio* elenco, const QString& sezione, const QString& voce) {
    // Blank section or code: an empty result without any lookup.
    if (sezione.trimmed().isEmpty() || voce.trimmed().isEmpty())
        return VoceValutata{};
    const auto delLavoro = lavoro.cerca(tabelle::Epu, {sezione.trimmed(), voce.trimmed()});
    if (!delLavoro)
        return delLavoro.errore();
    // When the job has the item, or no price list is open, the job's lookup is returned as it is,
    // possibly empty, and never marked to be added.
    if (*delLavoro || !elenco)
        return VoceValutata{*delLavoro, false};
    const auto dallElenco = voceEpuDaElenco(*elenco, sezione, voce);
    if (!dallElenco)
        return dallElenco.errore();
    // daAggiungere is true only when the price list supplied a row.
    return VoceValutata{*dallElenco, dallElenco->has_value()};
}

Risultato<QList<QStringList>> LetturaMisure(Archivio& lavoro, const VoceComputo& voce) {
    // An incomplete key gives no rows and runs no query.
    if (!voce.completa())
        return QList<QStringList>();
    const auto record = lavoro.leggiDove(tabelle::Computo, condizioneVoce, parametriVoce(voce), {cc::Progr.nome()});
    if (!record)
        return record.errore();
    QList<QStringList> righe;
    righe.reserve(record->size());
    for (const Record& r : *record) {
        QStringList celle;
        // Cells start at Descrizione's field, so cell 0 is grid column 1 as colonneMisure expects;
        // texts stay texts, other values become text through numeroInTesto, and Null becomes "".
        for (int campo = cc::Descrizione.indice(); campo < r.valori.size(); ++campo) {
            const QVariant v = r.valore(campo);
            celle << (v.isNull() ? QString() : v.typeId() == QMetaType::QString ? v.toString() : numeroInTesto(v.toDouble()));
        }
        righe << celle;
    }
    return righe;
}

Risultato<int> MemorizzaMisure(Archivio& lavoro, const VoceComputo& voce, const QList<QStringList>& righe,
                               const std::optional<Record>& voceDaAggiungere) {
    if (!voce.completa())
        return Errore{Errore::ErroreGenerico, QStringLiteral("Indicare blocco, sezione e voce prima di memorizzare le misure.")};
    const DefinizioneTabella* t = tabelle::Computo.definizione();
    // Every row is converted and checked before anything is written.
    QList<QVariantList> daScrivere;
    for (int r = 0; r < righe.size(); ++r) {
        if (rigaVuota(righe[r]))
            continue;
        auto valori = valoriRiga(*t, voce, static_cast<int>(daScrivere.size()) + 1, r + 1, righe[r]);
        if (!valori)
            return valori.errore();
        daScrivere << *valori;
    }
    // The transaction opens only after every row has passed, so a refused row never starts one.
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    // Deleting every line and inserting the renumbered ones makes the stored lines match the grid
    // exactly, gaps included.
    if (auto eliminate = EliminaMisure(lavoro, voce); !eliminate)
        return eliminate.errore();
    for (const QVariantList& valori : daScrivere)
        if (auto aggiunta = lavoro.aggiungi(tabelle::Computo, valori); !aggiunta)
            return suRiga(valori[cc::Progr.indice()].toInt(), aggiunta.errore().descrizione, aggiunta.errore().numero);
    // The item is added only when at least one line was stored and the job still lacks it, so an
    // empty grid or a second save adds nothing.
    if (voceDaAggiungere && !daScrivere.isEmpty()) {
        const auto presente = lavoro.cerca(tabelle::Epu, {voce.sezione.trimmed(), voce.voce.trimmed()});
        if (!presente)
            return presente.errore();
        if (!*presente)
            if (auto aggiunta = lavoro.aggiungi(tabelle::Epu, voceDaAggiungere->valori); !aggiunta)
                return aggiunta.errore();
    }
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return static_cast<int>(daScrivere.size());
}

Risultato<int> EliminaMisure(Archivio& lavoro, const VoceComputo& voce) {
    if (!voce.completa())
        return 0;
    // Counted before deleting, since the count is the result.
    auto conta = lavoro.interroga(QStringLiteral("SELECT count(*) FROM \"Computo\" WHERE ") + condizioneVoce,
                                        parametriVoce(voce));
    if (!conta)
        return conta.errore();
    const int righe = conta->next() ? conta->value(0).toInt() : 0;
    if (auto eliminate = lavoro.esegui(QStringLiteral("DELETE FROM \"Computo\" WHERE ") + condizioneVoce, parametriVoce(voce));
        !eliminate)
        return eliminate.errore();
    return righe;
}

Risultato<CodificheComputo> LeggiCodifiche(Archivio& lavoro) {
    const auto generali = lavoro.primoRecord(tabelle::DatiGenerali);
    if (!generali)
        return generali.errore();
    CodificheComputo c;
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        // Without a general data row every coding is shown and none has entries.
        if (!*generali) {
            c.mostrata[i] = true;
            continue;
        }
        const QString codici = (*generali)->valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(k))).toString();
        c.mostrata[i] = codificaDefinita(codici);
        for (const QStringList& riga : LeggiCodifica(codici))
            if (const QString codice = riga.value(0).trimmed(); !codice.isEmpty())
                c.voci[i] << QStringLiteral("%1 (%2)").arg(codice, riga.value(1).trimmed());
        // Entries sort as text, so "A (...)" comes before "B (...)".
        c.voci[i].sort();
    }
    return c;
}

} // namespace lvx
