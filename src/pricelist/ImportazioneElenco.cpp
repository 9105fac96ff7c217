/*
 * Imports a published price list into a new archive in two walks over a reader: an examination
 * that counts, reports and plans the sections, then a write that follows that plan. Percorso
 * drives both: without a plan or archive it only gathers item codes, headings and first parts and
 * at the end assigns a one-character section to each first part; with the plan and an archive it
 * writes Prezzi and Voci rows while reading, and sections, types, chapters and heading rows after.
 * Headings reach hierarchy nodes either by their own code or through keys items name per level.
 * importaElenco takes the examination's report and builds the archive inside Archivio::crea's
 * callback.
 */
#include "pricelist/ImportazioneElenco.h"

#include "archive/Archivio.h"
#include "archive/NomiSchema.h"
#include "archive/Schema.h"
#include "input/Decimale.h"
#include "pricelist/FamigliaVoce.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RigheImportate.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace lvx {

namespace {

using namespace importazione;

// The one-character section codes, in the order they are given to first parts longer than one character.
const QString codiciSezione = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

// Folded key used by every hash and set here, so "a.01" and "A.01" are the same code.
QString chiaveDi(QStringView codice) { return codice.toString().toCaseFolded(); }

// A heading the list holds, and where it can go.
struct Intestazione {
    QString codice; // as imported (prefix removed), "" when unusable
    Testi testi;
    // The file line the heading came from, quoted in duplicate and discard messages.
    qint64 riga = 0;
    // The code exactly as read, before trimming and prefix removal, for the report.
    QString codiceLetto;
    bool perRiferimento = false; // the file ties it to its items by a key
    bool collegata = false;      // an item names it by its key
};

// A node of the hierarchy (a section part, a type, a family) with the heading that gives its text.
struct Nodo {
    QString codice;            // as first written
    // The heading that gives the node its text.
    const Intestazione* testo = nullptr;
};

// The item as the archive takes it.
struct VoceAccolta {
    QString codice;
    QString sezione;
    Descrizioni descrizioni;
    bool descrizioneSua = false; // it needs its own row of "Voci"
    QString um;
    double prezzo = 0;
    // manodopera is the amount derived from the price and percentagem, not read from the file.
    std::optional<double> sicurezza, percentualeManodopera, manodopera;
};

// Rounds half away from zero through Decimale, at the given number of decimals.
double arrotondato(double valore, int decimali) {
    return Decimale::da(valore).arrotondato(decimali, Arrotondamento::MetaLontanoDaZero).valore();
}

// One walk over a reader's elements, for the examination (no plan of sections yet, nothing written) or
// for the import (the examination's plan, rows written as they come).
class Percorso {
public:
    // With a plan, the part-to-section map is filled at once so sezioneDi works from the first
    // item; in the examination it stays empty until pianificaSezioni.
    Percorso(QString prefisso, const ResocontoImportazione* piano, Archivio* archivio)
        : prefisso_(std::move(prefisso)), piano_(piano), archivio_(archivio) {
        if (piano_)
            for (const SezioneImportata& s : piano_->sezioniImportate)
                sezionePerParte_.insert(chiaveDi(s.parte), s.sezione);
    }

