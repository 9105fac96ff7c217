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
#include <algorithm>
#include <map>
#include <set>
#include <optional>
#include <tuple>
#include <vector>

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

namespace {

// A measurement as read, before it is valued.
struct RigaMisura {
    QString chiave;
    int libretto = 0;
    QString sezione;
    QString voce;
    QVariant dataMisura;
    QVariant paginaLibretto;
    QVariant numeroCont;
    QString sviluppi;
    QVariant codice;
};

using TestiVoci = QHash<QString, TestiVoceContabile>;

// The items' texts of "Prezzi Offerti" by item (chiaveVoce), as the prices are found.
Risultato<TestiVoci> leggiTestiVoci(Archivio& lavoro) {
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7")
                                  .arg(q(po::Sezione), q(po::Voce), q(po::ID), q(po::DescRidotta), q(po::Descrizione),
                                       q(po::UM), q(tabelle::PrezziOfferti)));
    if (!r)
        return r.errore();
    r->setForwardOnly(true);
    QHash<QString, TestiVoceContabile> testi;
    while (r->next()) {
        const QString chiave = chiaveVoce(r->value(0).toString(), r->value(1).toString());
        if (!testi.contains(chiave))
            testi.insert(chiave, {true, r->value(2), r->value(3).toString(), r->value(4).toString(), r->value(5).toString()});
    }
    if (r->lastError().isValid())
        return erroreSqlite(r->lastError(), lavoro.percorso());
    return testi;
}

// The same, read once while the rows stand: every register and statement lists them.
Risultato<TestiVoci> testiVoci(Archivio& lavoro) {
    return lavoro.ricordato<TestiVoci>(QStringLiteral("testi-voci-contabili"), [&] { return leggiTestiVoci(lavoro); });
}

// A code as the columns' collation compares it: without the blanks around it, ASCII letters folded.
QString piegato(const QString& codice) {
    QString t = codice.trimmed();
    for (QChar& c : t)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return t;
}

// A number field as the order sees it: Null (or not a number) before every number.
std::optional<double> numeroOrdinabile(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The sort key of a measurement in the statement's or the summary's order.
struct ChiaveOrdine {
    std::optional<double> articolo;
    QString sezione;
    QString voce;
    int libretto = 0;
    std::optional<double> numeroCont;
    const QString* chiave = nullptr;
    qsizetype indice = 0;
};

// Measurements are sorted in memory, having been read in key order: sorting the rows with their detail
// lines inside the database costs several times reading them.
std::vector<qsizetype> ordinaRighe(const std::vector<RigaMisura>& righe, OrdineMisure ordine,
                                   const QHash<QString, TestiVoceContabile>& testi) {
    std::vector<ChiaveOrdine> chiavi;
    chiavi.reserve(righe.size());
    for (qsizetype i = 0; i < static_cast<qsizetype>(righe.size()); ++i) {
        const RigaMisura& r = righe[static_cast<size_t>(i)];
        const auto trovata = testi.constFind(chiaveVoce(r.sezione, r.voce));
        chiavi.push_back({trovata == testi.cend() ? std::nullopt : numeroOrdinabile(trovata->id), piegato(r.sezione),
                          piegato(r.voce), r.libretto, numeroOrdinabile(r.numeroCont), &r.chiave, i});
    }
    const auto perVoce = [](const ChiaveOrdine& a, const ChiaveOrdine& b) {
        return std::tie(a.sezione, a.articolo, a.voce, *a.chiave) < std::tie(b.sezione, b.articolo, b.voce, *b.chiave);
    };
    const auto perArticolo = [](const ChiaveOrdine& a, const ChiaveOrdine& b) {
        return std::tie(a.articolo, a.sezione, a.voce, a.libretto, a.numeroCont, *a.chiave) <
               std::tie(b.articolo, b.sezione, b.voce, b.libretto, b.numeroCont, *b.chiave);
    };
    if (ordine == OrdineMisure::Voce)
        std::sort(chiavi.begin(), chiavi.end(), perVoce);
    else
        std::sort(chiavi.begin(), chiavi.end(), perArticolo);
    std::vector<qsizetype> ordinate;
    ordinate.reserve(chiavi.size());
    for (const ChiaveOrdine& c : chiavi)
        ordinate.push_back(c.indice);
    return ordinate;
}

} // namespace

