// The measured works as the register and the statements read and add them up.
#include "documents/MisureContabili.h"

#include "accounting/IncidenzaLavori.h"
#include "accounting/LibriMisure.h"
#include "archive/ErroriSqlite.h"
#include "input/Numeri.h"
#include "pricelist/RicercaElenco.h"
#include "pricelist/SqlElenco.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/StampeLavoro.h"

#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace lvx {

namespace {

namespace cl = campi::libretto;
namespace po = campi::prezziOfferti;
using sqlElenco::q;

// The quantities are added on their three decimals, the amounts on the printed-amount pattern.
const QString modelloQuantitaEsatta = QStringLiteral("######0.000");

QString chiaveSezione(const QString& codice) { return codice.trimmed().toUpper(); }

} // namespace

BasePrezzo basePrezzoDocumento(const CifreContratto& contratto) {
    return contratto.modo == ModoRibasso::RibassoGenerale ? BasePrezzo::Elenco : BasePrezzo::Offerto;
}

Esito PercorriMisureContabili(Archivio& lavoro, const ListinoContratto& listino, int primo, int ultimo,
                              OrdineMisure ordine, BasePrezzo base, const FormatiNumerici& formati,
                              const std::function<Esito(const MisuraContabile&)>& visita, bool conTesti) {
    if (primo > ultimo)
        return {};
    const auto m = [](const CampoSchema& campo) { return QStringLiteral("m.") + q(campo); };
    const auto p = [](const CampoSchema& campo) { return QStringLiteral("p.") + q(campo); };
    // The books' keys begin with the book right-aligned, so a range of books is a range of keys, which
    // the key's index answers; the book's field is checked as well.
    QString dove = QStringLiteral("%1 BETWEEN ? AND ?").arg(m(cl::Libretto));
    QVariantList parametri{primo, ultimo};
    if (const auto da = chiaveMisura(primo, 0), a = chiaveMisura(ultimo, 999999); da && a) {
        dove = QStringLiteral("%1 BETWEEN ? AND ? AND ").arg(m(cl::Chiave)) + dove;
        parametri = {*da, *a, primo, ultimo};
    }
    // The item is found as the books find it: its section and code without the blanks around them,
    // without regard to case (the columns' collation). Its measurements stay together in the item order
    // for the same reason.
    const QString ordinamento =
        ordine == OrdineMisure::Libretto
            ? m(cl::Chiave)
            : QStringLiteral("trim(%1) COLLATE NOCASE, %2, trim(%3) COLLATE NOCASE, %4")
                  .arg(m(cl::Sezione), p(po::ID), m(cl::Voce), m(cl::Chiave));
    const QString misure = QStringList{m(cl::Chiave), m(cl::Libretto), m(cl::Sezione), m(cl::Voce), m(cl::DataMisura),
                                       m(cl::PaginaLibretto), m(cl::Sviluppi)}
                               .join(QStringLiteral(", "));
    const QString sql =
        conTesti || ordine == OrdineMisure::Voce
            ? QStringLiteral("SELECT %1, p.rowid IS NOT NULL, %2, %3, %4, %5 FROM %6 m LEFT JOIN %7 p ON %8 = trim(%9) AND "
                             "%10 = trim(%11) WHERE %12 ORDER BY %13")
                  .arg(misure, p(po::ID), p(po::DescRidotta), p(po::Descrizione), p(po::UM), q(tabelle::LibrettoMisure),
                       q(tabelle::PrezziOfferti), p(po::Sezione), m(cl::Sezione))
                  .arg(p(po::Voce), m(cl::Voce), dove, ordinamento)
            : QStringLiteral("SELECT %1 FROM %2 m WHERE %3 ORDER BY %4").arg(misure, q(tabelle::LibrettoMisure), dove, ordinamento);
    const bool testi = conTesti || ordine == OrdineMisure::Voce;
    auto r = lavoro.interroga(sql, parametri);
    if (!r)
        return r.errore();
    r->setForwardOnly(true);
    MisuraContabile misura;
    const PrezziMisura nessuno; // an item missing from the offered prices is valued 0
    const PrezziMisura* prezzi = nullptr;
    while (r->next()) {
        misura.chiave = r->value(0).toString();
        misura.libretto = r->value(1).toInt();
        const QString sezione = r->value(2).toString();
        const QString voce = r->value(3).toString();
        // The same item as the measurement before: its texts and prices are those already read.
        const bool stessaVoce = sezione == misura.sezione && voce == misura.voce && prezzi != nullptr;
        misura.sezione = sezione;
        misura.voce = voce;
        misura.dataMisura = r->value(4);
        misura.paginaLibretto = r->value(5);
        if (testi && !stessaVoce) {
            misura.testi.trovata = r->value(7).toBool();
            misura.testi.id = r->value(8);
            misura.testi.descRidotta = r->value(9).toString();
            misura.testi.descrizione = r->value(10).toString();
            misura.testi.um = r->value(11).toString();
        }
        if (!stessaVoce) {
            const PrezziMisura* trovati = listino.prezzi(misura.sezione, misura.voce);
            prezzi = trovati ? trovati : &nessuno;
        }
        misura.prezzo = prezzi->prezzo(base);
        misura.valore = valutaMisura(quantitaSviluppi(r->value(6).toString()), *prezzi, base, formati.App_Imp_Sta);
        if (auto fatto = visita(misura); !fatto)
            return fatto;
    }
    if (r->lastError().isValid())
        return erroreSqlite(r->lastError(), lavoro.percorso());
    return {};
}