    // Reads elements until the reader gives an empty one; a reader error or a failed item write
    // ends the walk with that error, and a progress callback that answers false ends it as
    // cancelled. After the loop the examination plans the sections, and both phases finish with
    // gerarchia.
    Esito percorri(LettoreElenco& lettore, FaseImportazione fase, const AvanzamentoImportazione& avanzamento) {
        qint64 ultimo = -1;
        const auto avanza = [&]() {
            const qint64 letti = lettore.letti();
            // Progress is reported only when letti() has grown by at least 2^18 = 262,144 since
            // the last report; with ultimo starting at -1 the first report comes once letti()
            // reaches 262,143.
            if (!avanzamento || letti - ultimo < (1 << 18))
                return true;
            ultimo = letti;
            return avanzamento(fase, letti, lettore.dimensione());
        };
        // A first call at 0 lets the caller cancel before anything is read.
        if (avanzamento && !avanzamento(fase, 0, lettore.dimensione()))
            return annullato();
        for (;;) {
            auto elemento = lettore.prossimo();
            if (!elemento)
                return elemento.errore();
            // An empty element means the reader has no more.
            if (!*elemento)
                break;
            ++r_.righeLette;
            // Starts as success: only items can fail, and only by writing to the archive.
            Esito esito;
            if (auto* i = std::get_if<IntestazioneLetta>(&**elemento))
                accogliIntestazione(*i);
            else if (auto* v = std::get_if<VoceLetta>(&**elemento))
                esito = accogliVoce(*v);
            else
                scarta(std::get<RigaScartata>(**elemento));
            if (!esito)
                return esito;
            if (!avanza())
                return annullato();
        }
        // A last call at the full size, so the bar ends full.
        if (avanzamento && !avanzamento(fase, lettore.dimensione(), lettore.dimensione()))
            return annullato();
        // Only the examination plans sections; the import uses the plan it was given, which is
        // what keeps the two walks' sections the same.
        if (!piano_)
            pianificaSezioni();
        return gerarchia();
    }

    ResocontoImportazione& resoconto() { return r_; }

private:
    static Errore annullato() { return importazioneAnnullata(); }

    // Adds one line to the report; importata says whether the row still went in despite the
    // problem.
    void segnala(Segnalazione::Genere genere, bool importata, qint64 riga, const QString& codice,
                 const QString& motivo) {
        r_.segnalazioni.append({genere, importata, riga, codice, motivo});
    }

    void scarta(const RigaScartata& s) {
        ++r_.scartate;
        segnala(Segnalazione::Genere::Scarto, false, s.riga, {}, s.motivo);
    }

    // The code as imported, or why it cannot be (listed).
    std::optional<QString> codiceImportato(const QString& letto, qint64 riga, const QString& cosa) {
        // Trimmed, then the prefix removed without regard to case: with prefix "L_" the code "
        // l_A.01 " becomes "A.01".
        QString codice = letto.trimmed();
        if (!prefisso_.isEmpty() && codice.startsWith(prefisso_, Qt::CaseInsensitive))
            codice = codice.mid(prefisso_.size()).trimmed();
        // The message tells a row without any code from one whose code was only the prefix.
        if (codice.isEmpty()) {
            segnala(Segnalazione::Genere::Scarto, false, riga, letto,
                    letto.trimmed().isEmpty() ? QStringLiteral("%1 senza codice").arg(cosa)
                                              : QStringLiteral("%1 con il codice vuoto senza il prefisso '%2'")
                                                    .arg(cosa, prefisso_));
            return std::nullopt;
        }
        // A too long code is counted and kept in lunghi_ so that prefissoComune can later propose
        // a prefix that would make the codes fit.
        if (codice.size() > lunghezzaMassimaCodice) {
            ++r_.codiciLunghi;
            lunghi_.append(codice);
            segnala(Segnalazione::Genere::CodiceLungo, false, riga, letto,
                    QStringLiteral("%1 con un codice di %2 caratteri, oltre i %3 del campo")
                        .arg(cosa)
                        .arg(codice.size())
                        .arg(lunghezzaMassimaCodice));
            return std::nullopt;
        }
        return codice;
    }

    // Records each first part once, by folded key, keeping its first spelling and the order parts
    // first appear in; this order drives section planning.
    void notaParte(const QString& codice) {
        const QString parte = codice.section(QLatin1Char('.'), 0, 0);
        if (!partiViste_.contains(chiaveDi(parte))) {
            partiViste_.insert(chiaveDi(parte));
            parti_.append(parte);
        }
    }

