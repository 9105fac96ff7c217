/*
 * Reads the job's contract state from the first rows of "Appalto" and "Dati Generali" into a
 * scratch DatiContratto. The caller's copy is replaced only after every read has succeeded, so a
 * failure leaves it emptied. Coding numbers read from "Appalto" choose which numbered title and
 * code fields of "Dati Generali" fill the three coding tables.
 */
#include "state/DatiAppalto.h"

#include "archive/Archivio.h"

namespace lvx {

namespace {

// A Null amount counts as zero, so a missing amount falls into the "no amounts" cases of
// TipoLavori.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

// Only exact zero counts as absent, so any other value, even a negative one, is an amount. For
// example, n = 1200.5 and c = 0 gives 3.
int TipoLavori(double n, double c) {
    if (n != 0 && c == 0)
        return 3;
    if (n != 0 && c != 0)
        return 2;
    if (n == 0 && c != 0)
        return 1;
    return 0;
}

// Text that is not a number fails toInt, so it means no coding. For example, 0 gives nothing and 4
// gives 4.
std::optional<int> numeroCodifica(const QVariant& valore) {
    if (valore.isNull())
        return std::nullopt;
    bool ok = false;
    const int k = valore.toInt(&ok);
    if (!ok || k < 1 || k > campi::datiGenerali::numeroCodifiche)
        return std::nullopt;
    return k;
}

Risultato<void> CaricaDatiAppalto(Archivio& lavoro, DatiContratto& contratto) {
    // Emptied first, so every early return leaves the caller with an empty state rather than the
    // previous job's.
    contratto.svuota();
    DatiContratto letto;
    const auto appalto = lavoro.primoRecord(tabelle::Appalto);
    if (!appalto)
        return appalto.errore();
    // Positions 0-2 pair Codifica2..4 with the financing, labour and supplementary tables. When
    // "Appalto" has no row, all three stay empty and "Dati Generali" is read only for its errors.
    std::optional<int> codifiche[3];
    if (*appalto) {
        const Record& riga = **appalto;
        letto.TipoLavori = TipoLavori(numero(riga.valore(campi::appalto::MisuraLavoriNetto)),
                                      numero(riga.valore(campi::appalto::BaseDAsta1)));
        if (const QVariant v = riga.valore(campi::appalto::Categorie); !v.isNull())
            letto.CategorieMisura = LeggiGriglia(v.toString());
        if (const QVariant v = riga.valore(campi::appalto::Categorie1); !v.isNull())
            letto.CategorieCorpo = LeggiGriglia(v.toString());
        const CampoSchema* campiCodifica[3] = {&campi::appalto::Codifica2, &campi::appalto::Codifica3,
                                               &campi::appalto::Codifica4};
        for (int i = 0; i < 3; ++i)
            codifiche[i] = numeroCodifica(riga.valore(*campiCodifica[i]));
    }

    const auto generali = lavoro.primoRecord(tabelle::DatiGenerali);
    if (!generali)
        return generali.errore();
    if (*generali) {
        const auto definizione = lavoro.struttura(tabelle::DatiGenerali);
        if (!definizione)
            return definizione.errore();
        TabellaTesto* tabelleCodifica[3] = {&letto.CodificaFinanziamento, &letto.CodificaManodopera,
                                            &letto.CodificaSupplementare};
        for (int i = 0; i < 3; ++i) {
            if (!codifiche[i])
                continue;
            const int k = *codifiche[i];
            // Field indices are found by name because the coding number k picks the field. For
            // example, Codifica3 = 2 fills CodificaManodopera from the fields of coding 2.
            const QVariant titolo = (*generali)->valore(definizione->indiceCampo(campi::datiGenerali::titoloCodifica(k)));
            // A blank title drops the whole coding, even when its codes are set.
            if (titolo.isNull() || titolo.toString().trimmed().isEmpty())
                continue;
            const QVariant codici = (*generali)->valore(definizione->indiceCampo(campi::datiGenerali::codiciCodifica(k)));
            if (!codici.isNull())
                *tabelleCodifica[i] = LeggiGriglia(codici.toString());
            // The title is written after the grid is parsed, so it overwrites whatever the codes
            // put in cell (0, 0).
            tabelleCodifica[i]->imposta(0, 0, titolo.toString().trimmed());
        }
    }
    contratto = letto;
    return {};
}

} // namespace lvx
