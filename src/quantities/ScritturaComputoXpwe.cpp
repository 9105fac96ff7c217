// The examined XPWE bill written into a new job: general data and codings, blocks, the sections and groups
// the items use, the job's price list and the lines, valued as "Ricalcola" values them.
#include "quantities/ImportazioneComputoXpwe.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "archive/TestoGriglia.h"
#include "pricelist/ImportazioneElenco.h"
#include "quantities/StampeLavoro.h"
#include "quantities/ValutazioneMisure.h"
#include "state/FormatiLavoro.h"

#include <QHash>
#include <algorithm>

namespace lvx {

namespace {

using Genere = SegnalazioneXpwe::Genere;

// Empty text is stored as null, not as an empty string.
QVariant testoONull(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }
QVariant numeroONull(const std::optional<double>& numero) { return numero ? QVariant(*numero) : QVariant(); }

Esito scriviDatiGenerali(const LavoroXpwe& l, Archivio& archivio) {
    const auto primo = archivio.primoRecord(tabelle::DatiGenerali);
    if (!primo)
        return primo.errore();
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    // The values of the existing first record are reused, so fields not set here keep their
    // content. Without a record, a list of nulls sized to the table's fields is used.
    QVariantList valori = *primo ? (*primo)->valori : QVariantList(static_cast<qsizetype>(t->campi.size()));
    valori[campi::datiGenerali::Descrizione.indice()] = testoONull(l.descrizione);
    valori[campi::datiGenerali::Note.indice()] = testoONull(l.note);
    for (int k = 1; k <= 2; ++k) {
        const auto& codici = l.codifiche[static_cast<size_t>(k - 1)];
        // Only the file's two codings are written. A coding with no title is skipped, codes
        // included.
        if (l.titoliCodifiche[static_cast<size_t>(k - 1)].isEmpty())
            continue;
        TabellaTesto tabella;
        // Each code takes one grid row, 1-based: the code in column 1 and its description in
        // column 2.
        for (int r = 1; r <= codici.size(); ++r) {
            tabella.imposta(1, r, codici[r - 1].codice);
            tabella.imposta(2, r, codici[r - 1].descrizione);
        }
        valori[t->indiceCampo(campi::datiGenerali::titoloCodifica(k))] = l.titoliCodifiche[static_cast<size_t>(k - 1)];
        valori[t->indiceCampo(campi::datiGenerali::codiciCodifica(k))] =
            ScriviGriglia(tabella, 1, static_cast<int>(codici.size()), 1, 2);
    }
    return archivio.aggiungiOModifica(tabelle::DatiGenerali, *primo, valori);
}

// Adds the sections (or groups) after the job's own, numbered on.
Esito aggiungiCodici(Archivio& archivio, const TabellaSchema& tabella, const CampoSchema& codice,
                     const CampoSchema& descrizione, const CampoSchema& id,
                     const QList<std::pair<QString, QString>>& aggiunti) {
    // With nothing to add, the table is not even read.
    if (aggiunti.isEmpty())
        return {};
    const auto presenti = archivio.leggiTabella(tabella);
    if (!presenti)
        return presenti.errore();
    // New IDs continue from the highest existing one, or from 0 when the table is empty. With IDs
    // 3 and 7 present, two new codes get 8 and 9.
    double ultimo = 0;
    for (const Record& r : *presenti)
        ultimo = std::max(ultimo, r.valore(id).toDouble());
    const qsizetype campi = tabella.definizione()->campi.size();
    for (const auto& [c, d] : aggiunti) {
        QVariantList valori(campi);
        valori[codice.indice()] = c;
        valori[descrizione.indice()] = testoONull(d);
        valori[id.indice()] = ++ultimo;
        if (auto a = archivio.aggiungi(tabella, valori); !a)
            return a.errore();
    }
    return {};
}

// Keeps the error number and puts the place of the failure in front of the text.
Errore errorePer(const Errore& e, const QString& cosa) {
    return Errore{e.numero, QStringLiteral("%1: %2").arg(cosa, e.descrizione)};
}

} // namespace

// Steps run in a fixed order: formats, general data, blocks, sections, groups, price list, lines.
// The first failure is returned at once. The formats are needed for valuing the items and the
// lines.
Risultato<void> scriviLavoroXpwe(const LavoroXpwe& l, Archivio& archivio, const AvanzamentoComputoXpwe& avanzamento) {
    // Progress is reported at rows 0, 512, 1024 and so on, and once more at the end with totale of
    // totale.
    constexpr qsizetype passoAvanzamento = 512;
    const auto formati = leggiFormatiLavoro(archivio, {});
    if (!formati)
        return formati.errore();
    // The formats could be read, but the new job has no parameters row to take them from.
    if (!*formati)
        return Errore{Errore::ErroreGenerico, QStringLiteral("Il nuovo lavoro non ha la riga dei parametri.")};
    if (auto d = scriviDatiGenerali(l, archivio); !d)
        return d;

    // The block table is emptied and refilled only when the file has blocks; otherwise the job
    // keeps its own. Each ID equals the block's number.
    if (!l.blocchi.isEmpty()) {
        if (auto s = archivio.svuota(tabelle::Blocchi); !s)
            return s;
        for (const auto& [numero, descrizione] : l.blocchi) {
            QVariantList valori(tabelle::Blocchi.definizione()->campi.size());
            valori[campi::blocchi::Blocco.indice()] = numero;
            valori[campi::blocchi::Descrizione.indice()] = testoONull(descrizione);
            valori[campi::blocchi::ID.indice()] = static_cast<double>(numero);
            if (auto a = archivio.aggiungi(tabelle::Blocchi, valori); !a)
                return errorePer(a.errore(), QStringLiteral("Blocco %1").arg(numero));
        }
    }
    if (auto s = aggiungiCodici(archivio, tabelle::SezioniLavoro, campi::sezioniLavoro::Sezione,
                                campi::sezioniLavoro::Descrizione, campi::sezioniLavoro::ID, l.sezioni);
        !s)
        return s;
    if (auto g = aggiungiCodici(archivio, tabelle::GruppiLavoro, campi::gruppiLavoro::Gruppo,
                                campi::gruppiLavoro::Descrizione, campi::gruppiLavoro::ID, l.gruppi);
        !g)
        return g;

    namespace ce = campi::epu;
    // Prices are keyed by section and item and built from the very values just stored, nulls
    // included. An item that repeats replaces the earlier entry, since QHash::insert overwrites.
    QHash<QString, PrezziVoce> prezzi;
    const qsizetype campiEpu = tabelle::Epu.definizione()->campi.size();
    for (qsizetype i = 0; i < l.voci.size(); ++i) {
        const VoceLavoroXpwe& v = l.voci[i];
        QVariantList valori(campiEpu);
        valori[ce::Sezione.indice()] = v.sezione;
        valori[ce::Voce.indice()] = v.voce;
        valori[ce::DescRidotta.indice()] = testoONull(v.descRidotta);
        valori[ce::DescEstesa.indice()] = testoONull(v.descEstesa);
        valori[ce::Descrizione.indice()] = testoONull(v.descrizione);
        valori[ce::UM.indice()] = testoONull(v.um);
        valori[ce::Prezzo.indice()] = numeroONull(v.prezzo);
        valori[ce::Sic.indice()] = numeroONull(v.sicurezza);
        valori[ce::PercMdO.indice()] = numeroONull(v.percentualeManodopera);
        valori[ce::Manodopera.indice()] = numeroONull(v.manodopera);
        valori[ce::Gruppo.indice()] = testoONull(v.gruppo);
        valori[ce::ID.indice()] = static_cast<double>(i + 1); // the file's order
        if (auto a = archivio.aggiungi(tabelle::Epu, valori); !a)
            return errorePer(a.errore(), QStringLiteral("Voce %1 dell'elenco").arg(v.voce));
        prezzi.insert(chiaveVoce(v.sezione, v.voce),
                      prezziPerRicalcolo(valori[ce::Prezzo.indice()], valori[ce::Manodopera.indice()], **formati));
    }

    namespace cc = campi::computo;
    const qsizetype campiComputo = tabelle::Computo.definizione()->campi.size();
    const qint64 totale = l.righe.size();
    for (qsizetype i = 0; i < l.righe.size(); ++i) {
        if (avanzamento && i % passoAvanzamento == 0 && !avanzamento(FaseComputoXpwe::Scrittura, i, totale))
            return Errore{Errore::Annullato, QStringLiteral("Importazione interrotta: nessun lavoro è stato creato.")};
        const RigaLavoroXpwe& r = l.righe[i];
        // A line whose item is not in the list gets a default-constructed PrezziVoce.
        const ValoriRiga v = valutaInRicalcolo(r.valore,
                                               prezzi.value(chiaveVoce(r.sezione, r.voce)), **formati);
        QVariantList valori(campiComputo);
        valori[cc::Blocco.indice()] = r.blocco;
        valori[cc::Sezione.indice()] = r.sezione;
        valori[cc::Voce.indice()] = r.voce;
        valori[cc::Progr.indice()] = r.progr;
        valori[cc::Descrizione.indice()] = testoONull(r.descrizione);
        valori[cc::Espressione.indice()] = testoONull(r.espressione);
        valori[cc::Quant.indice()] = v.quantita;
        valori[cc::Importo.indice()] = v.importo;
        valori[cc::Manodopera.indice()] = v.manodopera;
        // Only the first two code fields are filled, matching the two codings written in the
        // general data.
        valori[cc::campoCodice(1)] = testoONull(r.codice1);
        valori[cc::campoCodice(2)] = testoONull(r.codice2);
        if (auto a = archivio.aggiungi(tabelle::Computo, valori); !a)
            return errorePer(a.errore(), QStringLiteral("Blocco %1, voce %2, riga %3").arg(r.blocco).arg(r.voce).arg(r.progr));
    }
    if (avanzamento && !avanzamento(FaseComputoXpwe::Scrittura, totale, totale))
        return Errore{Errore::Annullato, QStringLiteral("Importazione interrotta: nessun lavoro è stato creato.")};
    return {};
}

Risultato<void> importaComputoXpwe(const LavoroXpwe& lavoro, const QString& destinazione,
                                   const AvanzamentoComputoXpwe& avanzamento) {
    const ResocontoComputoXpwe& r = lavoro.resoconto;
    // Checked before any archive is created: too-long codes, or a file without measurements, stop
    // the import with nothing written.
    if (r.quante(Genere::CodiceLungo) > 0)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("%1 codici superano i %2 caratteri: indicare un prefisso da togliere perché "
                                     "tutti i codici entrino nel campo.")
                          .arg(r.quante(Genere::CodiceLungo))
                          .arg(lunghezzaMassimaCodice)};
    if (r.righe == 0)
        return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("Il file non contiene misure da importare.")};
    // The base tables are created first, then the job is written into the new archive.
    return Archivio::crea(destinazione, [&](Archivio& archivio) -> Esito {
        if (auto t = CreaTabelleBaseComputo(archivio); !t)
            return t;
        return scriviLavoroXpwe(lavoro, archivio, avanzamento);
    });
}

} // namespace lvx