    void accogliIntestazione(const IntestazioneLetta& letta) {
        ++r_.intestazioni;
        auto i = std::make_unique<Intestazione>();
        i->testi = {letta.breve, letta.estesa};
        i->riga = letta.riga;
        i->codiceLetto = letta.codice;
        // Keyed headings skip the duplicate check and notaParte; a code too long for the field
        // leaves codice empty, so the heading can only be placed through an item.
        if (!letta.chiave.isEmpty()) {
            // Placed through the items that name it; its code only matters if none does.
            QString codice = letta.codice.trimmed();
            if (!prefisso_.isEmpty() && codice.startsWith(prefisso_, Qt::CaseInsensitive))
                codice = codice.mid(prefisso_.size()).trimmed();
            if (codice.size() <= lunghezzaMassimaCodice)
                i->codice = codice;
            i->perRiferimento = true;
            // When several headings share a key, the first one read is the one items reach.
            if (!perChiave_.contains(letta.chiave))
                perChiave_.insert(letta.chiave, i.get());
            intestazioni_.push_back(std::move(i));
            return;
        }
        const auto codice = codiceImportato(letta.codice, letta.riga, QStringLiteral("Intestazione"));
        if (!codice) {
            ++r_.scartate;
            return;
        }
        const QString chiave = chiaveDi(*codice);
        // A second heading with the same code is dropped, and the message cites the line of the
        // first one.
        if (perCodice_.contains(chiave)) {
            ++r_.duplicati;
            ++r_.scartate;
            segnala(Segnalazione::Genere::Duplicato, false, letta.riga, letta.codice,
                    QStringLiteral("Intestazione ripetuta: il codice '%1' è già alla riga %2")
                        .arg(*codice)
                        .arg(perCodice_.value(chiave)->riga));
            return;
        }
        i->codice = *codice;
        perCodice_.insert(chiave, i.get());
        notaParte(*codice);
        intestazioni_.push_back(std::move(i));
    }

    // A figure of an item: its value, or empty with the row flagged when it cannot be read beyond doubt.
    std::optional<double> quota(const NumeroPubblicato& n, const VoceLetta& v, const QString& nome, bool& dubbia) {
        // Letto gives the value; Dubbio gives empty and a report line marked as imported, since
        // the item itself still goes in; any other state gives empty without a report line.
        if (n.stato == NumeroPubblicato::Stato::Letto)
            return n.valore;
        if (n.stato == NumeroPubblicato::Stato::Dubbio) {
            dubbia = true;
            segnala(Segnalazione::Genere::NumeroDubbio, true, v.riga, v.codice,
                    QStringLiteral("%1 lasciata vuota: %2").arg(nome, n.motivo));
        }
        return std::nullopt;
    }

