#include "generatori/GeneratoreLavori.h"

#include "archive/Archivio.h"
#include "archive/FileNuovo.h"
#include "archive/TestoGriglia.h"
#include "archive/VerificaVersione.h"
#include "generatori/GeneratoreElenco.h"
#include "generatori/ScritturaArchivi.h"
#include "generatori/Sorteggio.h"
#include "generatori/TestiLavoro.h"
#include "input/Espressione.h"
#include "quantities/MisureComputo.h"
#include "quantities/ValutazioneMisure.h"
#include "shell/GestioneLavori.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace lvx::generatori {

namespace {

// The streams a seed is split into, so that the lines do not change when, say, a coding gets one more
// code.
constexpr quint64 flussoBlocchi = 1;
constexpr quint64 flussoVoci = 2;
constexpr quint64 flussoCodifiche = 3;
constexpr quint64 flussoDistribuzione = 4;
constexpr quint64 flussoRighe = 5;
constexpr quint64 flussoDati = 6;
// The streams of a variant.
constexpr quint64 flussoTolte = 7;
constexpr quint64 flussoCambiate = 8;
constexpr quint64 flussoVociAggiunte = 9;
constexpr quint64 flussoDistribuzioneAggiunte = 10;
constexpr quint64 flussoRigheAggiunte = 11;

constexpr int righeMassime = 200000;
constexpr int vociMassime = 5000;
constexpr int righePerGruppo = 20; // lines of one item in one block, unless the options ask for more
constexpr int misureMassime = 32;  // draws a variant's line may take to get a quantity other than its own

// ---------------------------------------------------------------------------------------------------------
// Vocabulary of a job.

// Blocks in the order a bill lists them; a job takes some of them, keeping the order.
const char* const titoliBlocchi[] = {
    "DEMOLIZIONI E RIMOZIONI", "EDIFICIO A - STRUTTURE",    "EDIFICIO A - FINITURE",
    "EDIFICIO A - IMPIANTI",   "EDIFICIO B - STRUTTURE",    "EDIFICIO B - FINITURE",
    "EDIFICIO B - IMPIANTI",   "RETI TECNOLOGICHE ESTERNE", "OPERE ESTERNE",
    "VIABILITÀ E PARCHEGGI",   "SISTEMAZIONE AREA VERDE",
};

const char* const opere[] = {
    "Lavori di manutenzione straordinaria e adeguamento sismico della scuola primaria",
    "Ristrutturazione e ampliamento della sede municipale",
    "Riqualificazione energetica della palestra comunale",
    "Recupero funzionale dell'ex mercato coperto da destinare a centro civico",
    "Costruzione della nuova scuola dell'infanzia",
};
const char* const comuni[] = {"San Giorgio di Valle", "Castelnuovo Alto", "Borgo Marino", "Montefiore Basso",
                              "Villa Sant'Elia"};

// ---------------------------------------------------------------------------------------------------------
// Values by field name.



// ---------------------------------------------------------------------------------------------------------
// The job's contents.

struct VoceScelta {
    Record prezzo; // the price-list item
    PrezziVoce prezziRicalcolo;
    QString um;
};

// Lines of one item in one block.
struct Gruppo {
    int blocco = 0;
    int voce = 0; // index among the chosen items
    int righe = 0;
};

// An item of a job by its section and code, without regard to case: for the generated codes, which are
// ASCII, as the archive compares them.
QString chiaveVoce(const QVariant& sezione, const QVariant& voce) {
    return sezione.toString().toUpper() + QChar(0x1f) + voce.toString().toUpper();
}

// percento (0-100) percent of n, rounded to the nearest whole.
int percentuale(qsizetype n, int percento) { return static_cast<int>((n * percento + 50) / 100); }

// Moves n elements drawn from v (all when fewer) to its front, in the order drawn, and drops the rest.
template <typename T>
void estrai(Sorteggio& caso, std::vector<T>& v, size_t n) {
    n = std::min(n, v.size());
    for (size_t k = 0; k < n; ++k)
        std::swap(v[k], v[k + caso.indice(v.size() - k)]);
    v.resize(n);
}

// Writes a job's contents: a new job's (costruisci) or a variant's changes to a copy (varia). Every
// writing step works on the job open in db_ and stops at the first error.
class Costruttore {
public:
    Costruttore(Archivio& lavoro, unsigned seme) : db_(lavoro), seme_(seme) {}

