// The progress summaries: the variation check and the summaries by financing, labour and
// supplementary code.
#include "documents/RiepiloghiSal.h"

#include "accounting/LibriMisure.h"
#include "archive/ErroriSqlite.h"
#include "documents/ArredoDocumento.h"
#include "documents/MisureContabili.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"
#include "quantities/RiepiloghiComputo.h"
#include "state/AperturaDocumenti.h"
#include "state/DatiAppalto.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace lvx {

using stampa::SpoolStampa;

namespace {

namespace cl = campi::libretto;
namespace cc = campi::computo;
using sqlElenco::q;

// Code, description, foreseen amount, executed amount.
constexpr int colonneRiepilogo = 4;

QString chiaveCodice(const QVariant& codice) { return codice.toString().trimmed().toUpper(); }

// The line table being filled: the lines by code, and the sums of each line and of the codes outside.
// The foreseen amounts come from the bill of quantities (the codings' summaries) or from the list's third
// cell (the contract's categories).
class SommeRiepilogo {
public:
    SommeRiepilogo(const TabellaTesto& elenco, bool previstoDalComputo, const FormatiNumerici& formati)
        : previstoFuori_(modelloPrevisto(formati)), eseguitoFuori_(formati.App_Imp_Sta) {
        for (int r = 1; r <= elenco.righe(); ++r) {
            const QString codice = elenco.cella(1, r);
            if (codice.trimmed().isEmpty())
                continue;
            RigaRiepilogoSal riga{codice, elenco.cella(2, r), 0, 0};
            if (!previstoDalComputo)
                riga.previsto = TestoInNumero(elenco.cella(3, r)).value_or(0);
            // A code listed twice: its amounts go to its first line.
            if (!posizioni_.contains(chiaveCodice(codice)))
                posizioni_.insert(chiaveCodice(codice), static_cast<int>(righe_.size()));
            righe_ << riga;
            previsti_.emplace_back(modelloPrevisto(formati));
            eseguiti_.emplace_back(formati.App_Imp_Sta);
        }
    }

    void previsto(const QVariant& codice, double importo) {
        const int i = posizioni_.value(chiaveCodice(codice), -1);
        (i < 0 ? previstoFuori_ : previsti_[static_cast<size_t>(i)]) += importo;
    }
    void eseguito(const QVariant& codice, double importo) {
        const int i = posizioni_.value(chiaveCodice(codice), -1);
        (i < 0 ? eseguitoFuori_ : eseguiti_[static_cast<size_t>(i)]) += importo;
    }

    RiepilogoSal risultato(bool previstoDalComputo) const {
        RiepilogoSal r;
        r.righe = righe_;
        for (qsizetype i = 0; i < r.righe.size(); ++i) {
            if (previstoDalComputo)
                r.righe[i].previsto = previsti_[static_cast<size_t>(i)].valore();
            r.righe[i].eseguito = eseguiti_[static_cast<size_t>(i)].valore();
        }
        r.nonCodificato = {QString(), QString::fromLatin1(nonCodificato), previstoFuori_.valore(), eseguitoFuori_.valore()};
        return r;
    }

private:
    // The bill's amounts are added as stored: to App_Imp_Cal, never fewer than four decimals.
    static QString modelloPrevisto(const FormatiNumerici& formati) {
        return QStringLiteral("0.") + QString(std::max(4, decimaliModello(formati.App_Imp_Cal)), QLatin1Char('0'));
    }

