// An XPWE bill into a new job: the examination (reading, linking, converting into the job's rows).
#include "quantities/ImportazioneComputoXpwe.h"

#include "input/Espressione.h"
#include "input/Numeri.h"
#include "pricelist/ImportazioneElenco.h"
#include "pricelist/XmlElenco.h"
#include "quantities/RigheXpwe.h"
#include "quantities/ValutazioneMisure.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace lvx {

namespace {

using namespace Qt::StringLiterals;
using Genere = SegnalazioneXpwe::Genere;

// The sizes of the fields the import fills with the file's texts.
constexpr qsizetype lunghezzaDescrizioneVoce = 250; // "EPU": "Desc ridotta", "Descrizione"
constexpr qsizetype lunghezzaUm = 25;
constexpr qsizetype lunghezzaBlocco = 60;
constexpr qsizetype lunghezzaSezione = 250; // "Sezioni" and "Gruppi": "Descrizione"

// The one-character codes given, in this order, to categories whose own code is longer.
const QString codiciLiberi = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

// The decimals the file gives its quantities when it does not say.
constexpr int decimaliQuantitaPredefiniti = 2;

// Case-folded key, so codes that differ only in case collide: "a01" and "A01" give the same key.
// It is used both to find duplicate codes and to key the line counters in computo.
QString chiave(QStringView testo) { return testo.toString().toCaseFolded(); }

// An ID that names nothing: empty, 0, or the -2 of a row that repeats no item.
bool idAssente(const QString& id) { return id.isEmpty() || id == "0"_L1 || id == "-2"_L1; }

// A quantity as the file writes it: a sign, then a number in either convention. Nothing when it cannot
// be read beyond doubt.
std::optional<double> quantitaXpwe(const QString& testo) {
    // Only one leading sign is taken, and it is stripped before the number is read. So "- 2,5"
    // reads as the negation of "2,5".
    QString t = testo.trimmed();
    bool meno = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        meno = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    // Nothing when dimensioneXpwe does not accept what follows the sign; the caller then treats
    // the quantity as unreadable.
    const auto numero = dimensioneXpwe(t);
    if (!numero)
        return std::nullopt;
    const double valore = CalcolaEspressione(*numero).numero();
    return meno ? -valore : valore;
}

// A line's quantity as "Ricalcola" gives it from the expression's value (to thousandths): what the item's
// quantity adds up from.
double quantitaRiga(double valore) { return valutaInRicalcolo(valore, {}, {}).quantita; }

// A code of one letter or digit, upper case, as sections, groups and codings take it; "" for any other.
QString codiceUnCarattere(const QString& codice) {
    // Letters and digits above 127 are refused even though isLetterOrNumber accepts them. For
    // example "a" gives "A", "È" gives "" and "12" gives "".
    if (codice.size() != 1 || codice[0].unicode() > 127 || !codice[0].isLetterOrNumber())
        return {};
    return codice.toUpper();
}

class Conversione {
public:
    // The prefix is trimmed once here. An empty prefix means no code is shortened in elenco.
    Conversione(const ComputoXpwe& computo, const OpzioniComputoXpwe& opzioni)
        : c_(computo), prefisso_(opzioni.prefissoDaTogliere.trimmed()) {}

    // The order matters. elenco fills vocePerId_, blocchi fills bloccoPerId_ and codifica fills
    // codicePerId_. computo resolves each VCItem through all three, so it must come after them.
    LavoroXpwe esegui() {
        ResocontoComputoXpwe& r = l_.resoconto;
        r.codifica = c_.codifica;
        r.vociElenco = c_.elenco.size();
        r.vociComputo = c_.voci.size();
        for (const VoceComputoXpwe& v : c_.voci)
            r.righeMisura += v.righe.size();
        datiGenerali();
        elenco();
        blocchi();
        for (int k = 0; k < 2; ++k)
            codifica(k);
        computo();
        nonRiportato();
        r.vociLavoro = l_.voci.size();
        r.righe = l_.righe.size();
        // A job with no super-categories still counts one block, matching bloccoDi, which puts
        // every item in block 1 in that case.
        r.blocchi = l_.blocchi.isEmpty() ? 1 : l_.blocchi.size();
        r.categorie = l_.codifiche[0].size();
        r.sottocategorie = l_.codifiche[1].size();
        // The proposal is drawn only from the codes longer than the field, collected by elenco.
        r.prefissoProposto = prefissoComune(lunghi_);
        // l_ is moved out, so each Conversione yields its result once.
        return std::move(l_);
    }

private:
    // The item a VCItem names, as the job keys it.
    struct ChiaveVoce {
        // Section and code together identify an item of the job's price list; computo uses both to
        // place each line.
        QString sezione, voce;
    };