    Esito accogliVoce(const VoceLetta& v) {
        ++r_.vociLette;
        const auto codice = codiceImportato(v.codice, v.riga, QStringLiteral("Voce"));
        if (!codice) {
            ++r_.scartate;
            return {};
        }
        // An item needs a price read beyond doubt; a doubtful or missing price discards the whole
        // item.
        if (v.prezzo.stato != NumeroPubblicato::Stato::Letto) {
            ++r_.scartate;
            if (v.prezzo.stato == NumeroPubblicato::Stato::Dubbio) {
                ++r_.numeriDubbi;
                segnala(Segnalazione::Genere::NumeroDubbio, false, v.riga, v.codice,
                        QStringLiteral("Prezzo dubbio, voce non importata: %1").arg(v.prezzo.motivo));
            } else {
                segnala(Segnalazione::Genere::Scarto, false, v.riga, v.codice, QStringLiteral("Voce senza prezzo"));
            }
            return {};
        }
        const QString chiave = chiaveDi(*codice);
        // A repeated code, compared folded, is discarded and the message cites the first one's
        // line.
        if (const auto gia = codiciImportati_.constFind(chiave); gia != codiciImportati_.cend()) {
            ++r_.duplicati;
            ++r_.scartate;
            segnala(Segnalazione::Genere::Duplicato, false, v.riga, v.codice,
                    QStringLiteral("Codice ripetuto: '%1' è già alla riga %2").arg(*codice).arg(*gia));
            return {};
        }
        // Only items that pass every check reach here and count as importable, in the same order
        // in both walks.
        codiciImportati_.insert(chiave, v.riga);
        ++r_.vociImportabili;
        notaParte(*codice);

        VoceAccolta voce;
        voce.codice = *codice;
        voce.prezzo = v.prezzo.valore;
        bool dubbia = false;
        voce.sicurezza = quota(v.sicurezza, v, QStringLiteral("Sicurezza"), dubbia);
        voce.percentualeManodopera = quota(v.manodopera, v, QStringLiteral("Manodopera"), dubbia);
        // One count per item, however many of its figures were doubtful.
        if (dubbia)
            ++r_.numeriDubbi;
        // Labour amount from the percentage, rounded to 3 decimals: price 250 at 12% gives 250 ×
        // 12 / 100 = 30.000.
        if (voce.percentualeManodopera)
            voce.manodopera = arrotondato(voce.prezzo * *voce.percentualeManodopera / 100.0, 3);
        voce.descrizioni = descrizioniDi({v.breve, v.estesa});
        voce.um = v.um;
        // A unit longer than its field is kept whole in the extended description, after a blank
        // line when that text is not empty, and cut in the unit field.
        if (voce.um.size() > lunghezzaUm) {
            // The whole unit goes with the extended description.
            voce.descrizioni.estesa += (voce.descrizioni.estesa.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                                       QStringLiteral("Unità di misura: ") + voce.um;
            voce.um = tagliato(voce.um, lunghezzaUm);
        }
        // The item gets its own Voci row when it has an extended description or when descrizioniDi
        // changed its short one; such items are added to the families count.
        voce.descrizioneSua = !voce.descrizioni.estesa.isEmpty() || voce.descrizioni.ridotta != v.breve;
        if (voce.descrizioneSua) {
            ++r_.famiglie;
            conDescrizione_.insert(chiave);
        }

        // The nodes of the hierarchy above the item, and the headings its file names for them.
        const QStringList parti = voce.codice.split(QLatin1Char('.'));
        // The nodes above the item by level: "A.01.001.a" gives "A", "A.01" and "A.01.001"; "A.01"
        // gives "A", an empty level 1 (fewer than three parts) and "A.01" as its own family.
        const std::array<QString, 3> nodi = {
            parti.first(),
            parti.size() >= 3 ? parti[0] + QLatin1Char('.') + parti[1] : QString(),
            famigliaDi(voce.codice),
        };
        // A list in one section has its first parts as types.
        const QString tipo = unica() ? (parti.size() >= 2 ? parti.first() : QString()) : nodi[1];
        if (!tipo.isEmpty() && !tipiVisti_.contains(chiaveDi(tipo))) {
            tipiVisti_.insert(chiaveDi(tipo));
            tipi_.append(tipo);
        }
        if (parti.size() >= 2 && !partiTipoViste_.contains(chiaveDi(parti.first()))) {
            partiTipoViste_.insert(chiaveDi(parti.first()));
            partiTipo_.append(parti.first());
        }
        // For each level whose key names a keyed heading, that heading is marked as named, and the
        // node takes it unless an earlier item already tied that node to a heading.
        for (int livello = 0; livello < 3; ++livello) {
            const QString& chiaveLivello = v.livelli[livello];
            if (chiaveLivello.isEmpty() || nodi[livello].isEmpty())
                continue;
            if (Intestazione* i = perChiave_.value(chiaveLivello)) {
                i->collegata = true;
                const QString nodo = chiaveDi(nodi[livello]);
                if (!collegamenti_.contains(nodo)) {
                    collegamenti_.insert(nodo, i);
                    nodiCollegati_.append(nodi[livello]);
                }
            }
        }

        // The examination stops here: nothing is written.
        if (!archivio_)
            return {};
        voce.sezione = sezioneDi(voce.codice);
        // Each first part met in the examination has a section in the plan, so a missing one means
        // the file read now is not the one examined.
        if (voce.sezione.isEmpty())
            return fileCambiato(voce.codice);
        // ID is the running count of importable items, so item IDs go 1, 2, 3 in reading order.
        if (auto r = Riga(tabelle::Prezzi)
                         .con(campi::prezzi::Sezione, voce.sezione)
                         .con(campi::prezzi::Voce, voce.codice)
                         .con(campi::prezzi::Descrizione, testoONull(voce.descrizioni.ridotta))
                         .con(campi::prezzi::UM, testoONull(voce.um))
                         .con(campi::prezzi::Prezzo, voce.prezzo)
                         .con(campi::prezzi::Sic, numeroONull(voce.sicurezza))
                         .con(campi::prezzi::PercMdO, numeroONull(voce.percentualeManodopera))
                         .con(campi::prezzi::Manodopera, numeroONull(voce.manodopera))
                         .con(campi::prezzi::ID, static_cast<double>(r_.vociImportabili))
                         .scriviIn(*archivio_);
            !r)
            return r;
        if (voce.descrizioneSua)
            return scriviDescrizione(voce.sezione, voce.codice, voce.descrizioni);
        return {};
    }

    // Voci IDs come from their own counter, from 1, shared by item rows and the heading rows
    // written later in gerarchia.
    Esito scriviDescrizione(const QString& sezione, const QString& codice, const Descrizioni& d) {
        return Riga(tabelle::Voci)
            .con(campi::voci::Sezione, sezione)
            .con(campi::voci::Voce, codice)
            .con(campi::voci::DescRidotta, testoONull(d.ridotta))
            .con(campi::voci::DescEstesa, testoONull(d.estesa))
            .con(campi::voci::ID, static_cast<double>(++idVoci_))
            .scriviIn(*archivio_);
    }

    static Errore fileCambiato(const QString& codice) {
        return Errore{Errore::FormatoNonRiconosciuto,
                      QStringLiteral("Il file è cambiato dopo l'anteprima (codice '%1'): ripetere l'anteprima.")
                          .arg(codice)};
    }

    // Only the import can be single-section: in the examination there is no plan and this is
    // false.
    bool unica() const { return piano_ && piano_->sezioneUnica; }

    // "A" for a single-section list; otherwise the section planned for the code's first part, or
    // empty when the plan has none.
    QString sezioneDi(const QString& codice) const {
        if (unica())
            return QStringLiteral("A");
        return sezionePerParte_.value(chiaveDi(codice.section(QLatin1Char('.'), 0, 0)));
    }

    // The sections, from the first parts in the order they appeared (examination only).
    void pianificaSezioni() {
        // First pass: single-character first parts that are themselves section codes keep them,
        // upper-cased, so "b" stays section "B".
        QSet<QChar> prese;
        QList<SezioneImportata> piano;
        for (const QString& parte : parti_)
            if (parte.size() == 1 && codiciSezione.contains(parte[0].toUpper()))
                prese.insert(parte[0].toUpper());
        qsizetype libero = 0;
        // Other parts take the lowest free code, in codiciSezione order: parts "B", "RM", "A",
        // "SA" reserve B and A, then RM gets C and SA gets D.
        for (const QString& parte : parti_) {
            if (parte.size() == 1 && prese.contains(parte[0].toUpper())) {
                piano.append({parte, QString(parte[0].toUpper())});
                continue;
            }
            while (libero < codiciSezione.size() && prese.contains(codiciSezione[libero]))
                ++libero;
            // With all 36 codes taken the list goes into one section and the plan is dropped,
            // including parts already given a code.
            if (libero == codiciSezione.size()) {
                r_.sezioneUnica = true;
                break;
            }
            prese.insert(codiciSezione[libero]);
            piano.append({parte, QString(codiciSezione[libero])});
        }
        if (r_.sezioneUnica) {
            // Types then stand for the first parts: the walk counted them as two-part types.
            piano.clear();
            // Each first part of a multi-part item becomes a type, in first-seen order.
            tipi_ = partiTipo_;
        }
        r_.sezioniImportate = piano;
        sezionePerParte_.clear();
        for (const SezioneImportata& s : piano)
            sezionePerParte_.insert(chiaveDi(s.parte), s.sezione);
        r_.prefissoProposto = prefissoComune(lunghi_);
    }

    // The heading that gives a node its text: the one with its code, else one an item named for it.
    const Intestazione* testoDi(const QString& nodo) const {
        // A heading placed by its own code wins over one an item named for the node.
        if (const Intestazione* i = perCodice_.value(chiaveDi(nodo)))
            return i;
        return collegamenti_.value(chiaveDi(nodo));
    }

    // Counts (examination) or writes (import) the sections, types, chapters and the headings' rows.
    Esito gerarchia() {
        // One section when single, otherwise one per planned first part.
        r_.sezioni = unica() || r_.sezioneUnica ? 1 : r_.sezioniImportate.size();
        r_.tipi = tipi_.size();

        // Every heading with a place, by code, once.
        QList<Nodo> famiglie;
        QSet<QString> viste;
        // Adds each node once by folded code, skipping a section part whose heading text fits its
        // section's description and a node that is already an item with its own Voci row.
        const auto aggiungi = [&](const QString& codice, const Intestazione* i) {
            const QString chiave = chiaveDi(codice);
            if (viste.contains(chiave))
                return;
            viste.insert(chiave);
            // A section's description holds a heading's text when it fits; the whole text goes to a row of
            // "Voci" otherwise, as for every other heading.
            const bool sezione = !unica() && !r_.sezioneUnica && !codice.contains(QLatin1Char('.'));
            // The text fits when there is no extended text and descrizioniDi leaves the short one
            // unchanged; a node without a heading also counts as fitting.
            const bool entra = !i || (i->testi.estesa.isEmpty() && descrizioniDi(i->testi).ridotta == i->testi.breve);
            if (!(sezione && entra) && !conDescrizione_.contains(chiave))
                famiglie.append({codice, i});
        };
        // Only the heading that won its code in perCodice_; keyed headings never enter that map,
        // so they are skipped here.
        for (const auto& i : intestazioni_) {
            if (perCodice_.value(chiaveDi(i->codice)) == i.get())
                aggiungi(i->codice, i.get());
        }
        // Then nodes items tied to a keyed heading, in the order they were first tied.
        for (const QString& nodo : nodiCollegati_)
            aggiungi(nodo, collegamenti_.value(chiaveDi(nodo)));
        // Headings tied by reference that no item names: by their code, when it has a section.
        QStringList senzaPosto;
        // A keyed heading no item named is placed by its own code when it has one and its first
        // part is known (or the list is single-section); otherwise it is discarded and reported
        // with the first 80 characters of its text.
        for (const auto& i : intestazioni_) {
            if (!i->perRiferimento || i->collegata)
                continue;
            const QString parte = i->codice.section(QLatin1Char('.'), 0, 0);
            const bool haPosto = !i->codice.isEmpty() && (unica() || r_.sezioneUnica || partiViste_.contains(chiaveDi(parte)));
            if (haPosto) {
                aggiungi(i->codice, i.get());
            } else {
                ++r_.scartate;
                segnala(Segnalazione::Genere::Scarto, false, i->riga, i->codiceLetto,
                        QStringLiteral("Intestazione che nessuna voce richiama: %1").arg(tagliato(i->testi.breve, 80)));
            }
        }
        r_.famiglie += famiglie.size();
        // The examination ends with the counts; nothing below runs without an archive.
        if (!archivio_)
            return {};

        // Sections.
        double id = 0;
        // A single-section list gets one section "A" with a fixed description.
        if (unica()) {
            if (auto r = Riga(tabelle::Sezioni)
                             .con(campi::sezioni::Sezione, QStringLiteral("A"))
                             .con(campi::sezioni::Descrizione, QStringLiteral("Elenco importato"))
                             .con(campi::sezioni::ID, ++id)
                             .scriviIn(*archivio_);
                !r)
                return r;
        } else {
            for (const SezioneImportata& s : piano_->sezioniImportate) {
                const Intestazione* i = testoDi(s.parte);
                QString descrizione = i ? descrizioniDi(i->testi).ridotta : QString();
                // A part that is not its own section letter is named in the description: part "RM"
                // in section "C" gives "RM - " plus the heading's text, or just "RM"; "b" in "B"
                // gets no prefix.
                if (s.parte.compare(s.sezione, Qt::CaseInsensitive) != 0)
                    descrizione = descrizione.isEmpty() ? s.parte : s.parte + QStringLiteral(" - ") + descrizione;
                if (auto r = Riga(tabelle::Sezioni)
                                 .con(campi::sezioni::Sezione, s.sezione)
                                 .con(campi::sezioni::Descrizione, testoONull(tagliato(descrizione, lunghezzaDescrizione)))
                                 .con(campi::sezioni::ID, ++id)
                                 .scriviIn(*archivio_);
                    !r)
                    return r;
            }
        }
        // Types, and the same nodes as chapters.
        id = 0;
        for (const QString& tipo : tipi_) {
            const Intestazione* i = testoDi(tipo);
            const QVariant descrizione = testoONull(i ? descrizioniDi(i->testi).ridotta : QString());
            const QString sezione = sezioneDi(tipo);
            ++id;
            if (auto r = Riga(tabelle::Tipi)
                             .con(campi::tipi::Sezione, sezione)
                             .con(campi::tipi::Tipo, tipo)
                             .con(campi::tipi::Descrizione, descrizione)
                             .con(campi::tipi::ID, id)
                             .scriviIn(*archivio_);
                !r)
                return r;
            if (auto r = Riga(tabelle::Capitoli)
                             .con(campi::capitoli::Sezione, sezione)
                             .con(campi::capitoli::Capitolo, tipo)
                             .con(campi::capitoli::Descrizione, descrizione)
                             .con(campi::capitoli::ID, id)
                             .scriviIn(*archivio_);
                !r)
                return r;
        }
        // Families and the other headings.
        for (const Nodo& f : famiglie) {
            const QString sezione = sezioneDi(f.codice);
            // As with items, a node whose first part has no planned section means the file changed
            // after the examination.
            if (sezione.isEmpty())
                return fileCambiato(f.codice);
            if (auto r = scriviDescrizione(sezione, f.codice, descrizioniDi(f.testo->testi)); !r)
                return r;
        }
        return {};
    }

    QString prefisso_;
    // Null in the examination: sections are planned rather than read from a plan.
    const ResocontoImportazione* piano_;
    // Null in the examination, which writes nothing.
    Archivio* archivio_;
    ResocontoImportazione r_;
    // Owns every heading; the raw pointers in the hashes below point into these and live as long
    // as the walk.
    std::vector<std::unique_ptr<Intestazione>> intestazioni_;
    // Never holds keyed headings.
    QHash<QString, Intestazione*> perCodice_; // folded code → heading placed by its code
    QHash<QString, Intestazione*> perChiave_; // file key → heading tied by reference
    QHash<QString, const Intestazione*> collegamenti_; // folded node → the heading an item named for it
    // Nodes in the order an item first tied them, so rows are written in file order.
    QStringList nodiCollegati_;
    QHash<QString, qint64> codiciImportati_; // folded code → line
    QSet<QString> conDescrizione_;           // items with their own row of "Voci"
    QStringList parti_;                      // first parts, as first written, in order
    QSet<QString> partiViste_;
    // Types in first-seen order, with tipiVisti_ keeping them unique by folded code.
    QStringList tipi_;
    QSet<QString> tipiVisti_;
    QStringList partiTipo_; // first parts of the items with more than one part
    QSet<QString> partiTipoViste_;
    // Codes too long for the field, for prefissoComune.
    QStringList lunghi_;
    QHash<QString, QString> sezionePerParte_;
    qint64 idVoci_ = 0;
};

} // namespace

// Needs at least two long codes. Their common prefix, compared folded, is cut back to just after
// its last '_', '/', '-' or '.': "LIST_A.01.x" and "LIST_B.02.y" share "LIST_", which is kept. The
// prefix is proposed only if at least one code fits the field once it is removed.
QString prefissoComune(const QStringList& lunghi) {
    if (lunghi.size() < 2)
        return {};
    QString comune = lunghi.first();
    for (const QString& c : lunghi) {
        qsizetype n = 0;
        while (n < comune.size() && n < c.size() && comune[n].toCaseFolded() == c[n].toCaseFolded())
            ++n;
        comune.truncate(n);
    }
    qsizetype fine = -1;
    for (const QChar separatore : {u'_', u'/', u'-', u'.'})
        fine = std::max(fine, comune.lastIndexOf(separatore));
    if (fine < 0)
        return {};
    comune.truncate(fine + 1);
    for (const QString& c : lunghi)
        if (c.size() - comune.size() <= lunghezzaMassimaCodice)
            return comune;
    return {};
}

Risultato<ResocontoImportazione> esaminaElenco(LettoreElenco& lettore, const QString& prefissoDaTogliere,
                                               const AvanzamentoImportazione& avanzamento) {
    // Examination: no plan and no archive, so only counts and the plan come back.
    Percorso p(prefissoDaTogliere.trimmed(), nullptr, nullptr);
    if (auto r = p.percorri(lettore, FaseImportazione::Esame, avanzamento); !r)
        return r.errore();
    return std::move(p.resoconto());
}

Risultato<ResocontoImportazione> esaminaElenco(const QString& file, const OpzioniImportazione& opzioni,
                                               const AvanzamentoImportazione& avanzamento) {
    auto lettore = apriLettoreElenco(file, opzioni.lettura);
    if (!lettore)
        return lettore.errore();
    return esaminaElenco(**lettore, opzioni.prefissoDaTogliere, avanzamento);
}

// Must be given the examination of the same file with the same prefix; any first part the plan
// lacks ends the write with the "file changed" error.
Risultato<ResocontoImportazione> scriviElenco(LettoreElenco& lettore, const QString& prefissoDaTogliere,
                                              const ResocontoImportazione& esame, Archivio& archivio,
                                              const AvanzamentoImportazione& avanzamento) {
    Percorso p(prefissoDaTogliere.trimmed(), &esame, &archivio);
    if (auto r = p.percorri(lettore, FaseImportazione::Scrittura, avanzamento); !r)
        return r.errore();
    return std::move(p.resoconto());
}

Risultato<ResocontoImportazione> importaElenco(const QString& file, const QString& destinazione,
                                               const OpzioniImportazione& opzioni,
                                               const ResocontoImportazione& esame,
                                               const AvanzamentoImportazione& avanzamento) {
    // Refused before the file is reopened when the examination found no importable item.
    if (esame.vociImportabili == 0)
        return Errore{Errore::FormatoNonRiconosciuto,
                      QStringLiteral("Il file '%1' non contiene voci da importare.").arg(QFileInfo(file).fileName())};
    // A new reader, so the write walk reads the file again from its start.
    auto lettore = apriLettoreElenco(file, opzioni.lettura);
    if (!lettore)
        return lettore.errore();
    ResocontoImportazione scritto;
    // Run by Archivio::crea on the new archive; any error returned here is returned by
    // importaElenco.
    auto costruisci = [&](Archivio& archivio) -> Esito {
        // Published lists carry extended descriptions of several kilobytes. With SQLite's 4 KiB pages each
        // such row takes a page of its own or spills into an overflow page; with 8 KiB pages they share
        // pages, and the word index is written in half as many pages (the benchmark's 40,000-item list
        // imports about 12% faster). The file is still empty here, so the size takes effect.
        if (auto r = archivio.esegui(QStringLiteral("PRAGMA page_size = 8192")); !r)
            return r;
        // Tables must exist before the walk writes its rows.
        if (auto r = creaTabelleElenco(archivio); !r)
            return r;
        auto r = scriviElenco(**lettore, opzioni.prefissoDaTogliere, esame, archivio, avanzamento);
        if (!r)
            return r.errore();
        scritto = std::move(*r);
        Avanzamento indici;
        if (avanzamento)
            indici = [&](qint64 fatte, qint64 totale) { return avanzamento(FaseImportazione::Indici, fatte, totale); };
        auto pronto = preparaElenco(archivio, indici);
        if (!pronto)
            return pronto.errore();
        // Preparation stopped by the progress callback counts as a cancelled import.
        if (*pronto == EsitoPreparazione::Interrotto)
            return importazioneAnnullata();
        return {};
    };
    if (auto r = Archivio::crea(destinazione, costruisci); !r)
        return r.errore();
    // Returns the write walk's report, not the examination's.
    return scritto;
}

} // namespace lvx