    QList<RigaRiepilogoSal> righe_;
    QHash<QString, int> posizioni_;
    std::vector<SommaEsatta> previsti_;
    std::vector<SommaEsatta> eseguiti_;
    SommaEsatta previstoFuori_;
    SommaEsatta eseguitoFuori_;
};

// The coding k the contract names in the field (nothing: none chosen).
Risultato<std::optional<int>> codificaScelta(Archivio& lavoro, const CampoSchema& campo) {
    const auto appalto = lavoro.primoRecord(tabelle::Appalto);
    if (!appalto)
        return appalto.errore();
    if (!*appalto)
        return std::optional<int>{};
    return numeroCodifica((*appalto)->valore(campo));
}

const TabellaTesto& elencoCodifica(const ContestoDocumento& c, int modo) {
    switch (modo) {
    case modoSal::Finanziamento:
        return c.tabelle.CodificaFinanziamento;
    case modoSal::Manodopera:
        return c.tabelle.CodificaManodopera;
    default:
        return c.tabelle.CodificaSupplementare;
    }
}

// The executed amounts of a book range, at the offered prices, by the measurement's code.
Esito sommaEseguiti(Archivio& lavoro, TipoLibretto libretti, int primo, int ultimo,
                    const CampoSchema& codice, const FormatiNumerici& formati, SommeRiepilogo& somme) {
    LetturaMisure lettura;
    lettura.libretti = libretti;
    lettura.primo = primo;
    lettura.ultimo = ultimo;
    lettura.conTesti = false;
    lettura.codice = &codice;
    return PercorriMisureContabili(lavoro, lettura, formati, [&](const MisuraContabile& m) -> Esito {
        somme.eseguito(m.codice, m.valore.importo);
        return {};
    });
}

// The bill of quantities' stored amounts by their code in coding k.
Esito sommaPrevisti(Archivio& lavoro, int k, SommeRiepilogo& somme) {
    const QString codice = q(tabelle::Computo.definizione()->campi[cc::campoCodice(k)].nome);
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2 FROM %3").arg(codice, q(cc::Importo), q(tabelle::Computo)));
    if (!r)
        return r.errore();
    r->setForwardOnly(true);
    while (r->next())
        somme.previsto(r->value(0), r->value(1).toDouble());
    if (r->lastError().isValid())
        return erroreSqlite(r->lastError(), lavoro.percorso());
    return {};
}

} // namespace

const DefinizioneRiepilogoSal* definizioneRiepilogoSal(int modo) {
    static const QList<DefinizioneRiepilogoSal> definizioni{
        {modoSal::VariazioniDL, QStringLiteral("VAR"), QStringLiteral("_VAR.pdf"),
         QStringLiteral("Controllo variazioni ordinate dal D.L."), &cl::CategoriaOpere, nullptr},
        {modoSal::Finanziamento, QStringLiteral("RIEPFIN"), QStringLiteral("_RIEPFIN.pdf"), QString(), &cl::Codifica2,
         &campi::appalto::Codifica2},
        {modoSal::Manodopera, QStringLiteral("RIEPMANO"), QStringLiteral("_RIEPMANO.pdf"), QString(), &cl::Codifica3,
         &campi::appalto::Codifica3},
        {modoSal::Supplementare, QStringLiteral("RIEPSUPP"), QStringLiteral("_RIEPSUPP.pdf"), QString(), &cl::Codifica4,
         &campi::appalto::Codifica4},
    };
    for (const DefinizioneRiepilogoSal& d : definizioni)
        if (d.modo == modo)
            return &d;
    return nullptr;
}

