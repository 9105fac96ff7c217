// The accounts register.
#include "documents/DocumentoRegistro.h"

#include "documents/ArredoDocumento.h"
#include "documents/MisureContabili.h"
#include "documents/TabellaCorpo.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

namespace lvx {

using stampa::SpoolStampa;

namespace {

namespace cl = campi::libretto;
using sqlElenco::q;

// Entry number, date, article, description, book, page of the book, quantity, unit price, amount,
// labour.
constexpr int colonneRegistro = 10;
// Code, category, category aliquota, executed aliquota, amount to date, amount to the previous statement.
constexpr int colonneRegistroCorpo = 6;

// The body pages' subtitle: the final statement's, or the window's title.
QString sottotitolo(const ContestoDocumento& c) { return c.opzione ? QStringLiteral("STATO FINALE") : c.titolo(); }

// The register's measured-works body: its pages' heading and closing, one entry at a time, the totals.
class CorpoRegistro : public CorpoDocumento {
public:
    CorpoRegistro(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                  const LayoutTabella& layout)
        : CorpoDocumento(spool, contesto, g, layout), importo_(contesto.formati.App_Imp_Sta),
          manodopera_(contesto.formati.App_Imp_Sta) {
        // The amount and labour of the statement go from page to page.
        corpo_.setRiporto(RiportoDocumento(b(4) - 0.25, {b(9) - 0.5, b(10) - 0.5}, c_.formati.App_Imp_Sta));
        corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) { chiudiTabella(riga); }});
    }

    void voce(const MisuraContabile& m);
    // The end of the register's measured works: the statement's and the to-date totals, the signatures.
    // precedenti: the totals of the books before N, to which the statement's are added.
    void fine(const TotaleContabile& precedenti);
    QList<NumeroContabile>& numeri() { return numeri_; }

private:
    void testa(double& riga) {
        intestazione(riga, {corpo_.pagina(),
                            QStringLiteral("REGISTRO DI CONTABILITA' S.A.L. N. %1  (A MISURA)").arg(c_.numero),
                            sottotitolo(c_)});
    }

    SommaEsatta importo_;
    SommaEsatta manodopera_;
    QList<NumeroContabile> numeri_;
};

void CorpoRegistro::voce(const MisuraContabile& m) {
    double& riga = corpo_.riga();
    if (!corpo_.seOltre(g_.l - 4)) {
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneRegistro), 1);
    }
    riga += 1;
    const int numero = static_cast<int>(numeri_.size()) + 1;
    numeri_.append({m.chiave, numero});
    spool_.StampaDestra(riga, b(1) - 0.25, 0, QString::number(numero));
    spool_.StampaCentro(riga, (b(1) + b(2)) / 2, b(2) - b(1), dataInTesto(dataDaArchivio(m.dataMisura)));
    if (!m.testi.id.isNull())
        spool_.StampaDestra(riga, b(3) - 0.25, 0, numeroInTesto(m.testi.id.toDouble()));

    ParagrafiVoce(corpo_, b(3) + 0.25, b(4) - b(3) - 0.5, g_.l - 2, m.voce, m.testi);

    // The figures on the row where the texts end, on the page where they end.
    const FormatiNumerici& f = c_.formati;
    spool_.StampaDestra(riga, b(4) - 0.25, 0, QStringLiteral("Totale ") + m.testi.um);
    spool_.StampaDestra(riga, b(5) - 0.25, 0, QString::number(m.libretto));
    if (!m.paginaLibretto.isNull())
        spool_.StampaDestra(riga, b(6) - 0.25, 0, numeroInTesto(m.paginaLibretto.toDouble()));
    spool_.StampaDestra(riga, b(7) - 0.5, 0, formatta(m.valore.quantita, modelloQuantitaDocumento));
    spool_.StampaDestra(riga, b(8) - 0.5, 0, formatta(m.prezzo, f.App_PU_Sta));
    spool_.StampaDestra(riga, b(9) - 0.5, 0, formatta(m.valore.importo, f.App_Imp_Sta));
    spool_.StampaDestra(riga, b(10) - 0.5, 0, formatta(m.valore.manodopera, f.App_Imp_Sta));
    importo_ += m.valore.importo;
    manodopera_ += m.valore.manodopera;
    corpo_.totali() = {importo_.valore(), manodopera_.valore()};
}

void CorpoRegistro::fine(const TotaleContabile& precedenti) {
    // An empty book still has its page, with the table and the totals; the totals and the signatures
    // need the rows an entry would.
    if (!corpo_.paginaInCorso())
        corpo_.interruzione();
    else
        corpo_.seOltre(g_.l - 4);
    corpo_.setPagina({});
    double& riga = corpo_.riga();
    const QString& modello = c_.formati.App_Imp_Sta;
    const auto totali = [&](const QString& etichetta, double importo, double manodopera) {
        spool_.StampaDestra(riga, b(8) - 0.25, 0, etichetta);
        spool_.StampaDestra(riga, b(9) - 0.5, 0, formatta(importo, modello));
        spool_.StampaDestra(riga, b(10) - 0.5, 0, formatta(manodopera, modello));
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneRegistro), 3);
    };
    stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
    riga += 1;
    totali(QStringLiteral("SOMMANO I LAVORI A MISURA DEL S.A.L. euro "), importo_.valore(), manodopera_.valore());
    riga += 1;
    SommaEsatta importoAData = importo_;
    importoAData += precedenti.importo;
    SommaEsatta manodoperaAData = manodopera_;
    manodoperaAData += precedenti.manodopera;
    totali(QStringLiteral("SOMMANO I LAVORI A MISURA A TUTTO IL %1 euro ").arg(c_.dataStampa()), importoAData.valore(),
           manodoperaAData.valore());
    firmeFinali(riga);
}