    // Each report is counted under its kind, using the enum's value as the index into perGenere,
    // and kept in the order found.
    void segnala(Genere genere, qint64 riga, const QString& codice, const QString& motivo) {
        ++l_.resoconto.perGenere[static_cast<size_t>(genere)];
        l_.resoconto.segnalazioni.append({genere, riga, codice, motivo});
    }

    // A text cut to its field, listed when it had to be.
    QString nelCampo(const QString& testo, qsizetype lunghezza, qint64 riga, const QString& codice,
                     const QString& cosa, const QString& dove = {}) {
        // A text that fits exactly passes unchanged and unreported.
        if (testo.size() <= lunghezza)
            return testo;
        segnala(Genere::TestoLungo, riga, codice,
                QStringLiteral("%1 di %2 caratteri, oltre i %3 del campo: tagliata%4")
                    .arg(cosa)
                    .arg(testo.size())
                    .arg(lunghezza)
                    .arg(dove));
        // The cut text is trimmed too, so it can end shorter than the field. For example, 260
        // characters with a space at position 250 give 249.
        return testo.left(lunghezza).trimmed();
    }

    void datiGenerali() {
        const ElementoXpwe& d = c_.datiGenerali;
        l_.descrizione = d.testo("Oggetto"_L1).trimmed();
        QStringList note;
        for (const auto nome : {"Comune"_L1, "Provincia"_L1, "Committente"_L1, "Impresa"_L1}) {
            // One line each, so that the export finds them again.
            QString valore = d.campo(nome);
            // Line breaks become spaces so that each label stays on one line of the notes. An
            // empty value adds no line.
            valore.replace(u'\r', u' ').replace(u'\n', u' ');
            if (!valore.isEmpty())
                note << QString(nome) + QStringLiteral(": ") + valore;
        }
        l_.note = note.join(u'\n');
    }

    // The chapter of level livello (0 super-chapter, 1 chapter) an item names; nothing for none, and
    // listed when the ID names none.
    const ElementoXpwe* capitolo(int livello, const ElementoXpwe& voce, const QString& codice) {
        // Level 0 reads IDSpCap and level 1 reads IDCap. An absent ID (empty, "0" or "-2") is not
        // reported.
        const QString id = voce.campo(livello == 0 ? "IDSpCap"_L1 : "IDCap"_L1);
        if (idAssente(id))
            return nullptr;
        // The chapters of the level are searched linearly, and the first with the ID wins.
        for (const ElementoXpwe& c : c_.capitoli[static_cast<size_t>(livello)])
            if (c.id == id)
                return &c;
        // An ID naming no chapter is reported. The caller then falls back to its default section
        // or group.
        segnala(Genere::RiferimentoIrrisolto, voce.riga, codice,
                QStringLiteral("%1 con ID %2, che non è nel file").arg(livello == 0 ? u"supercapitolo"_s : u"capitolo"_s, id));
        return nullptr;
    }

    // A section or group of the job for a chapter's one-character code, added to the job's own with the
    // chapter's text when the new job lacks it.
    void aggiungiCodice(QList<std::pair<QString, QString>>& aggiunti, const QStringList& presenti, const QString& codice,
                        const ElementoXpwe& capitolo) {
        // A code the new job already owns is not added. A code already added keeps the text of the
        // first chapter that brought it.
        if (presenti.contains(codice))
            return;
        for (const auto& [c, d] : aggiunti)
            if (c == codice)
                return;
        // The chapter's DesSintetica is used, else its Codice, as the description of the new
        // section or group.
        QString testo = capitolo.campo("DesSintetica"_L1);
        if (testo.isEmpty())
            testo = capitolo.campo("Codice"_L1);
        aggiunti.append({codice, nelCampo(testo, lunghezzaSezione, capitolo.riga, {}, QStringLiteral("Descrizione del capitolo"))});
    }

    std::optional<double> numero(const ElementoXpwe& voce, QLatin1String campo, TipoNumero tipo, const QString& codice,
                                 const QString& cosa) {
        // Only a Letto number is returned. A Dubbio one is reported and the field left empty, and
        // any other state gives nothing without a report.
        const NumeroPubblicato n = numeri_.leggi(voce.campo(campo), tipo);
        if (n.stato == NumeroPubblicato::Stato::Letto)
            return n.valore;
        if (n.stato == NumeroPubblicato::Stato::Dubbio)
            segnala(Genere::NumeroIlleggibile, voce.riga, codice, QStringLiteral("%1: %2; il campo resta vuoto").arg(cosa, n.motivo));
        return std::nullopt;
    }