Risultato<RiepilogoSal> CalcolaRiepilogoSal(Archivio& lavoro, const ContestoDocumento& c,
                                            const DefinizioneRiepilogoSal& d) {
    // The codings' summaries foresee the bill's amounts; the variation check the contract's.
    const bool perCodifica = d.codificaAppalto != nullptr;
    std::optional<int> k;
    if (perCodifica) {
        const auto scelta = codificaScelta(lavoro, *d.codificaAppalto);
        if (!scelta)
            return scelta.errore();
        k = *scelta;
        // No coding chosen, or one without a title or a code list: nothing to summarise by.
        const TabellaTesto& elenco = elencoCodifica(c, d.modo);
        if (!k || elenco.cella(0, 0).trimmed().isEmpty() || elenco.righe() == 0) {
            RiepilogoSal vuoto;
            vuoto.senzaElenco = true;
            return vuoto;
        }
    }
    SommeRiepilogo somme(perCodifica ? elencoCodifica(c, d.modo) : c.tabelle.CategorieMisura, perCodifica, c.formati);

    if (auto fatto = sommaEseguiti(lavoro, TipoLibretto::Misura, 1, c.numero, *d.codiceMisura, c.formati, somme);
        !fatto)
        return fatto.errore();
    if (perCodifica) {
        // The lump-sum books are cumulative: book N alone holds what was executed up to N.
        if (auto fatto = sommaEseguiti(lavoro, TipoLibretto::Corpo, c.numero, c.numero, *d.codiceMisura,
                                       c.formati, somme);
            !fatto)
            return fatto.errore();
        if (auto fatto = sommaPrevisti(lavoro, *k, somme); !fatto)
            return fatto.errore();
    }
    return somme.risultato(perCodifica);
}

Esito StampaRiepilogoSal(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini,
                         const DefinizioneRiepilogoSal& d) {
    const auto layout = layoutDocumento(ini, d.sezione, colonneRiepilogo);
    if (!layout)
        return layout.errore();
    // The figures are read before anything is laid out: a read that fails leaves no half document.
    const auto riepilogo = CalcolaRiepilogoSal(lavoro, c, d);
    if (!riepilogo)
        return riepilogo.errore();

    if (!spool.ApriStampa())
        return spool.errore();
    const GeometriaDocumento g = impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    stampa::ImpaginatoreCorpo corpo(spool, {}, 1);
    QList<double> b;
    double rigaBase = 0;
    bool righeSullaPagina = false;
    // Each page: the authority and the object, the statement's number and the window's title, the
    // table's header; a table longer than a page goes on under the same heading.
    corpo.setPagina({[&](double& riga) {
                         IntestazioneDocumento intestazione{corpo.pagina(),
                                                            QStringLiteral("STATO AVANZAMENTO LAVORI N. %1").arg(c.numero),
                                                            c.titolo()};
                         intestazione.senzaNumero = true;
                         IntestazionePagina(spool, c, g, intestazione);
                         riga = 8.5;
                         const auto testata = stampa::IntestazioneTabella(spool, *layout, riga, 4, g.c);
                         rigaBase = testata.rigaBase;
                         b = testata.confini;
                         riga += 0.5;
                         righeSullaPagina = false;
                     },
                     [&](double& riga) {
                         // The table closes on its last line's rule.
                         if (righeSullaPagina)
                             riga -= 2;
                         stampa::ChiusuraTabella(spool, *layout, riga, rigaBase, b);
                     }});
    corpo.interruzione();
    double& riga = corpo.riga();
    const QString& modello = c.formati.App_Imp_Sta;
    const auto linea = [&](const RigaRiepilogoSal& r) {
        corpo.seOltre(g.l - 4);
        spool.StampaCentro(riga, b.value(0) + (b.value(1) - b.value(0)) / 2, b.value(1) - b.value(0), r.codice);
        // Cut at its column, so a long description never runs under the amounts.
        spool.StampaSinistra(riga, b.value(1) + 2, b.value(2) - b.value(1) - 2.25, r.descrizione);
        spool.StampaDestra(riga, b.value(3) - 2, 0, formatta(r.previsto, modello));
        spool.StampaDestra(riga, b.value(4) - 2, 0, formatta(r.eseguito, modello));
        riga += 1;
        spool.LineaOrizzontale(riga + 0.5, b.value(0), b.value(colonneRiepilogo), 1);
        riga += 1;
        righeSullaPagina = true;
    };
    for (const RigaRiepilogoSal& r : riepilogo->righe)
        linea(r);
    if (!riepilogo->senzaElenco && (riepilogo->nonCodificato.previsto != 0 || riepilogo->nonCodificato.eseguito != 0))
        linea(riepilogo->nonCodificato);
    corpo.fine();
    spool.NuovaPagina();
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx
