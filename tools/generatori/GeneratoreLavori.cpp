#include "generatori/GeneratoreLavori.h"

#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreElenco.h"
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
#include <iterator>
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

constexpr int righeMassime = 200000;
constexpr int vociMassime = 5000;
constexpr int righePerGruppo = 20; // lines of one item in one block, unless the options ask for more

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

struct Valore {
    const CampoSchema& campo;
    QVariant valore;
};

QVariantList riga(const TabellaSchema& tabella, std::initializer_list<Valore> valori) {
    QVariantList r(static_cast<qsizetype>(tabella.definizione()->campi.size()));
    for (const Valore& v : valori)
        r[v.campo.indice()] = v.valore;
    return r;
}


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

class Costruttore {
public:
    Costruttore(Archivio& lavoro, const OpzioniLavoro& o) : db_(lavoro), o_(o) {}

    Risultato<RiepilogoLavoro> costruisci(Archivio& elenco, int vociDaCopiare) {
        if (auto f = leggiFormati(); !f)
            return f.errore();
        if (auto b = scriviBlocchi(); !b)
            return b.errore();
        if (auto v = copiaVoci(elenco, vociDaCopiare); !v)
            return v.errore();
        if (auto d = scriviDatiGenerali(); !d)
            return d.errore();
        if (auto c = scriviComputo(); !c)
            return c.errore();
        return r_;
    }

private:
    // The formats the job values its lines with: those of its "Parametri", as opening it loads them.
    Esito leggiFormati() {
        const auto p = db_.primoRecord(tabelle::Parametri);
        if (!p)
            return p.errore();
        if (!*p)
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("Il nuovo lavoro non ha la riga dei parametri.")};
        const Record& r = **p;
        formati_.App_PU_Cal = r.valore(campi::parametri::AppPuCal).toString();
        formati_.App_PU_Sta = r.valore(campi::parametri::AppPuSta).toString();
        formati_.App_Imp_Cal = r.valore(campi::parametri::AppImpCal).toString();
        formati_.App_Imp_Sta = r.valore(campi::parametri::AppImpSta).toString();
        return {};
    }

    // Block 1 "UNICA" of a new job becomes the first block; the others follow, numbered and ordered.
    Esito scriviBlocchi() {
        Sorteggio caso(o_.seme, flussoBlocchi);
        const int quanti = std::min(o_.righe, std::clamp(3 + o_.righe / 4000, 3, 8));
        std::vector<size_t> scelti(std::size(titoliBlocchi));
        for (size_t k = 0; k < scelti.size(); ++k)
            scelti[k] = k;
        for (size_t k = 0; k < static_cast<size_t>(quanti); ++k)
            std::swap(scelti[k], scelti[k + caso.indice(scelti.size() - k)]);
        scelti.resize(static_cast<size_t>(quanti));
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
        }
        blocchi_ = quanti;
        r_.blocchi = quanti;
        return {};
    }

    // The items: mostly works, a few safety costs; in the list's order, each copied as measurement entry
    // takes an item from the open price list, with the sections and groups they use.
    Esito copiaVoci(Archivio& elenco, int quante) {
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
            (sezioniSicurezza.contains(p.valore(campi::prezzi::Sezione).toString().toUpper()) ? sicurezza
                                                                                              : lavori)
                .push_back(&p);
        Sorteggio caso(o_.seme, flussoVoci);
        const auto estrai = [&](std::vector<const Record*>& da, size_t n) {
            n = std::min(n, da.size());
            for (size_t k = 0; k < n; ++k)
                std::swap(da[k], da[k + caso.indice(da.size() - k)]);
            da.resize(n);
        };
        const size_t diSicurezza = sicurezza.empty() ? 0 : static_cast<size_t>(std::max(1, quante / 25));
        estrai(sicurezza, diSicurezza);
        estrai(lavori, static_cast<size_t>(quante) - sicurezza.size());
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
        Sorteggio caso(o_.seme, flussoDati);
        Sorteggio casoCodici(o_.seme, flussoCodifiche);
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

    // Which items each block measures and with how many lines: an item in 1-3 blocks, 1-20 lines each
    // (more only when the options ask for more lines than that allows), exactly o_.righe in all.
    std::vector<Gruppo> distribuisci() {
        Sorteggio caso(o_.seme, flussoDistribuzione);
        std::vector<Gruppo> gruppi;
        std::vector<int> blocchi(static_cast<size_t>(blocchi_));
        for (int v = 0; v < static_cast<int>(voci_.size()); ++v) {
            for (size_t k = 0; k < blocchi.size(); ++k)
                blocchi[k] = static_cast<int>(k) + 1;
            const bool inDue = caso.probabile(0.35);
            const bool inTre = caso.probabile(0.15);
            const int quanti = std::min(blocchi_, 1 + (inDue ? 1 : 0) + (inTre ? 1 : 0));
            for (size_t k = 0; k < static_cast<size_t>(quanti); ++k) {
                std::swap(blocchi[k], blocchi[k + caso.indice(blocchi.size() - k)]);
                gruppi.push_back({blocchi[k], v, 1});
            }
        }
        if (gruppi.size() > static_cast<size_t>(o_.righe)) {
            for (size_t k = 0; k < static_cast<size_t>(o_.righe); ++k)
                std::swap(gruppi[k], gruppi[k + caso.indice(gruppi.size() - k)]);
            gruppi.resize(static_cast<size_t>(o_.righe));
        }
        const int n = static_cast<int>(gruppi.size());
        const int massimo = std::max(righePerGruppo, (o_.righe + n - 1) / n);
        std::vector<size_t> aperti(gruppi.size());
        for (size_t k = 0; k < aperti.size(); ++k)
            aperti[k] = k;
        for (int resto = o_.righe - n; resto > 0;) {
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

    Esito scriviComputo() {
        Sorteggio caso(o_.seme, flussoRighe);
        for (const Gruppo& g : distribuisci()) {
            const VoceScelta& v = voci_[static_cast<size_t>(g.voce)];
            for (int progr = 1; progr <= g.righe; ++progr) {
                const Misura m = misuraPer(caso, v.um);
                const EsitoEspressione valore = CalcolaEspressione(m.espressione);
                if (!valore.corretta())
                    return Errore{Errore::ErroreGenerico,
                                  QStringLiteral("Espressione generata non corretta: %1 (%2).")
                                      .arg(m.espressione, valore.motivo)};
                const ValoriRiga q = valutaInRicalcolo(valore.numero(), v.prezziRicalcolo, formati_);
                QVariantList valori = riga(
                    tabelle::Computo, {{campi::computo::Blocco, g.blocco},
                                       {campi::computo::Sezione, v.prezzo.valore(campi::prezzi::Sezione)},
                                       {campi::computo::Voce, v.prezzo.valore(campi::prezzi::Voce)},
                                       {campi::computo::Progr, progr},
                                       {campi::computo::Descrizione, m.descrizione},
                                       {campi::computo::Espressione, m.espressione},
                                       {campi::computo::Quant, q.quantita},
                                       {campi::computo::Importo, q.importo},
                                       {campi::computo::Manodopera, q.manodopera}});
                if (caso.probabile(0.15))
                    valori[campi::computo::ID.indice()] = static_cast<double>(caso.intero(1, 999));
                for (int k = 1; k <= campi::computo::numeroCodici; ++k) {
                    // The first codings are filled on most lines, the last ones on about half.
                    const std::vector<QString>& codici = codiciCodifiche_[static_cast<size_t>(k - 1)];
                    if (caso.probabile(k <= 7 ? 0.85 : 0.5))
                        valori[campi::computo::campoCodice(k)] = codici[caso.indice(codici.size())];
                }
                if (auto a = db_.aggiungi(tabelle::Computo, valori); !a)
                    return a.errore();
                ++r_.righe;
            }
        }
        return {};
    }

    Archivio& db_;
    const OpzioniLavoro& o_;
    RiepilogoLavoro r_;
    FormatiNumerici formati_;
    int blocchi_ = 0;
    std::vector<VoceScelta> voci_;
    std::vector<std::vector<QString>> codiciCodifiche_;
};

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
    if (!cartella.isValid())
        return Errore{
            Errore::ErroreDisco,
            QStringLiteral("Impossibile creare una cartella temporanea: %1.").arg(cartella.errorString())};
    const QString percorsoElenco = cartella.filePath(QStringLiteral("Elenco.EPU"));
    if (auto e = generaElenco(percorsoElenco, {std::max(60, 2 * voci), opzioni.seme}); !e)
        return e.errore();
    auto elenco = Archivio::apri(percorsoElenco, Archivio::Modo::SolaLettura);
    if (!elenco)
        return elenco.errore();

    if (auto creato = GestioneLavori::creaArchivioLavoro(percorso); !creato)
        return creato.errore();
    // From here on the file is ours: on any failure it goes.
    Risultato<RiepilogoLavoro> esito = [&]() -> Risultato<RiepilogoLavoro> {
        auto lavoro = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
        if (!lavoro)
            return lavoro.errore();
        Archivio::Transazione transazione(**lavoro);
        if (!transazione.avvio())
            return transazione.avvio().errore();
        auto riepilogo = Costruttore(**lavoro, opzioni).costruisci(**elenco, voci);
        if (!riepilogo)
            return riepilogo;
        if (auto fatto = transazione.commit(); !fatto)
            return fatto.errore();
        return riepilogo;
    }();
    if (!esito)
        QFile::remove(percorso);
    return esito;
}

} // namespace lvx::generatori