// The lump-sum works: the categories with their aliquotas and amounts, the totals to date, of the
// previous statement and of this one, the signatures.
void registroACorpo(SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g, const LayoutTabella& layout,
                    const LavoriCorpoContabili& lavori) {
    TabellaCategorieCorpo tabella(
        spool, c, g, layout, lavori,
        [&c](int pagina) -> IntestazioneDocumento {
            return {pagina, QStringLiteral("REGISTRO DI CONTABILITA' S.A.L. N. %1  (A CORPO)").arg(c.numero), sottotitolo(c)};
        },
        true);
    // Each total is the exact sum of the amounts printed above it, and the statement's their difference.
    const auto totali = tabella.stampa(15);
    const QString& modello = c.formati.App_Imp_Sta;
    double& riga = tabella.riga();
    const auto totale = [&](const QString& etichetta, double importo) {
        riga += 1;
        spool.StampaDestra(riga, tabella.b(4) - 1, 0, etichetta);
        spool.StampaDestra(riga, tabella.b(5) - 0.25, 0, formatta(importo, modello));
        riga += 1;
        spool.LineaOrizzontale(riga + 0.5, tabella.b(0), tabella.b(colonneRegistroCorpo), 2);
    };
    totale(QStringLiteral("SOMMANO I LAVORI A CORPO A TUTTO IL %1 euro").arg(c.dataStampa()), totali.aData);
    totale(QStringLiteral("LAVORI S.A.L. PRECEDENTE euro"), totali.precedente);
    totale(QStringLiteral("SOMMANO I LAVORI A CORPO DEL S.A.L. euro"),
           arrotondaConModello(totali.aData - totali.precedente, modello));
    riga += 1;
    NotaPrezziLordi(spool, c, riga, tabella.b(0));
    BloccoFirme(spool, c.firme(), g, riga, 3);
    tabella.fine();
    spool.NuovaPagina();
}

} // namespace

Risultato<QList<NumeroContabile>> StampaRegistroContabilita(SpoolStampa& spool, Archivio& lavoro,
                                                            const ContestoDocumento& c, const FileIni& ini) {
    const bool aCorpo = c.tipoLavori() == 1;
    const auto layout =
        aCorpo ? layoutDocumento(ini, sezioneRegistroCorpo, colonneRegistroCorpo)
               : layoutDocumento(ini, c.sezioneLayout(sezioneRegistro, sezioneRegistro109), colonneRegistro);
    if (!layout)
        return layout.errore();
    // The figures are read before anything is laid out: a read that fails leaves no half document.
    const BasePrezzo base = basePrezzoDocumento(c.contratto);
    std::optional<LavoriCorpoContabili> lavoriCorpo;
    TotaleContabile precedenti;
    if (aCorpo) {
        auto letti = CalcolaLavoriCorpo(lavoro, c);
        if (!letti)
            return letti.errore();
        lavoriCorpo = std::move(*letti);
    } else {
        // Book N is valued by the entries themselves; the totals to date add the books before it.
        auto totale = TotaleMisureContabili(lavoro, 1, c.numero - 1, base, c.formati);
        if (!totale)
            return totale.errore();
        precedenti = *totale;
    }

    if (!spool.ApriStampa())
        return spool.errore();
    const GeometriaDocumento g = impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    const FirmeDocumento firme = c.firme();
    CopertinaDocumento(spool, c, g,
                       {QStringLiteral("REGISTRO DI CONTABILITA' S.A.L. %1").arg(c.numero), sottotitolo(c), false, false,
                        [&] {
                            // The works director signs the cover.
                            const auto& sinistra = firme.firme[0];
                            spool.StampaCentro(g.l, g.x, 0, sinistra.didascalia);
                            spool.StampaCentro(g.l + 2, g.x, 0, sinistra.nome);
                            spool.StampaCentro(g.l + 3, g.x, 0, QStringLiteral("_____________________________"));
                        }});
    QList<NumeroContabile> numeri;
    if (aCorpo) {
        registroACorpo(spool, c, g, *layout, *lavoriCorpo);
    } else {
        CorpoRegistro corpo(spool, c, g, *layout);
        LetturaMisure lettura;
        lettura.primo = lettura.ultimo = c.numero;
        lettura.base = base;
        auto fatto = PercorriMisureContabili(lavoro, lettura, c.formati, [&](const MisuraContabile& m) -> Esito {
            if (spool.errore())
                return spool.errore();
            corpo.voce(m);
            return {};
        });
        if (!fatto)
            return fatto.errore();
        corpo.fine(precedenti);
        numeri = std::move(corpo.numeri());
    }
    if (!spool.ChiudiStampa())
        return spool.errore();
    return numeri;
}

Esito ScriviNumeriContabili(Archivio& lavoro, const QList<NumeroContabile>& numeri) {
    if (numeri.isEmpty())
        return {};
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio();
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(q(tabelle::LibrettoMisure), q(cl::NumeroCont), q(cl::Chiave));
    for (const NumeroContabile& n : numeri)
        if (auto r = lavoro.esegui(sql, {double(n.numero), n.chiave}); !r)
            return r;
    return transazione.commit();
}

Esito GeneraRegistro(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto, const FileIni& ini,
                     bool numerare) {
    const auto numeri = StampaRegistroContabilita(spool, lavoro, contesto, ini);
    if (!numeri)
        return numeri.errore();
    return numerare ? ScriviNumeriContabili(lavoro, *numeri) : Esito{};
}

} // namespace lvx