Risultato<TotaleContabile> TotaleMisureContabili(Archivio& lavoro, const ListinoContratto& listino, int primo,
                                                 int ultimo, BasePrezzo base, const FormatiNumerici& formati) {
    SommaEsatta importo(formati.App_Imp_Sta);
    SommaEsatta manodopera(formati.App_Imp_Sta);
    auto fatto = PercorriMisureContabili(
        lavoro, listino, primo, ultimo, OrdineMisure::Libretto, base, formati,
        [&](const MisuraContabile& m) -> Esito {
            importo += m.valore.importo;
            manodopera += m.valore.manodopera;
            return {};
        },
        false);
    if (!fatto)
        return fatto.errore();
    return TotaleContabile{importo.valore(), manodopera.valore()};
}

Risultato<StatoLavoriMisura> CalcolaStatoLavori(Archivio& lavoro, int numero, BasePrezzo base,
                                                const FormatiNumerici& formati) {
    // The section list as the accounting browser's filter shows it: "code - description" in ID order.
    const auto elenco = sezioniLavoro(lavoro);
    if (!elenco)
        return elenco.errore();
    QHash<QString, QString> nomi;
    QStringList ordineElenco;
    for (const QString& voce : *elenco) {
        const QString chiave = chiaveSezione(codiceDiVoceFiltro(voce));
        if (!nomi.contains(chiave)) {
            nomi.insert(chiave, voce);
            ordineElenco << chiave;
        }
    }

    StatoLavoriMisura stato;
    struct Somme {
        SommaEsatta quantita{modelloQuantitaEsatta};
        SommaEsatta importo;
        SommaEsatta manodopera;
        explicit Somme(const QString& modello) : importo(modello), manodopera(modello) {}
    };
    std::optional<Somme> voce;
    std::optional<Somme> sezione;
    QString chiaveVoceCorrente;
    QString chiaveSezioneCorrente;
    const auto chiudiVoce = [&] {
        if (!voce)
            return;
        VoceStatoLavori& v = stato.sezioni.last().voci.last();
        v.quantita = voce->quantita.valore();
        v.importo = voce->importo.valore();
        v.manodopera = voce->manodopera.valore();
        sezione->importo += v.importo;
        sezione->manodopera += v.manodopera;
        voce.reset();
    };
    const auto chiudiSezione = [&] {
        chiudiVoce();
        if (!sezione)
            return;
        stato.sezioni.last().importo = sezione->importo.valore();
        stato.sezioni.last().manodopera = sezione->manodopera.valore();
        sezione.reset();
    };
    const auto listino = ListinoContratto::leggi(lavoro, formati.App_PU_Cal);
    if (!listino)
        return listino.errore();
    auto fatto = PercorriMisureContabili(
        lavoro, *listino, 1, numero, OrdineMisure::Voce, base, formati, [&](const MisuraContabile& m) -> Esito {
            const QString chiaveS = chiaveSezione(m.sezione);
            if (!sezione || chiaveS != chiaveSezioneCorrente) {
                chiudiSezione();
                SezioneStatoLavori nuova;
                nuova.codice = m.sezione.trimmed();
                nuova.nome = nomi.value(chiaveS, nuova.codice);
                stato.sezioni << nuova;
                sezione.emplace(formati.App_Imp_Sta);
                chiaveSezioneCorrente = chiaveS;
            }
            const QString chiaveV = chiaveVoce(m.sezione.trimmed(), m.voce.trimmed());
            if (!voce || chiaveV != chiaveVoceCorrente) {
                chiudiVoce();
                stato.sezioni.last().voci << VoceStatoLavori{m.sezione, m.voce, m.testi, m.prezzo, 0, 0, 0};
                voce.emplace(formati.App_Imp_Sta);
                chiaveVoceCorrente = chiaveV;
            }
            voce->quantita += m.valore.quantita;
            voce->importo += m.valore.importo;
            voce->manodopera += m.valore.manodopera;
            return {};
        });
    if (!fatto)
        return fatto.errore();
    chiudiSezione();

    SommaEsatta importo(formati.App_Imp_Sta);
    SommaEsatta manodopera(formati.App_Imp_Sta);
    QHash<QString, ImportoSezione> perCodice;
    for (const SezioneStatoLavori& s : std::as_const(stato.sezioni)) {
        importo += s.importo;
        manodopera += s.manodopera;
        perCodice.insert(chiaveSezione(s.codice), {s.importo, s.manodopera});
    }
    stato.importo = importo.valore();
    stato.manodopera = manodopera.valore();
    for (const QString& chiave : std::as_const(ordineElenco))
        stato.importiPerNetto << perCodice.take(chiave);
    for (const SezioneStatoLavori& s : std::as_const(stato.sezioni))
        if (const auto resto = perCodice.constFind(chiaveSezione(s.codice)); resto != perCodice.cend())
            stato.importiPerNetto << *resto;
    return stato;
}