namespace {

// A book's totals as exact sums, so that the totals of several books add up to the cent.
struct SommeLibretto {
    SommaEsatta importo;
    SommaEsatta manodopera;
    explicit SommeLibretto(const QString& modello) : importo(modello), manodopera(modello) {}
};

// Book totals are kept for ranges of books no wider than this (the books' keys hold four digits);
// a wider range, which no contract has, is read as it is each time.
constexpr int librettiTenuti = 10000;

bool rangeTenuto(int primo, int ultimo) { return primo <= ultimo && qint64(ultimo) - primo < librettiTenuti; }

// A book's totals depend on its rows, the offered prices, the unit price taken and the patterns.
QString chiaveSommeLibretto(TipoLibretto tipo, int libretto, BasePrezzo base, const FormatiNumerici& formati) {
    return QStringLiteral("somme-libretto:%1:%2:%3:%4:%5")
        .arg(static_cast<int>(tipo))
        .arg(libretto)
        .arg(static_cast<int>(base))
        .arg(formati.App_Imp_Sta, formati.App_PU_Cal);
}

} // namespace

Esito PercorriMisureContabili(Archivio& lavoro, const LetturaMisure& lettura, const FormatiNumerici& formati,
                              const std::function<Esito(const MisuraContabile&)>& visita) {
    if (lettura.primo > lettura.ultimo)
        return {};
    const auto stato = lavoro.statoDati();
    const auto listino = ListinoContratto::leggi(lavoro, formati.App_PU_Cal);
    if (!listino)
        return listino.errore();
    // The books' keys begin with the book right-aligned, so a range of books is a range of keys, which
    // the key's index answers; the book's field is checked as well.
    QString dove = QStringLiteral("%1 BETWEEN ? AND ?").arg(q(cl::Libretto));
    QVariantList parametri{lettura.primo, lettura.ultimo};
    if (const auto da = chiaveMisura(lettura.primo, 0), a = chiaveMisura(lettura.ultimo, 999999); da && a) {
        dove = QStringLiteral("%1 BETWEEN ? AND ? AND ").arg(q(cl::Chiave)) + dove;
        parametri = {*da, *a, lettura.primo, lettura.ultimo};
    }
    // The totals read only what the figures need.
    const QString nulla = QStringLiteral("NULL");
    const bool tutto = lettura.conTesti;
    const QStringList colonne{q(cl::Chiave),
                              q(cl::Libretto),
                              q(cl::Sezione),
                              q(cl::Voce),
                              tutto ? q(cl::DataMisura) : nulla,
                              tutto ? q(cl::PaginaLibretto) : nulla,
                              tutto || lettura.ordine == OrdineMisure::Articolo ? q(cl::NumeroCont) : nulla,
                              q(cl::Sviluppi),
                              lettura.codice ? q(*lettura.codice) : nulla};
    auto r = lavoro.interroga(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                  .arg(colonne.join(QStringLiteral(", ")), q(tabellaLibretto(lettura.libretti)), dove,
                                       q(cl::Chiave)),
                              parametri);
    if (!r)
        return r.errore();
    r->setForwardOnly(true);

    // The item is found as the books find it: its section and code without the blanks around them,
    // without regard to case.
    QHash<QString, TestiVoceContabile> testi;
    if (lettura.conTesti || lettura.ordine != OrdineMisure::Libretto) {
        auto letti = testiVoci(lavoro);
        if (!letti)
            return letti.errore();
        testi = std::move(*letti);
    }
    // Every pass adds up each book it meets as well: the next register's totals to date take them.
    std::map<int, SommeLibretto> perLibretto;
    MisuraContabile misura;
    const PrezziMisura nessuno; // an item missing from the offered prices is valued 0
    const PrezziMisura* prezzi = nullptr;
    const auto valuta = [&](const RigaMisura& riga) -> Esito {
        // The same item as the measurement before: its texts and prices are those already found.
        const bool stessaVoce = riga.sezione == misura.sezione && riga.voce == misura.voce && prezzi != nullptr;
        misura.chiave = riga.chiave;
        misura.libretto = riga.libretto;
        misura.sezione = riga.sezione;
        misura.voce = riga.voce;
        misura.dataMisura = riga.dataMisura;
        misura.paginaLibretto = riga.paginaLibretto;
        misura.numeroCont = riga.numeroCont;
        misura.sviluppi = riga.sviluppi;
        misura.codice = riga.codice;
        if (!stessaVoce) {
            const QString chiave = chiaveVoce(riga.sezione, riga.voce);
            if (lettura.conTesti)
                misura.testi = testi.value(chiave);
            const PrezziMisura* trovati = listino->prezziVoce(chiave);
            prezzi = trovati ? trovati : &nessuno;
        }
        misura.prezzo = prezzi->prezzo(lettura.base);
        misura.valore = valutaMisura(quantitaSviluppi(riga.sviluppi), *prezzi, lettura.base, formati.App_Imp_Sta);
        SommeLibretto& somme = perLibretto.try_emplace(riga.libretto, formati.App_Imp_Sta).first->second;
        somme.importo += misura.valore.importo;
        somme.manodopera += misura.valore.manodopera;
        return visita(misura);
    };
    const auto leggiRiga = [&r] {
        return RigaMisura{r->value(0).toString(), r->value(1).toInt(), r->value(2).toString(), r->value(3).toString(),
                          r->value(4),            r->value(5),         r->value(6),            r->value(7).toString(),
                          r->value(8)};
    };
    std::vector<RigaMisura> righe;
    while (r->next()) {
        if (lettura.ordine != OrdineMisure::Libretto) {
            righe.push_back(leggiRiga());
            continue;
        }
        if (auto fatto = valuta(leggiRiga()); !fatto)
            return fatto;
    }
    if (r->lastError().isValid())
        return erroreSqlite(r->lastError(), lavoro.percorso());
    if (lettura.ordine != OrdineMisure::Libretto)
        for (const qsizetype i : ordinaRighe(righe, lettura.ordine, testi))
            if (auto fatto = valuta(righe[static_cast<size_t>(i)]); !fatto)
                return fatto;
    // A book of the range without measurements totals 0.
    if (stato && rangeTenuto(lettura.primo, lettura.ultimo) && lavoro.statoDati() == stato)
        for (int libretto = lettura.primo; libretto <= lettura.ultimo; ++libretto) {
            const auto somme = perLibretto.find(libretto);
            lavoro.calcoli().tieni(chiaveSommeLibretto(lettura.libretti, libretto, lettura.base, formati), *stato,
                                   somme != perLibretto.end() ? somme->second : SommeLibretto(formati.App_Imp_Sta));
        }
    return {};
}

