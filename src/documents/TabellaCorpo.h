#pragma once

#include "documents/ArredoDocumento.h"
#include "documents/MisureContabili.h"
#include "print/ImpaginatoreCorpo.h"

#include <functional>

namespace lvx {

// The lump-sum works of the register and of the statements: under the body pages' heading the lump sum
// of the contract ("IMPORTO TOTALE CONTRATTO = ..."), then the table, one line per category with its
// code, description, aliquota, executed aliquota and amount to date, and in the register the amount to
// the previous statement; the amounts carried from page to page. Each document prints its own closing
// lines below the table.
class TabellaCategorieCorpo {
public:
    // intestazione: the title and subtitle of the body pages for a page number; conPrecedente: the
    // register's column of the previous amounts (and its lines for categories executed before only).
    TabellaCategorieCorpo(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                          const LayoutTabella& layout, const LavoriCorpoContabili& lavori,
                          std::function<IntestazioneDocumento(int pagina)> intestazione, bool conPrecedente);

    // The exact sums of the amounts printed.
    struct Totali {
        double aData = 0;
        double precedente = 0;
    };
    // The pages, the lines and the table closed on a page with room for righeChiusura rows below it.
    Totali stampa(double righeChiusura);
    // The last page closed; the caller turns it.
    void fine() { corpo_.fine(); }

    double b(int i) const { return confini_.value(i); }
    double& riga() { return corpo_.riga(); }
    int pagina() const { return corpo_.pagina(); }

private:
    void testa(double& riga);

    stampa::SpoolStampa& spool_;
    const ContestoDocumento& c_;
    const GeometriaDocumento& g_;
    const LayoutTabella& layout_;
    const LavoriCorpoContabili& lavori_;
    std::function<IntestazioneDocumento(int)> intestazione_;
    bool conPrecedente_;
    stampa::ImpaginatoreCorpo corpo_;
    QList<double> confini_;
    double rigaBase_ = 0;
};

} // namespace lvx