    void elenco() {
        // The sections a new job already has. Single-character codes of super-chapters beyond
        // these are added to l_.sezioni.
        const QStringList sezioniPresenti{u"1"_s, u"2"_s, u"3"_s}; // a new job's own
        const QStringList gruppiPresenti{u"1"_s, u"2"_s};
        QHash<QString, const ElementoXpwe*> perCodice;
        for (const ElementoXpwe& e : c_.elenco) {
            const QString letto = e.campo("Tariffa"_L1);
            QString codice = letto;
            // The prefix is removed ignoring case and the rest is trimmed. For example, prefix
            // "R." and Tariffa "r. A01" give "A01".
            if (!prefisso_.isEmpty() && codice.startsWith(prefisso_, Qt::CaseInsensitive))
                codice = codice.mid(prefisso_.size()).trimmed();
            // An item with no code is skipped and gets no entry in vocePerId_. Its VCItems
            // therefore fall into computo's "IDEP n" branch.
            if (codice.isEmpty()) {
                segnala(Genere::NonRiportato, e.riga, letto,
                        letto.isEmpty() ? QStringLiteral("voce dell'elenco (ID %1) senza codice: le sue misure restano "
                                                         "sotto il codice \"IDEP %1\"")
                                              .arg(e.id)
                                        : QStringLiteral("voce dell'elenco (ID %1) con il codice vuoto senza il prefisso "
                                                         "'%2': le sue misure restano sotto il codice \"IDEP %1\"")
                                              .arg(e.id, prefisso_));
                continue;
            }
            // The duplicate test uses the case-folded key, so "A01" after "a01" is a duplicate.
            // The message says whether only the case differs.
            if (const ElementoXpwe* prima = perCodice.value(chiave(codice))) {
                const QString primo = vocePerId_.value(prima->id).voce;
                segnala(Genere::CodiceDoppio, e.riga, letto,
                        (primo == codice ? QStringLiteral("codice già letto alla riga %1")
                                         : QStringLiteral("codice uguale a %2 (riga %1) ma per maiuscole e minuscole"))
                                .arg(prima->riga)
                                .arg(primo) +
                            QStringLiteral(": le sue misure vanno alla voce %1").arg(primo));
                // The duplicate's ID is pointed at the first item's key, so its measures land
                // there. An ID already mapped keeps its first mapping.
                if (!vocePerId_.contains(e.id))
                    vocePerId_.insert(e.id, vocePerId_.value(prima->id));
                continue;
            }
            perCodice.insert(chiave(codice), &e);
            // A long code is kept whole in the item, reported, and collected into lunghi_ for the
            // prefix proposal.
            if (codice.size() > lunghezzaMassimaCodice) {
                lunghi_ << codice;
                segnala(Genere::CodiceLungo, e.riga, letto,
                        QStringLiteral("codice di %1 caratteri, oltre i %2 del campo").arg(codice.size()).arg(lunghezzaMassimaCodice));
            }

            VoceLavoroXpwe v;
            v.voce = codice;
            const ElementoXpwe* superCapitolo = capitolo(0, e, letto);
            // A super-chapter counts only when its Codice is one letter or digit. Otherwise the
            // item falls back to a section chosen from its Flags.
            v.sezione = superCapitolo ? codiceUnCarattere(superCapitolo->campo("Codice"_L1)) : QString();
            if (!v.sezione.isEmpty())
                aggiungiCodice(l_.sezioni, sezioniPresenti, v.sezione, *superCapitolo);
            else
                v.sezione = flagsXpwe(e.campo("Flags"_L1)) & flagSicurezzaXpwe ? u"2"_s : u"1"_s;
            const ElementoXpwe* cap = capitolo(1, e, letto);
            v.gruppo = cap ? codiceUnCarattere(cap->campo("Codice"_L1)) : QString();
            if (!v.gruppo.isEmpty())
                aggiungiCodice(l_.gruppi, gruppiPresenti, v.gruppo, *cap);
            else
                v.gruppo = u"1"_s;

            // The short description, else the brief one; the brief one is the item's own text beside it.
            const QString ridotta = e.campo("DesRidotta"_L1);
            const QString breve = e.campo("DesBreve"_L1);
            v.descEstesa = e.testo("DesEstesa"_L1).trimmed();
            // DesRidotta is used, else DesBreve. descrizione is set only when both exist and
            // differ. For example, "Scavo" and "Scavo a sezione" give descRidotta "Scavo" and
            // descrizione "Scavo a sezione".
            v.descRidotta = ridotta.isEmpty() ? breve : ridotta;
            if (!ridotta.isEmpty() && breve != ridotta)
                v.descrizione = breve;
            // An over-long text moves whole into descEstesa when that is still empty, and is then
            // cut. Only the first over-long text can go there, because descEstesa is no longer
            // empty after it.
            for (QString* testo : {&v.descRidotta, &v.descrizione}) {
                if (testo->size() > lunghezzaDescrizioneVoce && v.descEstesa.isEmpty()) {
                    v.descEstesa = *testo;
                    *testo = nelCampo(*testo, lunghezzaDescrizioneVoce, e.riga, letto,
                                      testo == &v.descRidotta ? u"Descrizione ridotta"_s : u"Descrizione"_s,
                                      QStringLiteral(" (intera nella descrizione estesa)"));
                } else {
                    *testo = nelCampo(*testo, lunghezzaDescrizioneVoce, e.riga, letto,
                                      testo == &v.descRidotta ? u"Descrizione ridotta"_s : u"Descrizione"_s);
                }
            }
            // The unit is cut to its field like the descriptions, and any cut is listed.
            v.um = nelCampo(e.campo("UnMisura"_L1), lunghezzaUm, e.riga, letto, QStringLiteral("Unità di misura"));

            // Each number is read separately. An unreadable one leaves only its own field empty
            // and does not refuse the item.
            v.prezzo = numero(e, "Prezzo1"_L1, TipoNumero::Prezzo, letto, QStringLiteral("Prezzo"));
            v.sicurezza = numero(e, "IncSIC"_L1, TipoNumero::Percentuale, letto, QStringLiteral("Incidenza della sicurezza"));
            v.percentualeManodopera = numero(e, "IncMDO"_L1, TipoNumero::Percentuale, letto,
                                             QStringLiteral("Incidenza della manodopera"));
            // Labour cost is price × percentage / 100, to thousandths. For example, 12.50 × 35 /
            // 100 gives 4.375. It is computed only when both numbers were read.
            if (v.prezzo && v.percentualeManodopera)
                v.manodopera = arrotondaDecimali(*v.prezzo * *v.percentualeManodopera / 100.0, 3);
            // The first EPItem with an ID keeps it. A later item with the same ID adds no mapping.
            if (!vocePerId_.contains(e.id))
                vocePerId_.insert(e.id, {v.sezione, v.voce});
            l_.voci.append(std::move(v));
        }
    }