    Risultato<RiepilogoLavoro> costruisci(Archivio& elenco, int righe, int vociDaCopiare) {
        if (auto f = leggiFormati(); !f)
            return f.errore();
        if (auto b = scriviBlocchi(righe); !b)
            return b.errore();
        Sorteggio casoVoci(seme_, flussoVoci);
        if (auto v = copiaVoci(elenco, vociDaCopiare, {}, casoVoci); !v)
            return v.errore();
        if (auto d = scriviDatiGenerali(); !d)
            return d.errore();
        Sorteggio casoDistribuzione(seme_, flussoDistribuzione);
        Sorteggio casoRighe(seme_, flussoRighe);
        if (auto c = scriviComputo(casoRighe, distribuisci(casoDistribuzione, righe)); !c)
            return c.errore();
        return r_;
    }

    Risultato<RiepilogoVariante> varia(int cambia);

private:
    // The formats the job values its lines with: those of its "Parametri", as opening it loads them.
    Esito leggiFormati() {
        const auto p = db_.primoRecord(tabelle::Parametri);
        if (!p)
            return p.errore();
        if (!*p)
            return Errore{Errore::ErroreGenerico, QStringLiteral("Il lavoro non ha la riga dei parametri.")};
        const Record& r = **p;
        formati_.App_PU_Cal = r.valore(campi::parametri::AppPuCal).toString();
        formati_.App_PU_Sta = r.valore(campi::parametri::AppPuSta).toString();
        formati_.App_Imp_Cal = r.valore(campi::parametri::AppImpCal).toString();
        formati_.App_Imp_Sta = r.valore(campi::parametri::AppImpSta).toString();
        return {};
    }

    // Block 1 "UNICA" of a new job becomes the first block; the others follow, numbered and ordered.
    Esito scriviBlocchi(int righe) {
        Sorteggio caso(seme_, flussoBlocchi);
        const int quanti = std::min(righe, std::clamp(3 + righe / 4000, 3, 8));
        std::vector<size_t> scelti(std::size(titoliBlocchi));
        for (size_t k = 0; k < scelti.size(); ++k)
            scelti[k] = k;
        estrai(caso, scelti, static_cast<size_t>(quanti));
        std::sort(scelti.begin(), scelti.end());
        const auto primo = db_.cerca(tabelle::Blocchi, {1});
        if (!primo)
            return primo.errore();
        for (int b = 1; b <= quanti; ++b) {
            const QVariantList valori = riga(
                tabelle::Blocchi, {{campi::blocchi::Blocco, b},
                                   {campi::blocchi::Descrizione,
                                    QString::fromUtf8(titoliBlocchi[scelti[static_cast<size_t>(b - 1)]])},
                                   {campi::blocchi::ID, static_cast<double>(b)}});
            if (b == 1) {
                if (auto s = db_.aggiungiOModifica(tabelle::Blocchi, *primo, valori); !s)
                    return s;
            } else if (auto a = db_.aggiungi(tabelle::Blocchi, valori); !a) {
                return a.errore();
            }
            blocchi_.push_back(b);
        }
        r_.blocchi = quanti;
        return {};
    }

