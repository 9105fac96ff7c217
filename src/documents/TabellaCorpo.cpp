// The lump-sum works table of the register and the statements.
#include "documents/TabellaCorpo.h"

#include "input/Numeri.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

namespace lvx {

namespace {

const QString modelloAliquota = QStringLiteral("##0.00000");

} // namespace

TabellaCategorieCorpo::TabellaCategorieCorpo(stampa::SpoolStampa& spool, const ContestoDocumento& contesto,
                                             const GeometriaDocumento& g, const LayoutTabella& layout,
                                             const LavoriCorpoContabili& lavori,
                                             std::function<IntestazioneDocumento(int pagina)> intestazione,
                                             bool conPrecedente)
    : spool_(spool), c_(contesto), g_(g), layout_(layout), lavori_(lavori), intestazione_(std::move(intestazione)),
      conPrecedente_(conPrecedente), corpo_(spool, {}, 1) {
    // The boundaries are taken here so that b() and the carried columns below are usable before
    // the first heading; each heading replaces them with those of the table it draws.
    confini_ = layout_.confini(4, g_.c);
    // The carried columns follow the printed amounts: the amount to date at column 5, and the
    // previous amount at column 6 only for the register. Their order must match the list that
    // stampa stores in corpo_.totali().
    QList<double> colonne{b(5) - 0.25};
    if (conPrecedente_)
        colonne << b(6) - 0.25;
    corpo_.setRiporto(RiportoDocumento(b(4) - 1, colonne, c_.formati.App_Imp_Sta));
    corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) {
                          ChiusuraPagina(spool_, c_, layout_, riga, rigaBase_, confini_);
                      }});
}

void TabellaCategorieCorpo::testa(double& riga) {
    IntestazionePagina(spool_, c_, g_, intestazione_(corpo_.pagina()));
    // The contract's lump sum sits above the table. Resetting riga to 10 starts the table's
    // heading below it on every page.
    spool_.StampaTesto(9, 5, 0, 10, 0, QStringLiteral("000"),
                       QStringLiteral("IMPORTO TOTALE CONTRATTO = %1 (euro)").arg(formatta(lavori_.base, c_.formati.App_Imp_Sta)));
    riga = 10;
    const auto intestazione = stampa::IntestazioneTabella(spool_, layout_, riga, 4, g_.c);
    rigaBase_ = intestazione.rigaBase;
    confini_ = intestazione.confini;
}

TabellaCategorieCorpo::Totali TabellaCategorieCorpo::stampa(double righeChiusura) {
    const QString& modello = c_.formati.App_Imp_Sta;
    const int ultimaColonna = conPrecedente_ ? 6 : 5;
    SommaEsatta aData(modello);
    SommaEsatta precedente(modello);
    corpo_.interruzione();
    double& riga = corpo_.riga();
    bool righe = false;
    for (const CategoriaCorpoContabile& categoria : lavori_.categorie) {
        // A category with nothing executed is skipped, except in the register when an earlier
        // statement credited it. For example, eseguita 0 with precedente 0.3 prints only when
        // conPrecedente is set.
        if (categoria.eseguita == 0 && !(conPrecedente_ && categoria.precedente != 0))
            continue;
        corpo_.seOltre(g_.l - 4);
        righe = true;
        riga += 1;
        spool_.StampaCentro(riga, (b(0) + b(1)) / 2, b(1) - b(0), categoria.codice);
        spool_.StampaSinistra(riga, b(1) + 0.25, b(2) - b(1) - 0.5, categoria.descrizione);
        spool_.StampaDestra(riga, b(3) - 0.25, 0, formatta(categoria.aliquota, modelloAliquota));
        spool_.StampaDestra(riga, b(4) - 0.25, 0, formatta(categoria.eseguita, modelloAliquota));
        spool_.StampaDestra(riga, b(5) - 0.25, 0, formatta(categoria.importo, modello));
        // The running sums are stored after every line, so a page break carries exactly the totals
        // of the lines printed so far.
        aData += categoria.importo;
        QList<double> totali{aData.valore()};
        if (conPrecedente_) {
            spool_.StampaDestra(riga, b(6) - 0.25, 0, formatta(categoria.importoPrecedente, modello));
            precedente += categoria.importoPrecedente;
            totali << precedente.valore();
        }
        corpo_.totali() = totali;
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, b(0), b(ultimaColonna), 1);
    }
    // The closing lines stay on the page of the table's end.
    corpo_.seOltre(g_.l + 6 - righeChiusura);
    corpo_.setPagina({});
    // Each line left riga on the row of its rule. Stepping back one row draws the closing against
    // the last line rather than a row below it.
    if (righe)
        riga -= 1;
    stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
    // Without conPrecedente the previous total stays 0.
    return {aData.valore(), precedente.valore()};
}

} // namespace lvx