    // Super-categories become numbered blocks. A numeric code from 1 to 99 takes its own number
    // when that number is free. The others then take the lowest free number in file order. For
    // example, codes "3", "X", "3", "1" give 3, 2, 4 and 1.
    void blocchi() {
        const QList<ElementoXpwe>& superCategorie = c_.categorie[0];
        if (superCategorie.isEmpty())
            return;
        QList<const ElementoXpwe*> senzaNumero;
        for (const ElementoXpwe& s : superCategorie) {
            // A super-category whose ID was already placed keeps its first block.
            if (bloccoPerId_.contains(s.id))
                continue;
            bool numerico = false;
            const int n = s.campo("Codice"_L1).toInt(&numerico);
            if (numerico && n >= 1 && n <= 99 && !bloccoUsato(n))
                aggiungiBlocco(s, n);
            else
                senzaNumero << &s;
        }
        for (const ElementoXpwe* s : std::as_const(senzaNumero))
            if (!bloccoPerId_.contains(s->id))
                aggiungiBlocco(*s, bloccoLibero());
        // Blocks are sorted by number, as pairs, since the second pass appends numbers below those
        // of the first.
        std::sort(l_.blocchi.begin(), l_.blocchi.end());
    }

    bool bloccoUsato(int n) const {
        for (const auto& [numero, descrizione] : l_.blocchi)
            if (numero == n)
                return true;
        return false;
    }
    // Returns the lowest number from 1 up that no block uses yet.
    int bloccoLibero() const {
        int n = 1;
        while (bloccoUsato(n))
            ++n;
        return n;
    }
    void aggiungiBlocco(const ElementoXpwe& s, int numero) {
        QString testo = s.campo("DesSintetica"_L1);
        if (testo.isEmpty())
            testo = s.campo("Codice"_L1);
        // Line breaks in the description become spaces, as in the notes.
        testo.replace(u'\r', u' ').replace(u'\n', u' ');
        l_.blocchi.append({numero, nelCampo(testo, lunghezzaBlocco, s.riga, {}, QStringLiteral("Descrizione della supercategoria"))});
        bloccoPerId_.insert(s.id, numero);
    }