    // `quante` items of the price list drawn from caso, leaving out those of `escluse` (chiaveVoce):
    // mostly works, a few safety costs; in the list's order, each copied as measurement entry takes an
    // item from the open price list, with the sections and groups they use.
    Esito copiaVoci(Archivio& elenco, int quante, const QSet<QString>& escluse, Sorteggio& caso) {
        const auto prezzi = elenco.leggiTabella(tabelle::Prezzi);
        const auto sezioniElenco = elenco.leggiTabella(tabelle::Sezioni);
        const auto gruppiElenco = elenco.leggiTabella(tabelle::Gruppi);
        for (const auto* letto : {&prezzi, &sezioniElenco, &gruppiElenco})
            if (!*letto)
                return letto->errore();

        QSet<QString> sezioniSicurezza;
        for (const Record& s : *sezioniElenco)
            if (s.valore(campi::sezioni::Descrizione)
                    .toString()
                    .contains(QStringLiteral("SICUREZZA"), Qt::CaseInsensitive))
                sezioniSicurezza.insert(s.valore(campi::sezioni::Sezione).toString().toUpper());
        std::vector<const Record*> lavori, sicurezza;
        for (const Record& p : *prezzi)
            if (!escluse.contains(chiaveVoce(p.valore(campi::prezzi::Sezione), p.valore(campi::prezzi::Voce))))
                (sezioniSicurezza.contains(p.valore(campi::prezzi::Sezione).toString().toUpper()) ? sicurezza
                                                                                                  : lavori)
                    .push_back(&p);
        const size_t diSicurezza = sicurezza.empty() ? 0 : static_cast<size_t>(std::max(1, quante / 25));
        estrai(caso, sicurezza, diSicurezza);
        estrai(caso, lavori, static_cast<size_t>(quante) - sicurezza.size());
        std::vector<const Record*> scelte = lavori;
        scelte.insert(scelte.end(), sicurezza.begin(), sicurezza.end());
        std::sort(scelte.begin(), scelte.end(), [](const Record* a, const Record* b) {
            return a->valore(campi::prezzi::ID).toDouble() < b->valore(campi::prezzi::ID).toDouble();
        });

        QSet<QString> sezioniUsate, gruppiUsati;
        for (const Record* p : scelte) {
            const QVariant sezione = p->valore(campi::prezzi::Sezione);
            // Copied as measurement entry takes an item from the open price list.
            const auto copia = voceEpuDaElenco(elenco, sezione.toString(), p->valore(campi::prezzi::Voce).toString());
            if (!copia)
                return copia.errore();
            if (!*copia)
                continue;
            const QVariantList& valori = (*copia)->valori;
            if (auto a = db_.aggiungi(tabelle::Epu, valori); !a)
                return a.errore();
            voci_.push_back({*p,
                             prezziPerRicalcolo(valori[campi::epu::Prezzo.indice()],
                                                valori[campi::epu::Manodopera.indice()], formati_),
                             p->valore(campi::prezzi::UM).toString()});
            sezioniUsate.insert(sezione.toString().toUpper());
            if (!p->valore(campi::prezzi::Gruppo).isNull())
                gruppiUsati.insert(p->valore(campi::prezzi::Gruppo).toString().toUpper());
        }
        r_.voci = static_cast<int>(voci_.size());

        if (auto s =
                completaTabella(tabelle::SezioniLavoro, campi::sezioniLavoro::Sezione,
                                campi::sezioniLavoro::Descrizione, campi::sezioniLavoro::ID, sezioniUsate,
                                *sezioniElenco, campi::sezioni::Sezione, campi::sezioni::Descrizione);
            !s)
            return s;
        return completaTabella(tabelle::GruppiLavoro, campi::gruppiLavoro::Gruppo,
                               campi::gruppiLavoro::Descrizione, campi::gruppiLavoro::ID, gruppiUsati,
                               *gruppiElenco, campi::gruppi::Gruppo, campi::gruppi::Descrizione);
    }

    // Adds to the job's sections (or groups) each code the items use that it lacks, with the price list's
    // title, after the ones it has.
    Esito completaTabella(const TabellaSchema& tabella, const CampoSchema& codice,
                          const CampoSchema& descrizione, const CampoSchema& id, const QSet<QString>& usati,
                          const QList<Record>& elenco, const CampoSchema& codiceElenco,
                          const CampoSchema& descrizioneElenco) {
        const auto presenti = db_.leggiTabella(tabella);
        if (!presenti)
            return presenti.errore();
        QSet<QString> codici;
        double ultimoId = 0;
        for (const Record& r : *presenti) {
            codici.insert(r.valore(codice).toString().toUpper());
            ultimoId = std::max(ultimoId, r.valore(id).toDouble());
        }
        for (const Record& r : elenco) {
            const QString c = r.valore(codiceElenco).toString();
            if (!usati.contains(c.toUpper()) || codici.contains(c.toUpper()))
                continue;
            if (auto a = db_.aggiungi(tabella, riga(tabella, {{codice, c},
                                                              {descrizione, r.valore(descrizioneElenco)},
                                                              {id, ++ultimoId}}));
                !a)
                return a.errore();
            codici.insert(c.toUpper());
        }
        return {};
    }