Risultato<TotaleContabile> TotaleMisureContabili(Archivio& lavoro, int primo, int ultimo, BasePrezzo base,
                                                 const FormatiNumerici& formati) {
    // Register N adds up books 1..N-1: the books already added up for rows as they stand now (by the
    // register of the book, or an earlier total) are taken as they were, the others read in one pass.
    SommeLibretto totale(formati.App_Imp_Sta);
    const auto stato = rangeTenuto(primo, ultimo) ? lavoro.statoDati() : std::nullopt;
    std::set<int> tenuti; // the books taken as kept
    std::optional<int> daLeggere, ultimoDaLeggere;
    for (int libretto = primo; stato && libretto <= ultimo; ++libretto) {
        const QString chiave = chiaveSommeLibretto(TipoLibretto::Misura, libretto, base, formati);
        if (const SommeLibretto* somme = lavoro.calcoli().trova<SommeLibretto>(chiave, *stato)) {
            totale.importo += somme->importo;
            totale.manodopera += somme->manodopera;
            tenuti.insert(libretto);
        } else {
            if (!daLeggere)
                daLeggere = libretto;
            ultimoDaLeggere = libretto;
        }
    }
    if (!stato) {
        daLeggere = primo;
        ultimoDaLeggere = ultimo;
    }
    if (daLeggere) {
        LetturaMisure lettura;
        lettura.primo = *daLeggere;
        lettura.ultimo = *ultimoDaLeggere;
        lettura.base = base;
        lettura.conTesti = false;
        auto fatto = PercorriMisureContabili(lavoro, lettura, formati, [&](const MisuraContabile& m) -> Esito {
            if (!tenuti.contains(m.libretto)) {
                totale.importo += m.valore.importo;
                totale.manodopera += m.valore.manodopera;
            }
            return {};
        });
        if (!fatto)
            return fatto.errore();
    }
    return TotaleContabile{totale.importo.valore(), totale.manodopera.valore()};
}