    // The block of a VCItem: its super-category's, else the block of the items without one.
    int bloccoDi(const ElementoXpwe& voce, const QString& codice) {
        // With no super-categories at all, every item is in block 1 and no block is listed.
        if (c_.categorie[0].isEmpty())
            return 1;
        const QString id = voce.campo("IDSpCat"_L1);
        if (!idAssente(id)) {
            if (const auto trovato = bloccoPerId_.constFind(id); trovato != bloccoPerId_.cend())
                return *trovato;
            // An ID not found is reported, and the item then joins the block of items without a
            // super-category.
            segnala(Genere::RiferimentoIrrisolto, voce.riga, codice,
                    QStringLiteral("supercategoria con ID %1, che non è nel file: la voce va nel blocco delle voci senza "
                                   "supercategoria")
                        .arg(id));
        }
        // The block for items without a super-category is made on first need, with the lowest free
        // number. The blocks are then re-sorted.
        if (bloccoSenzaSupercategoria_ == 0) {
            bloccoSenzaSupercategoria_ = bloccoLibero();
            l_.blocchi.append({bloccoSenzaSupercategoria_, QStringLiteral("VOCI SENZA SUPERCATEGORIA")});
            std::sort(l_.blocchi.begin(), l_.blocchi.end());
        }
        return bloccoSenzaSupercategoria_;
    }

    // Coding k + 1 from the categories (k 0) or sub-categories (k 1).
    void codifica(int k) {
        const QList<ElementoXpwe>& elementi = c_.categorie[static_cast<size_t>(k + 1)];
        if (elementi.isEmpty())
            return;
        l_.titoliCodifiche[static_cast<size_t>(k)] = k == 0 ? u"Categorie"_s : u"Sottocategorie"_s;
        QList<CodiceCodifica>& codici = l_.codifiche[static_cast<size_t>(k)];
        QHash<QString, QString>& perId = codicePerId_[static_cast<size_t>(k)];
        QSet<QString> presi;
        // Own one-character codes first, then the free ones in file order.
        QList<const ElementoXpwe*> altri;
        QHash<const ElementoXpwe*, QString> assegnati;
        for (const ElementoXpwe& e : elementi) {
            const QString proprio = codiceUnCarattere(e.campo("Codice"_L1));
            if (!proprio.isEmpty() && !presi.contains(proprio) && !perId.contains(e.id)) {
                presi.insert(proprio);
                assegnati.insert(&e, proprio);
            } else {
                altri << &e;
            }
        }
        qsizetype libero = 0;
        for (const ElementoXpwe* e : std::as_const(altri)) {
            while (libero < codiciLiberi.size() && presi.contains(codiciLiberi.mid(libero, 1)))
                ++libero;
            // Once all 36 codes are taken, an element is reported and left without a code.
            // codiceDi then returns "" for it without a second report.
            if (libero == codiciLiberi.size()) {
                segnala(Genere::NonRiportato, e->riga, {},
                        QStringLiteral("%1 \"%2\": i codici di un carattere sono finiti, le sue misure restano senza codice")
                            .arg(k == 0 ? u"categoria"_s : u"sottocategoria"_s, e->campo("DesSintetica"_L1)));
                continue;
            }
            presi.insert(codiciLiberi.mid(libero, 1));
            assegnati.insert(e, codiciLiberi.mid(libero, 1));
        }
        // Codes are listed in the file's order of the elements, not in the order they were
        // assigned.
        for (const ElementoXpwe& e : elementi) {
            const auto codice = assegnati.constFind(&e);
            if (codice == assegnati.cend())
                continue;
            QString descrizione = e.campo("DesSintetica"_L1);
            const QString proprio = e.campo("Codice"_L1);
            // An own code that differs from the assigned one survives in the description. For
            // example, "12" given "C" with DesSintetica "Murature" becomes "12 - Murature".
            if (!proprio.isEmpty() && proprio.toUpper() != *codice)
                descrizione = descrizione.isEmpty() ? proprio : proprio + QStringLiteral(" - ") + descrizione;
            codici.append({*codice, descrizione});
            // When two elements share an ID, the first one's code is the one VCItems get.
            if (!perId.contains(e.id))
                perId.insert(e.id, *codice);
        }
    }