    Esito scriviDatiGenerali() {
        Sorteggio caso(seme_, flussoDati);
        Sorteggio casoCodici(seme_, flussoCodifiche);
        const auto primo = db_.primoRecord(tabelle::DatiGenerali);
        if (!primo)
            return primo.errore();
        QVariantList valori =
            *primo ? (*primo)->valori
                   : QVariantList(static_cast<qsizetype>(tabelle::DatiGenerali.definizione()->campi.size()));
        const QString comune = QString::fromUtf8(comuni[caso.indice(std::size(comuni))]);
        valori[campi::datiGenerali::Descrizione.indice()] =
            QString::fromUtf8(opere[caso.indice(std::size(opere))]) + QStringLiteral(" nel Comune di ") +
            comune;
        const QDate inizio = QDate(2022, 1, 10).addDays(caso.intero(0, 700));
        valori[campi::datiGenerali::DataInizio.indice()] = inizio;
        valori[campi::datiGenerali::UltimaRevisione.indice()] = inizio.addDays(caso.intero(20, 200));
        valori[campi::datiGenerali::Note.indice()] = QStringLiteral(
            "Computo redatto sui rilievi eseguiti in sito e sugli elaborati del progetto esecutivo. Prezzi "
            "desunti dall'elenco prezzi regionale in vigore; le quantità a dedurre sono indicate in righe a "
            "parte.");
        const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
        for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
            const ModelloCodifica& m = modelliCodifiche()[static_cast<size_t>(k - 1)];
            const int quanti = casoCodici.intero(3, static_cast<int>(m.codici.size()));
            TabellaTesto codici;
            std::vector<QString> elenco;
            for (int r = 1; r <= quanti; ++r) {
                const auto& [codice, descrizione] = m.codici[static_cast<size_t>(r - 1)];
                codici.imposta(1, r, QString(QLatin1Char(codice)));
                codici.imposta(2, r, QString::fromUtf8(descrizione));
                elenco.push_back(QString(QLatin1Char(codice)));
            }
            valori[t->indiceCampo(campi::datiGenerali::titoloCodifica(k))] = QString::fromUtf8(m.titolo);
            valori[t->indiceCampo(campi::datiGenerali::codiciCodifica(k))] =
                ScriviGriglia(codici, 1, quanti, 1, 2);
            codiciCodifiche_.push_back(std::move(elenco));
        }
        r_.codifiche = campi::datiGenerali::numeroCodifiche;
        return db_.aggiungiOModifica(tabelle::DatiGenerali, *primo, valori);
    }

    // Which items each block measures and with how many lines: an item in 1-3 of the job's blocks, 1-20
    // lines each (more only when there are more lines than that allows), exactly `righe` in all.
    std::vector<Gruppo> distribuisci(Sorteggio& caso, int righe) {
        std::vector<Gruppo> gruppi;
        std::vector<int> blocchi(blocchi_.size());
        for (int v = 0; v < static_cast<int>(voci_.size()); ++v) {
            blocchi = blocchi_;
            const bool inDue = caso.probabile(0.35);
            const bool inTre = caso.probabile(0.15);
            const int quanti = std::min(static_cast<int>(blocchi_.size()), 1 + (inDue ? 1 : 0) + (inTre ? 1 : 0));
            for (size_t k = 0; k < static_cast<size_t>(quanti); ++k) {
                std::swap(blocchi[k], blocchi[k + caso.indice(blocchi.size() - k)]);
                gruppi.push_back({blocchi[k], v, 1});
            }
        }
        if (gruppi.empty())
            return gruppi;
        if (gruppi.size() > static_cast<size_t>(righe))
            estrai(caso, gruppi, static_cast<size_t>(righe));
        const int n = static_cast<int>(gruppi.size());
        const int massimo = std::max(righePerGruppo, (righe + n - 1) / n);
        std::vector<size_t> aperti(gruppi.size());
        for (size_t k = 0; k < aperti.size(); ++k)
            aperti[k] = k;
        for (int resto = righe - n; resto > 0;) {
            const size_t k = caso.indice(aperti.size());
            Gruppo& g = gruppi[aperti[k]];
            const int piu = std::min({resto, massimo - g.righe, caso.intero(1, 4)});
            g.righe += piu;
            resto -= piu;
            if (g.righe == massimo) {
                aperti[k] = aperti.back();
                aperti.pop_back();
            }
        }
        std::sort(gruppi.begin(), gruppi.end(), [](const Gruppo& a, const Gruppo& b) {
            return std::tie(a.blocco, a.voce) < std::tie(b.blocco, b.voce);
        });
        return gruppi;
    }