namespace {

// The section list as the accounting browser's filter shows it: "code - description" in ID order.
struct ElencoSezioni {
    QHash<QString, QString> nomi; // by chiaveSezione
    QStringList ordine;           // chiaveSezione in list order
};

Risultato<ElencoSezioni> leggiElencoSezioni(Archivio& lavoro) {
    const auto elenco = sezioniLavoro(lavoro);
    if (!elenco)
        return elenco.errore();
    ElencoSezioni sezioni;
    for (const QString& voce : *elenco) {
        const QString chiave = chiaveSezione(codiceDiVoceFiltro(voce));
        if (!sezioni.nomi.contains(chiave)) {
            sezioni.nomi.insert(chiave, voce);
            sezioni.ordine << chiave;
        }
    }
    return sezioni;
}

// The section totals as the net amount takes them: the listed sections in list order (0 when nothing
// was measured there), then the others in the order given.
QList<ImportoSezione> importiPerNetto(const ElencoSezioni& elenco, QHash<QString, ImportoSezione> perCodice,
                                      const QStringList& altre) {
    QList<ImportoSezione> importi;
    for (const QString& chiave : elenco.ordine)
        importi << perCodice.take(chiave);
    for (const QString& chiave : altre)
        if (const auto resto = perCodice.constFind(chiave); resto != perCodice.cend())
            importi << *resto;
    return importi;
}

} // namespace

Risultato<QList<ImportoSezione>> ImportiSezioniLavori(Archivio& lavoro, int numero, BasePrezzo base,
                                                      const FormatiNumerici& formati) {
    const auto elenco = leggiElencoSezioni(lavoro);
    if (!elenco)
        return elenco.errore();
    struct Somme {
        SommaEsatta importo;
        SommaEsatta manodopera;
    };
    QHash<QString, Somme> somme;
    QMap<QString, QString> altre; // the codes as the statement orders its sections
    LetturaMisure lettura;
    lettura.ultimo = numero;
    lettura.base = base;
    lettura.conTesti = false;
    auto fatto = PercorriMisureContabili(lavoro, lettura, formati, [&](const MisuraContabile& m) -> Esito {
        const QString chiave = chiaveSezione(m.sezione);
        auto s = somme.find(chiave);
        if (s == somme.end()) {
            s = somme.insert(chiave, {SommaEsatta(formati.App_Imp_Sta), SommaEsatta(formati.App_Imp_Sta)});
            altre.insert(piegato(m.sezione), chiave);
        }
        s->importo += m.valore.importo;
        s->manodopera += m.valore.manodopera;
        return {};
    });
    if (!fatto)
        return fatto.errore();
    QHash<QString, ImportoSezione> perCodice;
    for (auto s = somme.cbegin(); s != somme.cend(); ++s)
        perCodice.insert(s.key(), {s->importo.valore(), s->manodopera.valore()});
    return importiPerNetto(*elenco, std::move(perCodice), altre.values());
}

Risultato<StatoLavoriMisura> CalcolaStatoLavori(Archivio& lavoro, int numero, BasePrezzo base,
                                                const FormatiNumerici& formati) {
    const auto elenco = leggiElencoSezioni(lavoro);
    if (!elenco)
        return elenco.errore();
    const QHash<QString, QString>& nomi = elenco->nomi;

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
    LetturaMisure lettura;
    lettura.ultimo = numero;
    lettura.ordine = OrdineMisure::Voce;
    lettura.base = base;
    auto fatto = PercorriMisureContabili(
        lavoro, lettura, formati, [&](const MisuraContabile& m) -> Esito {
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
    QStringList altre;
    for (const SezioneStatoLavori& s : std::as_const(stato.sezioni))
        altre << chiaveSezione(s.codice);
    stato.importiPerNetto = importiPerNetto(*elenco, std::move(perCodice), altre);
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