    // A VCItem's code in coding k + 1, "" for none.
    QString codiceDi(int k, const ElementoXpwe& voce, const QString& codice) {
        const QString id = voce.campo(k == 0 ? "IDCat"_L1 : "IDSbCat"_L1);
        if (idAssente(id))
            return {};
        const QHash<QString, QString>& perId = codicePerId_[static_cast<size_t>(k)];
        if (const auto trovato = perId.constFind(id); trovato != perId.cend())
            return *trovato;
        // Only an ID absent from the file is reported here. A listed element without a code was
        // reported by codifica.
        bool elencata = false;
        for (const ElementoXpwe& e : c_.categorie[static_cast<size_t>(k + 1)])
            elencata = elencata || e.id == id;
        if (!elencata) // one left without code for want of codes was listed already
            segnala(Genere::RiferimentoIrrisolto, voce.riga, codice,
                    QStringLiteral("%1 con ID %2, che non è nel file").arg(k == 0 ? u"categoria"_s : u"sottocategoria"_s, id));
        return {};
    }

    // The decimals of the file's quantities: "W.D|F" of PweDGConfigNumeri's Quantita.
    int decimaliQuantita() const {
        // The decimals are read from the part before "|". For example, "10.3|0" gives 3. A value
        // that is unreadable or outside 0–9 gives 2.
        const QString formato = c_.configurazioneNumeri.campo("Quantita"_L1).section(u'|', 0, 0);
        bool ok = false;
        const int decimali = formato.section(u'.', 1, 1).toInt(&ok);
        return ok && decimali >= 0 && decimali <= 9 ? decimali : decimaliQuantitaPredefiniti;
    }

    void computo() {
        // VCItems are indexed by ID, the first of each ID winning, so that "vedi voce" rows can
        // read the quantity they refer to.
        QHash<QString, const VoceComputoXpwe*> vociPerId;
        for (const VoceComputoXpwe& v : c_.voci)
            if (!v.voce.id.isEmpty() && !vociPerId.contains(v.voce.id))
                vociPerId.insert(v.voce.id, &v);
        QHash<QString, int> progressivi; // by block, section and item
        const int decimali = decimaliQuantita();
        // The tolerance is half a unit of the last decimal plus 1e-9. With 2 decimals that is
        // 0.005 plus 1e-9, so a difference of 0.004 passes and 0.006 is reported.
        const double tolleranza = 0.5 * std::pow(10.0, -decimali) + 1e-9;

        for (const VoceComputoXpwe& vc : c_.voci) {
            const ElementoXpwe& v = vc.voce;
            const QString idep = v.campo("IDEP"_L1);
            ChiaveVoce voce;
            if (const auto trovata = vocePerId_.constFind(idep); trovata != vocePerId_.cend()) {
                voce = *trovata;
            } else {
                // An unknown IDEP puts the lines under "IDEP n" in section 1, cut to the code
                // field. For example, IDEP 57 gives "IDEP 57". No price-list item is created for
                // it.
                voce = {u"1"_s, (QStringLiteral("IDEP ") + idep).left(lunghezzaMassimaCodice).trimmed()};
                segnala(Genere::VoceMancante, v.riga, {},
                        QStringLiteral("voce del computo con IDEP %1, che non è nell'elenco prezzi: le sue misure restano "
                                       "sotto il codice \"%2\", senza prezzo")
                            .arg(idep, voce.voce));
            }
            const int blocco = bloccoDi(v, voce.voce);
            const QString codice1 = codiceDi(0, v, voce.voce);
            const QString codice2 = codiceDi(1, v, voce.voce);
            // The key parts are joined with the unit separator 0x1f, so that different parts
            // cannot run together into the same key.
            int& progr = progressivi[QString::number(blocco) + u'\x1f' + chiave(voce.sezione) + u'\x1f' + chiave(voce.voce)];

            double totale = 0;
            // A text line carries no expression and quantity 0. It is counted in righeTesto and
            // left out of the total. A measured line adds its "Ricalcola" quantity to the total.
            const auto aggiungi = [&](const LineaXpwe& linea, const QString& descrizione) {
                l_.righe.append({blocco, voce.sezione, voce.voce, ++progr, descrizione,
                                 linea.testo ? QString() : linea.espressione, linea.testo ? 0.0 : linea.quantita,
                                 codice1, codice2});
                if (linea.testo)
                    ++l_.resoconto.righeTesto;
                else
                    totale += quantitaRiga(linea.quantita);
            };
            // A VCItem without RGItems gets one line, whose first dimension is the VCItem's own
            // Quantita.
            if (vc.righe.isEmpty()) {
                // An item measured by its total alone: one line of it.
                RigaXpwe riga;
                riga.dimensioni[0] = v.campo("Quantita"_L1);
                aggiungi(lineaDi(riga, v.riga, voce.voce), {});
            }
            for (const ElementoXpwe& g : vc.righe) {
                RigaXpwe riga;
                riga.descrizione = g.testo("Descrizione"_L1).trimmed();
                riga.dimensioni = {g.campo("PartiUguali"_L1), g.campo("Lunghezza"_L1), g.campo("Larghezza"_L1),
                                   g.campo("HPeso"_L1)};
                riga.quantita = g.campo("Quantita"_L1);
                riga.flags = flagsXpwe(g.campo("Flags"_L1));
                // A "vedi voce" row takes the referred VCItem's Quantita. If that VCItem is
                // missing or its quantity unreadable, this is reported and the row counts only its
                // own dimensions.
                if (const QString idvv = g.campo("IDVV"_L1); !idAssente(idvv)) {
                    const VoceComputoXpwe* riferita = vociPerId.value(idvv);
                    const auto quantita = riferita ? quantitaXpwe(riferita->voce.campo("Quantita"_L1)) : std::nullopt;
                    if (quantita)
                        riga.quantitaRiferita = *quantita;
                    else
                        segnala(Genere::RiferimentoIrrisolto, g.riga, voce.voce,
                                (riferita ? QStringLiteral("riga \"vedi voce\" della voce del computo ID %1, la cui "
                                                           "quantità non è leggibile")
                                          : QStringLiteral("riga \"vedi voce\" della voce del computo ID %1, che non è "
                                                           "nel file"))
                                        .arg(idvv) +
                                    QStringLiteral(": contano soltanto le sue dimensioni"));
                }
                aggiungi(lineaDi(riga, g.riga, voce.voce), riga.descrizione);
            }

            const QString scritta = v.campo("Quantita"_L1);
            const auto attesa = quantitaXpwe(scritta);
            // A written but unreadable quantity is reported and not compared. An empty one
            // compares as 0, so any total beyond the tolerance is reported.
            if (!attesa && !scritta.isEmpty())
                segnala(Genere::NumeroIlleggibile, v.riga, voce.voce,
                        QStringLiteral("quantità della voce non leggibile (%1): non confrontata con le righe").arg(scritta));
            else if (std::fabs(attesa.value_or(0) - totale) > tolleranza)
                segnala(Genere::DifferenzaQuantita, v.riga, voce.voce,
                        QStringLiteral("quantità nel file %1, somma delle righe %2")
                            .arg(numeroInTesto(attesa.value_or(0)), numeroInTesto(totale)));
        }
    }