    // The line's values as the recalculation gives them from its expression, or why it cannot be valued.
    static Risultato<ValoriRiga> valuta(const Misura& m, const PrezziVoce& prezzi, const FormatiNumerici& formati) {
        const EsitoEspressione valore = CalcolaEspressione(m.espressione);
        if (!valore.corretta())
            return Errore{Errore::ErroreGenerico, QStringLiteral("Espressione generata non corretta: %1 (%2).")
                                                      .arg(m.espressione, valore.motivo)};
        return valutaInRicalcolo(valore.numero(), prezzi, formati);
    }

    // The lines of the groups, Progr 1.. within each block + item (the items have no lines yet).
    Esito scriviComputo(Sorteggio& caso, const std::vector<Gruppo>& gruppi) {
        for (const Gruppo& g : gruppi) {
            const VoceScelta& v = voci_[static_cast<size_t>(g.voce)];
            for (int progr = 1; progr <= g.righe; ++progr) {
                const Misura m = misuraPer(caso, v.um);
                const auto q = valuta(m, v.prezziRicalcolo, formati_);
                if (!q)
                    return q.errore();
                QVariantList valori = riga(
                    tabelle::Computo, {{campi::computo::Blocco, g.blocco},
                                       {campi::computo::Sezione, v.prezzo.valore(campi::prezzi::Sezione)},
                                       {campi::computo::Voce, v.prezzo.valore(campi::prezzi::Voce)},
                                       {campi::computo::Progr, progr},
                                       {campi::computo::Descrizione, m.descrizione},
                                       {campi::computo::Espressione, m.espressione},
                                       {campi::computo::Quant, q->quantita},
                                       {campi::computo::Importo, q->importo},
                                       {campi::computo::Manodopera, q->manodopera}});
                if (caso.probabile(0.15))
                    valori[campi::computo::ID.indice()] = static_cast<double>(caso.intero(1, 999));
                for (int k = 1; k <= campi::computo::numeroCodici; ++k) {
                    // The first codings are filled on most lines, the last ones on about half.
                    const std::vector<QString>& codici = codiciCodifiche_[static_cast<size_t>(k - 1)];
                    if (caso.probabile(k <= 7 ? 0.85 : 0.5) && !codici.empty())
                        valori[campi::computo::campoCodice(k)] = codici[caso.indice(codici.size())];
                }
                if (auto a = db_.aggiungi(tabelle::Computo, valori); !a)
                    return a.errore();
                ++r_.righe;
            }
        }
        return {};
    }

    // What a variant draws on from the job it copies: its block numbers and the codes of its codings
    // (as scriviBlocchi and scriviDatiGenerali leave them for a new job).
    Esito leggiBlocchiECodifiche() {
        const auto blocchi = db_.leggiTabella(tabelle::Blocchi);
        if (!blocchi)
            return blocchi.errore();
        for (const Record& b : *blocchi)
            blocchi_.push_back(b.valore(campi::blocchi::Blocco).toInt());
        if (blocchi_.empty())
            blocchi_.push_back(1);
        const auto dati = db_.primoRecord(tabelle::DatiGenerali);
        if (!dati)
            return dati.errore();
        const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
        for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
            std::vector<QString> elenco;
            if (*dati) {
                const TabellaTesto codici =
                    LeggiGriglia((*dati)->valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(k))).toString());
                for (int r = 1; r <= codici.righe(); ++r)
                    if (const QString c = codici.cella(1, r).trimmed(); !c.isEmpty())
                        elenco.push_back(c);
            }
            codiciCodifiche_.push_back(std::move(elenco));
        }
        return {};
    }

    Archivio& db_;
    const unsigned seme_;
    RiepilogoLavoro r_;
    FormatiNumerici formati_;
    std::vector<int> blocchi_; // the job's block numbers
    std::vector<VoceScelta> voci_;
    std::vector<std::vector<QString>> codiciCodifiche_;
};