double baseLavoriCorpo(const CifreContratto& contratto) {
    return contratto.modo == ModoRibasso::RibassoGenerale ? contratto.baseDAsta1 + contratto.oneriSicur1
                                                          : contratto.baseDAsta1;
}

Risultato<LavoriCorpoContabili> CalcolaLavoriCorpo(Archivio& lavoro, const ContestoDocumento& c) {
    const auto eseguite = CalcoloIncidenzaLavori(lavoro, c.tabelle.CategorieCorpo, c.numero, c.numero, c.formati);
    if (!eseguite)
        return eseguite.errore();
    std::optional<IncidenzaLavori> precedenti;
    if (c.numero > 1) {
        auto lette = CalcoloIncidenzaLavori(lavoro, c.tabelle.CategorieCorpo, c.numero - 1, c.numero - 1, c.formati);
        if (!lette)
            return lette.errore();
        precedenti = std::move(*lette);
    }
    LavoriCorpoContabili corpo;
    corpo.base = baseLavoriCorpo(c.contratto);
    const QString& modello = c.formati.App_Imp_Sta;
    SommaEsatta totale(modello);
    SommaEsatta precedente(modello);
    for (qsizetype i = 0; i < eseguite->categorie.size(); ++i) {
        const CategoriaIncidenza& categoria = eseguite->categorie[i];
        // Both calculations list the same categories of the same table, in its order.
        const double prima = precedenti ? precedenti->categorie.value(i).eseguita : 0;
        if (categoria.eseguita == 0 && prima == 0)
            continue;
        CategoriaCorpoContabile riga{categoria.codice, categoria.descrizione, categoria.aliquota, categoria.eseguita, prima,
                                     arrotondaConModello(corpo.base * categoria.eseguita / 100, modello),
                                     arrotondaConModello(corpo.base * prima / 100, modello)};
        totale += riga.importo;
        precedente += riga.importoPrecedente;
        corpo.categorie << riga;
    }
    corpo.totale = totale.valore();
    corpo.precedente = precedente.valore();
    return corpo;
}

} // namespace lvx