    // A row's line, its refusal listed; a quantity no line can hold is refused too.
    LineaXpwe lineaDi(const RigaXpwe& riga, qint64 numeroRiga, const QString& codice) {
        // A line that lineaDaRigaXpwe accepts is still refused when erroreQuantita rejects its
        // rounded quantity.
        LineaXpwe l = lineaDaRigaXpwe(riga);
        if (!l.testo && !l.rifiutata)
            if (const auto errore = erroreQuantita(quantitaRiga(l.quantita))) {
                l.rifiutata = true;
                l.motivo = *errore;
                QString celle = l.espressione;
                // The old expression, without its angle brackets, is wrapped in a single "<...>"
                // after a 0. The line then keeps the dimensions only as the report's comment.
                l.espressione = QStringLiteral("0 <") + celle.remove(u'<').remove(u'>') + u'>';
                l.quantita = 0;
            }
        if (l.rifiutata)
            segnala(Genere::EspressioneRifiutata, numeroRiga, codice,
                    l.motivo + QStringLiteral(": la riga prende la quantità del file, le dimensioni restano come commento"));
        return l;
    }

    // Report items of kinds the job cannot hold, each a summary with row 0 and no code.
    void nonRiportato() {
        if (c_.analisiPrezzi > 0)
            segnala(Genere::NonRiportato, 0, {},
                    QStringLiteral("%1 analisi dei prezzi: il lavoro riporta i prezzi delle voci, non le loro analisi")
                        .arg(c_.analisiPrezzi));
        qsizetype capitoli = 0;
        for (const auto& livello : c_.capitoli)
            capitoli += livello.size();
        if (capitoli > 0)
            segnala(Genere::NonRiportato, 0, {},
                    QStringLiteral("%1 capitoli dell'elenco prezzi: delle voci restano la sezione e il gruppo, dai codici "
                                   "di un carattere dei loro capitoli")
                        .arg(capitoli));
        // Dates are counted over the Data of price-list items and the DataMis of VCItems together.
        qsizetype date = 0;
        for (const ElementoXpwe& e : c_.elenco)
            date += e.campo("Data"_L1).isEmpty() ? 0 : 1;
        for (const VoceComputoXpwe& v : c_.voci)
            date += v.voce.campo("DataMis"_L1).isEmpty() ? 0 : 1;
        if (date > 0)
            segnala(Genere::NonRiportato, 0, {},
                    QStringLiteral("%1 date delle voci dell'elenco e delle misure: il computo non ha date").arg(date));
        if (c_.righeFuoriVoce > 0)
            segnala(Genere::NonRiportato, 0, {},
                    QStringLiteral("%1 righe di misura fuori da ogni voce del computo").arg(c_.righeFuoriVoce));
    }