// The price list generaElenco makes with seme, of at least 60 items, in cartella.
Risultato<std::unique_ptr<Archivio>> elencoGenerato(const QTemporaryDir& cartella, int voci, unsigned seme) {
    if (!cartella.isValid())
        return Errore{
            Errore::ErroreDisco,
            QStringLiteral("Impossibile creare una cartella temporanea: %1.").arg(cartella.errorString())};
    const QString percorso = cartella.filePath(QStringLiteral("Elenco.EPU"));
    if (auto e = generaElenco(percorso, {std::max(60, voci), seme}); !e)
        return e.errore();
    return Archivio::apri(percorso, Archivio::Modo::SolaLettura);
}

Risultato<RiepilogoVariante> Costruttore::varia(int cambia) {
    namespace cc = campi::computo;
    if (auto f = leggiFormati(); !f)
        return f.errore();
    if (auto b = leggiBlocchiECodifiche(); !b)
        return b.errore();

    // The job's items: their prices and units, and the items of the bill with their lines. An item new to
    // the job must be neither in its price list nor on a line.
    struct VoceLavoro {
        PrezziVoce prezzi;
        QString um;
    };
    const auto epu = db_.leggiTabella(tabelle::Epu);
    if (!epu)
        return epu.errore();
    QHash<QString, VoceLavoro> vociLavoro;
    QSet<QString> presenti;
    for (const Record& v : *epu) {
        const QString k = chiaveVoce(v.valore(campi::epu::Sezione), v.valore(campi::epu::Voce));
        vociLavoro.insert(k, {prezziPerRicalcolo(v.valore(campi::epu::Prezzo), v.valore(campi::epu::Manodopera), formati_),
                              v.valore(campi::epu::UM).toString()});
        presenti.insert(k);
    }
    const auto righe = db_.leggiTabella(tabelle::Computo);
    if (!righe)
        return righe.errore();
    std::map<QString, std::vector<const Record*>> perVoce; // ordered: the draws do not hang on hashing
    for (const Record& r : *righe) {
        const QString k = chiaveVoce(r.valore(cc::Sezione), r.valore(cc::Voce));
        perVoce[k].push_back(&r);
        presenti.insert(k);
    }
    const auto vociDelComputo = static_cast<qsizetype>(perVoce.size());
    const int quanteVoci = cambia > 0 && vociDelComputo > 0 ? std::max(1, percentuale(vociDelComputo, cambia) / 4) : 0;

    RiepilogoVariante esito;
    // Items removed: every line of theirs goes.
    std::vector<const std::vector<const Record*>*> tolte;
    for (const auto& [k, l] : perVoce)
        tolte.push_back(&l);
    Sorteggio casoTolte(seme_, flussoTolte);
    estrai(casoTolte, tolte, static_cast<size_t>(quanteVoci));
    QSet<qint64> righeTolte;
    for (const auto* l : tolte) {
        for (const Record* r : *l) {
            if (auto e = db_.elimina(tabelle::Computo, r->id); !e)
                return e.errore();
            righeTolte.insert(r->id);
        }
        ++esito.vociTolte;
    }
    esito.righeTolte = static_cast<int>(righeTolte.size());

    // Lines measured again, among those that stay: a new line of the item's unit whose quantity differs.
    std::vector<const Record*> restanti;
    for (const Record& r : *righe)
        if (!righeTolte.contains(r.id))
            restanti.push_back(&r);
    Sorteggio casoCambiate(seme_, flussoCambiate);
    const size_t quanteRighe = static_cast<size_t>(percentuale(static_cast<qsizetype>(restanti.size()), cambia));
    estrai(casoCambiate, restanti, quanteRighe);
    const QList<int> campiMisura{cc::Descrizione.indice(), cc::Espressione.indice(), cc::Quant.indice(),
                                 cc::Importo.indice(), cc::Manodopera.indice()};
    for (const Record* r : restanti) {
        const VoceLavoro v = vociLavoro.value(chiaveVoce(r->valore(cc::Sezione), r->valore(cc::Voce)));
        for (int prova = 0; prova < misureMassime; ++prova) {
            const Misura m = misuraPer(casoCambiate, v.um);
            const auto q = valuta(m, v.prezzi, formati_);
            if (!q)
                return q.errore();
            if (!r->valore(cc::Quant).isNull() && q->quantita == r->valore(cc::Quant).toDouble())
                continue;
            if (auto s = db_.modificaCampi(tabelle::Computo, r->id, campiMisura,
                                           {m.descrizione, m.espressione, q->quantita, q->importo, q->manodopera});
                !s)
                return s.errore();
            ++esito.righeCambiate;
            break;
        }
    }

    // Items added, from the price list of the seed: as many lines each as the bill's items have on
    // average.
    if (quanteVoci > 0) {
        QTemporaryDir cartella;
        const auto elenco = elencoGenerato(cartella, 2 * (static_cast<int>(epu->size()) + quanteVoci), seme_);
        if (!elenco)
            return elenco.errore();
        Sorteggio casoVoci(seme_, flussoVociAggiunte);
        if (auto c = copiaVoci(**elenco, quanteVoci, presenti, casoVoci); !c)
            return c.errore();
        const qsizetype media = std::max<qsizetype>(1, (righe->size() + vociDelComputo / 2) / vociDelComputo);
        Sorteggio casoDistribuzione(seme_, flussoDistribuzioneAggiunte);
        Sorteggio casoRighe(seme_, flussoRigheAggiunte);
        const auto gruppi = distribuisci(casoDistribuzione, static_cast<int>(media * static_cast<qsizetype>(voci_.size())));
        if (auto s = scriviComputo(casoRighe, gruppi); !s)
            return s.errore();
        esito.vociAggiunte = static_cast<int>(voci_.size());
        esito.righeAggiunte = r_.righe;
    }
    esito.righe = static_cast<int>(righe->size()) - esito.righeTolte + esito.righeAggiunte;
    return esito;
}

} // namespace