    const ComputoXpwe& c_;
    const QString prefisso_;
    LavoroXpwe l_;
    NumeriFile numeri_;
    QStringList lunghi_;
    QHash<QString, ChiaveVoce> vocePerId_;   // EPItem ID → the item of the job
    QHash<QString, int> bloccoPerId_;        // super-category ID → block
    int bloccoSenzaSupercategoria_ = 0;      // 0 until needed
    std::array<QHash<QString, QString>, 2> codicePerId_; // category ID → code, for codings 1 and 2
};

} // namespace

// NonRiportato breaks out to the text after the switch, which also serves any value outside the
// cases.
QString nomeGenere(SegnalazioneXpwe::Genere genere) {
    switch (genere) {
    case Genere::VoceMancante:
        return QStringLiteral("Voce mancante");
    case Genere::CodiceLungo:
        return QStringLiteral("Codice troppo lungo");
    case Genere::CodiceDoppio:
        return QStringLiteral("Codice doppio");
    case Genere::TestoLungo:
        return QStringLiteral("Testo troppo lungo");
    case Genere::NumeroIlleggibile:
        return QStringLiteral("Numero illeggibile");
    case Genere::EspressioneRifiutata:
        return QStringLiteral("Espressione rifiutata");
    case Genere::RiferimentoIrrisolto:
        return QStringLiteral("Riferimento irrisolto");
    case Genere::DifferenzaQuantita:
        return QStringLiteral("Differenza di quantità");
    case Genere::NonRiportato:
        break;
    }
    return QStringLiteral("Non riportato");
}

QList<std::pair<QString, qint64>> conteggiComputoXpwe(const ResocontoComputoXpwe& r) {
    QList<std::pair<QString, qint64>> conteggi{
        {QStringLiteral("Voci dell'elenco lette"), r.vociElenco},
        {QStringLiteral("Voci del computo lette"), r.vociComputo},
        {QStringLiteral("Righe di misura lette"), r.righeMisura},
        {QStringLiteral("Voci dell'elenco del lavoro"), r.vociLavoro},
        {QStringLiteral("Righe del computo"), r.righe},
        {QStringLiteral("di cui righe di testo"), r.righeTesto},
        {QStringLiteral("Blocchi"), r.blocchi},
        {QStringLiteral("Codici delle categorie"), r.categorie},
        {QStringLiteral("Codici delle sottocategorie"), r.sottocategorie},
    };
    // After the fixed counts comes one entry per kind, in the enum's order, each named by
    // nomeGenere.
    for (size_t g = 0; g < r.perGenere.size(); ++g)
        conteggi.append({nomeGenere(static_cast<Genere>(g)), r.perGenere[g]});
    return conteggi;
}

LavoroXpwe convertiComputoXpwe(const ComputoXpwe& computo, const OpzioniComputoXpwe& opzioni) {
    // A new Conversione for each call, so nothing carries over between conversions.
    return Conversione(computo, opzioni).esegui();
}

Risultato<LavoroXpwe> esaminaComputoXpwe(const QString& file, const OpzioniComputoXpwe& opzioni,
                                         const AvanzamentoComputoXpwe& avanzamento) {
    QFile f(file);
    // Progress is passed on only when given, tagged as the Lettura phase. The conversion that
    // follows reports none.
    std::function<bool(qint64, qint64)> lettura;
    if (avanzamento)
        lettura = [&](qint64 letti, qint64 totale) { return avanzamento(FaseComputoXpwe::Lettura, letti, totale); };
    const auto computo = leggiComputoXpwe(f, lettura);
    if (!computo)
        return Errore{computo.errore().numero,
                      QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), computo.errore().descrizione)};
    return convertiComputoXpwe(*computo, opzioni);
}

} // namespace lvx