Risultato<RiepilogoLavoro> generaLavoro(const QString& percorso, const OpzioniLavoro& opzioni) {
    if (opzioni.righe < 1 || opzioni.righe > righeMassime)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il numero di righe deve essere tra 1 e %1 (non %2).")
                          .arg(righeMassime)
                          .arg(opzioni.righe)};
    if (opzioni.voci < 0 || opzioni.voci > vociMassime)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il numero di voci deve essere tra 0 e %1 (non %2).")
                          .arg(vociMassime)
                          .arg(opzioni.voci)};
    if (QFileInfo::exists(percorso))
        return Errore{Errore::DatabaseEsistente, QStringLiteral("Il file %1 esiste già.").arg(percorso)};
    const int voci = opzioni.voci > 0 ? opzioni.voci : std::clamp(opzioni.righe / 10, 5, 3000);

    // The price list the items come from lives in a private folder, removed on return.
    QTemporaryDir cartella;
    const auto elenco = elencoGenerato(cartella, 2 * voci, opzioni.seme);
    if (!elenco)
        return elenco.errore();

    if (auto creato = GestioneLavori::creaArchivioLavoro(percorso); !creato)
        return creato.errore();
    // From here on the file is ours: on any failure it goes.
    const auto esito = inUnaTransazione<RiepilogoLavoro>(percorso, [&](Archivio& lavoro) {
        return Costruttore(lavoro, opzioni.seme).costruisci(**elenco, opzioni.righe, voci);
    });
    if (!esito)
        QFile::remove(percorso);
    return esito;
}

Risultato<RiepilogoVariante> generaVariante(const QString& percorso, const QString& originale,
                                            const OpzioniVariante& opzioni) {
    if (opzioni.cambia < 0 || opzioni.cambia > 100)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("La parte di righe da cambiare deve essere tra 0 e 100 (non %1).").arg(opzioni.cambia)};
    if (QFileInfo::exists(percorso))
        return Errore{Errore::DatabaseEsistente, QStringLiteral("Il file %1 esiste già.").arg(percorso)};
    auto nuovo = FileNuovo::crea(percorso, FileNuovo::Destinazione::Nuova);
    if (!nuovo)
        return nuovo.errore();
    {
        // The original, put in order by opening it read-only and checked to be a job, is copied while it
        // is open; the copy is all that is written.
        const auto letto = apriLavoroInLettura(originale);
        if (!letto)
            return letto.errore();
        if (auto copiato = copiaFile(originale, nuovo->provvisorio()); !copiato)
            return copiato.errore();
    }
    // The temporary goes with `nuovo` unless it is completed.
    auto esito = inUnaTransazione<RiepilogoVariante>(
        nuovo->provvisorio(), [&](Archivio& lavoro) { return Costruttore(lavoro, opzioni.seme).varia(opzioni.cambia); });
    if (!esito)
        return esito;
    if (auto fatto = nuovo->completa(); !fatto)
        return fatto.errore();
    return esito;
}

} // namespace lvx::generatori
