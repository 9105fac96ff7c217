/*
 * Generates a price list file of o.voci priced items as SIX XML, XPWE XML or CSV, with made-up
 * codes, texts and prices and, on request, a few deliberate quirks; an XPWE file also carries a
 * small or a large bill of quantities. generaListino checks the options, then pianifica fixes
 * chapters, types and families up front and distribuisciStranezze decides which item carries which
 * quirk. A writer walks the plan through percorri, asking Generatore for each family's texts and
 * items only when it reaches them, and appends its text to Uscita's buffer, which is encoded and
 * sent to a QSaveFile about every megabyte. Every random value comes from a Sorteggio stream
 * derived from the seed, one per purpose and two per family, so the same options give the same
 * file and an item's texts and base figures do not depend on the format. RiepilogoListino is
 * filled along the way by the plan, the generator and the writers.
 */
#include "generatori/GeneratoreListini.h"

#include "base/Windows1252.h"
#include "generatori/Sorteggio.h"
#include "generatori/Vocabolario.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lvx::generatori {

namespace {

// The streams a seed is split into: each family draws from its own, so its texts and prices do not
// depend on how much was drawn before it (XPWE writes the family texts twice, as chapters and with the
// items) nor on the format.
constexpr quint64 flussoStranezze = 1;
// The two bill streams are kept apart from the quirk stream, so adding or removing quirks does not
// shift the bill's figures. flussoCifreGuaste feeds only the digits of Excel-style prices.
constexpr quint64 flussoComputo = 2;
constexpr quint64 flussoCifreGuaste = 3;
constexpr quint64 flussoComputoGrande = 4;
// Each family uses two streams above this base: 1000 + 2·id for its texts and the next one for its
// figures. Ids start at 1, so these streams begin at 1002 and never meet streams 1 to 4.
constexpr quint64 flussoFamiglie = 1000;

// The quirk an item carries; Nessuna is a plain item. distribuisciStranezze places Sconosciuto
// only in SIX, Virgola only in XPWE and Valuta only in CSV. The other five kinds go into every
// format.
enum class Stranezza {
    Nessuna,
    CodiceDuplicato,
    Rumore,
    Valuta,
    Virgola,
    Excel,
    Illeggibile,
    CodiceLungo,
    Sconosciuto, // SIX: an unknown element inside the product
};
// Each kind the format has goes on this many items. A SIX, XPWE or CSV file with quirks therefore
// gets 18: five shared kinds plus one of the format's own, three times each.
constexpr int righePerStranezza = 3;

// ---------------------------------------------------------------------------------------------------------
// The plan: which families each type gets and how many items each family prices, fixed before anything is
// written because XPWE lists every chapter before the first item.

struct Famiglia {
    // Points into the model that modelli() returns. pianifica picks it by dealing round modulo the
    // type's family count.
    const ModelloFamiglia* modello = nullptr;
    int numero = 0;    // progressive within its type
    int serie = 1;     // later dealing rounds describe further grades of the same work ("- serie 2")
    int varianti = 0;  // items it prices
    int id = 0;        // 1-based, in file order
    // Offset into the per-item quirk vector: item v of this family reads stranezze[primaVoce + v].
    int primaVoce = 0; // file-order index of its first item
};

// A type of a chapter. Its code is the chapter code, a dot, then the type's own code (Lettere
// style) or the section letter followed by it (numeric style). Its id is 1-based over all kept
// types in file order.
struct Tipo {
    const ModelloTipo* modello = nullptr;
    QString codice;
    int id = 0;
    std::vector<Famiglia> famiglie;
};

// One per model section that gets at least one family. codice is the section letter or its
// two-digit number; id is 1-based among the chapters kept.
struct Capitolo {
    const ModelloSezione* modello = nullptr;
    QString codice;
    int id = 0;
    std::vector<Tipo> tipi;
};

// Works in three passes. First every section and type gets its code. Then families are dealt
// round-robin until o.voci items are covered. Finally empty types and chapters are dropped, and
// ids and first-item indexes are set in file order. r gets the chapter, type, family and heading
// counts; the item count is added by Generatore as it makes the items.
std::vector<Capitolo> pianifica(const OpzioniListino& o, RiepilogoListino& r) {
    std::vector<Capitolo> capitoli;
    std::vector<Tipo*> tipi;
    // Counts every model section, including ones dropped later. A dropped chapter therefore leaves
    // a gap in numeric codes, although chapter ids stay consecutive.
    int numeroSezione = 0;
    for (const ModelloSezione& s : modelli()) {
        Capitolo c;
        c.modello = &s;
        ++numeroSezione;
        // Example: the third section, with letter 'C', gets "C" in Lettere style and "03"
        // otherwise.
        c.codice = o.stile == StileCodici::Lettere
                       ? QString(QLatin1Char(s.codice))
                       : QStringLiteral("%1").arg(numeroSezione, 2, 10, QLatin1Char('0'));
        for (const ModelloTipo& t : s.tipi) {
            Tipo tipo;
            tipo.modello = &t;
            // Example: for that section, a type coded "AB" becomes "C.AB" in Lettere style and
            // "03.CAB" in numeric style.
            tipo.codice =
                c.codice + QLatin1Char('.') +
                (o.stile == StileCodici::Lettere ? testo(t.codice)
                                                 : QString(QLatin1Char(s.codice)) + testo(t.codice));
            c.tipi.push_back(std::move(tipo));
        }
        capitoli.push_back(std::move(c));
    }
    // The pointers stay valid because capitoli is not resized after this loop. The dealing below
    // adds families to the types through them.
    for (Capitolo& c : capitoli)
        for (Tipo& t : c.tipi)
            tipi.push_back(&t);

    // Families are dealt out over every type in turn, one per type a round, until the items are there.
    int voci = 0;
    // Example: a type whose model has 3 families gets families 0, 1 and 2 in rounds 0 to 2 with
    // serie 1, then family 0 again in round 3 with serie 2. The last family dealt is clipped to
    // the items still missing, so the total is exactly o.voci. The inner test stops a round part
    // way through once that total is reached.
    for (int giro = 0; voci < o.voci; ++giro) {
        for (size_t k = 0; k < tipi.size() && voci < o.voci; ++k) {
            Tipo& t = *tipi[k];
            Famiglia f;
            f.modello = &t.modello->famiglie[static_cast<size_t>(giro) % t.modello->famiglie.size()];
            f.serie = giro / static_cast<int>(t.modello->famiglie.size()) + 1;
            // Families are numbered within their type from 1, in dealing order; codiceFamiglia
            // turns the number into "001", "002" and so on.
            f.numero = static_cast<int>(t.famiglie.size()) + 1;
            f.varianti = std::min(static_cast<int>(f.modello->varianti.size()), o.voci - voci);
            voci += f.varianti;
            t.famiglie.push_back(f);
        }
    }

    // File order and ids; types and chapters that got nothing are left out.
    std::vector<Capitolo> piano;
    // primaVoce runs across all families in file order. The families' item ranges are therefore
    // consecutive and together cover 0 to o.voci − 1, the same indexes as the quirk vector.
    int idFamiglia = 0, idTipo = 0, primaVoce = 0;
    for (Capitolo& c : capitoli) {
        // A type ends up with no family only when the items ran out during the first round before
        // its turn came; every later round reaches every type.
        std::erase_if(c.tipi, [](const Tipo& t) { return t.famiglie.empty(); });
        if (c.tipi.empty())
            continue;
        // Chapter ids count only kept chapters, so they stay consecutive even where numeric codes
        // skip.
        c.id = static_cast<int>(piano.size()) + 1;
        for (Tipo& t : c.tipi) {
            t.id = ++idTipo;
            for (Famiglia& f : t.famiglie) {
                f.id = ++idFamiglia;
                f.primaVoce = primaVoce;
                primaVoce += f.varianti;
            }
        }
        piano.push_back(std::move(c));
    }
    r.capitoli = static_cast<int>(piano.size());
    r.tipi = idTipo;
    r.famiglie = idFamiglia;
    // One heading per chapter, type and family. SIX and CSV write each as a heading row; XPWE
    // writes them as chapter-list entries.
    r.intestazioni = r.capitoli + r.tipi + r.famiglie;
    return piano;
}

// Example: family 7 of type "C.AB" gives "C.AB.007". From family 1000 on, the width is four digits
// ("C.AB.1000"), so codes keep their order as text up to 9999.
QString codiceFamiglia(const Tipo& t, const Famiglia& f) {
    return t.codice + QLatin1Char('.') +
           QStringLiteral("%1").arg(f.numero, f.numero > 999 ? 4 : 3, 10, QLatin1Char('0'));
}

// Which items carry a quirk: a few of each kind the format has, spread over the file with at least one
// plain item between two of them, so that a duplicate always follows an item with its own plain code.
std::vector<Stranezza> distribuisciStranezze(const OpzioniListino& o) {
    // One entry per item, all plain to start with. generaListino guarantees o.voci ≥ 50, which
    // leaves room for the slot arithmetic below.
    std::vector<Stranezza> perVoce(static_cast<size_t>(o.voci), Stranezza::Nessuna);
    if (!o.stranezze)
        return perVoce;
    std::vector<Stranezza> tipi = {Stranezza::CodiceDuplicato, Stranezza::Rumore, Stranezza::Excel,
                                   Stranezza::Illeggibile, Stranezza::CodiceLungo};
    if (o.formato == FormatoListino::Six)
        tipi.push_back(Stranezza::Sconosciuto);
    if (o.formato == FormatoListino::Xpwe)
        tipi.push_back(Stranezza::Virgola);
    if (o.formato == FormatoListino::Csv)
        tipi.push_back(Stranezza::Valuta);
    // Each kind is repeated righePerStranezza times, then the list is shuffled Fisher–Yates style
    // from the quirk stream. Which kind lands in which slot therefore depends only on the seed and
    // the format.
    std::vector<Stranezza> righe;
    for (Stranezza s : tipi)
        righe.insert(righe.end(), righePerStranezza, s);
    Sorteggio caso(o.seme, flussoStranezze);
    for (size_t k = righe.size(); k > 1; --k)
        std::swap(righe[k - 1], righe[caso.indice(k)]);
    // Slot k covers items [1 + k*larghezza, 1 + (k+1)*larghezza); its quirk sits anywhere but on the slot's
    // last item, which keeps two quirks apart. Item 0 stays plain.
    const size_t larghezza = (static_cast<size_t>(o.voci) - 1) / righe.size();
    // Example: 50 items and 18 quirks give a slot width of 49 / 18 = 2. Slot k covers items 1+2k
    // and 2+2k, and its quirk takes the first of them. Items 1, 3, …, 35 carry quirks, each pair
    // separated by a plain item, and items 37 to 49 stay plain. With 1,000 items the slots are 55
    // wide.
    for (size_t k = 0; k < righe.size(); ++k)
        perVoce[1 + k * larghezza + caso.indice(larghezza - 1)] = righe[k];
    return perVoce;
}

// ---------------------------------------------------------------------------------------------------------
// Texts and figures of families and items.

struct TestiFamiglia {
    // breve is the family's short title, with " - serie N" from the second dealing round on;
    // estesa is its long description.
    QString breve, estesa;
};

// One priced item as built before writing. codice already includes the prefix and any quirk
// change. prezzo2 is computed after the quirk is applied.
struct Voce {
    QString codice, breve, estesa, um;
    double prezzo = 0, prezzo2 = 0;                         // the two price levels
    double manodopera = 0, sicurezza = 0, attrezzature = 0; // percent of the price
    QString testoPrezzo; // price level 1 as written, with its decimal point (the writer swaps it)
    Stranezza stranezza = Stranezza::Nessuna;
};

// Fixed-point text with a point, for example numero(3.5) gives "3.50". Writers that need a comma
// pass the result through conSeparatore.
QString numero(double v, int decimali = 2) {
    return QString::number(v, 'f', decimali);
}

// The same price as a binary double printed with 17 digits shows it ("8.6300000000000008"). Not every
// value shows noise (8.5 is exact), so the cents move until one does.
QString conRumore(double& prezzo) {
    // Each try prints 17 significant digits. It is accepted when more than ten digits follow the
    // point and there is no exponent; otherwise one cent is added and the try repeats, up to 100
    // times. prezzo is changed in place, so the stored price, and the level 2 computed from it
    // later, follow the value that finally showed noise.
    for (int k = 0; k < 100; ++k, prezzo = arrotonda(prezzo + 0.01, 2)) {
        const QString t = QString::number(prezzo, 'g', 17);
        const qsizetype punto = t.indexOf(QLatin1Char('.'));
        if (punto >= 0 && t.size() - punto - 1 > 10 && !t.contains(QLatin1Char('e')))
            return t;
    }
    return numero(prezzo); // not reached for prices of a list
}

// "€ 1 826.34": currency sign and blanks between the thousands.
QString conValuta(double prezzo) {
    // Example: 1826.34 gives "1826.34", the integer part "1826" becomes "1 826", and the result is
    // "€ 1 826.34".
    const QString t = numero(prezzo);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString intero = t.left(punto);
    // Blanks go in from the right, so earlier positions stay valid: "1234567" becomes "1234 567"
    // and then "1 234 567". A part of three digits or fewer gets none.
    for (qsizetype k = intero.size() - 3; k > 0; k -= 3)
        intero.insert(k, QLatin1Char(' '));
    return QStringLiteral("€ ") + intero + t.mid(punto);
}

// Turns plan families into texts and items. It keeps the summary counters and the code of the last
// item made across calls, so famiglia must run once per family in file order (as percorri does)
// for duplicated codes and counts to come out right.
class Generatore {
public:
    Generatore(const OpzioniListino& o, RiepilogoListino& r) : o_(o), r_(r) {}

    const OpzioniListino& opzioni() const { return o_; }

    // Prefixes heading codes. Items get the prefix through radice in famiglia instead, so it is
    // never added twice.
    QString codice(const QString& c) const { return o_.prefisso + c; }

    // Both description builders take one draw from caso. The text stream therefore advances by the
    // same amount whatever descrizioniLunghe is, and the items' short texts drawn after it stay
    // the same.
    TestiFamiglia testiFamiglia(const Famiglia& f, Sorteggio& caso) const {
        TestiFamiglia t;
        t.breve = testo(f.modello->ridotta);
        if (f.serie > 1)
            t.breve += QStringLiteral(" - serie %1").arg(f.serie);
        t.estesa = o_.descrizioniLunghe ? estesaLunga(*f.modello, caso.estrazione())
                                        : estesaFamiglia(*f.modello, caso.estrazione());
        return t;
    }

    // The family's texts alone, as the XPWE chapter list gives them.
    TestiFamiglia testiFamiglia(const Famiglia& f) const {
        // Builds the same stream that famiglia uses for casoTesti and makes the same first draw.
        // The XPWE chapter list therefore shows exactly the texts the family's items carry later.
        Sorteggio testi(o_.seme, flussoFamiglie + 2 * static_cast<quint64>(f.id));
        return testiFamiglia(f, testi);
    }

    // The family's texts and items, from the family's own stream.
    std::pair<TestiFamiglia, std::vector<Voce>> famiglia(const Tipo& t, const Famiglia& f,
                                                         const std::vector<Stranezza>& stranezze) {
        // Texts and figures draw from streams of their own, so an item has the same price and shares
        // whatever the format and the length of the descriptions.
        Sorteggio casoTesti(o_.seme, flussoFamiglie + 2 * static_cast<quint64>(f.id));
        // The figures stream is the one after the texts stream. Price draws never interleave with
        // text draws, so long descriptions do not shift any price.
        Sorteggio caso(o_.seme, flussoFamiglie + 2 * static_cast<quint64>(f.id) + 1);
        TestiFamiglia testi = testiFamiglia(f, casoTesti);
        std::vector<Voce> voci;
        const ModelloFamiglia& m = *f.modello;
        // The family's base price is drawn once, and each variant is 18% dearer per step. Example:
        // base 100.00 with v = 2 gives 136.00, times a factor between 0.97 and 1.03, so about
        // 131.92 to 140.08.
        const double base = caso.tra(m.prezzoMin, m.prezzoMax);
        const QString radice = codice(codiceFamiglia(t, f));
        for (int v = 0; v < f.varianti; ++v) {
            Voce voce;
            // Example: radice "P.C.AB.007" gives "P.C.AB.007.a", ".b", … in Lettere style and
            // ".001", ".002", … otherwise.
            voce.codice =
                radice + QLatin1Char('.') +
                (o_.stile == StileCodici::Lettere ? QString(QChar(u'a' + static_cast<char16_t>(v)))
                                                  : QStringLiteral("%1").arg(v + 1, 3, 10, QLatin1Char('0')));
            voce.breve = descrizioneVoce(m.varianti[static_cast<size_t>(v)], casoTesti.estrazione());
            // Made of the family's long text, a line break, then the family's short title, a
            // comma, the item's short text and a final point.
            voce.estesa = testi.estesa + QLatin1Char('\n') + testi.breve + QStringLiteral(", ") + voce.breve +
                          QLatin1Char('.');
            voce.um = testo(m.um);
            voce.prezzo = arrotonda(base * (1.0 + 0.18 * v) * caso.tra(0.97, 1.03), 2);
            voce.manodopera = arrotonda(caso.tra(m.manodoperaMin, m.manodoperaMax), 2);
            voce.sicurezza = arrotonda(caso.tra(1.0, 4.0), 2);
            voce.attrezzature = arrotonda(caso.tra(5.0, 15.0), 2);
            // The quirk vector is indexed by file-order position, which is why pianifica's
            // primaVoce must match the order in which percorri visits families.
            voce.stranezza = stranezze[static_cast<size_t>(f.primaVoce + v)];
            // Applied before prezzo2 is computed, so Valuta's +1000 and Rumore's cent steps carry
            // into price level 2. Example: 1826.34 × 1.04 gives 1899.39.
            applicaStranezza(voce);
            voce.prezzo2 = arrotonda(voce.prezzo * 1.04, 2);
            // Counts codes longer than 20 characters, with the prefix and any ".VARIANTE.SPECIALE"
            // included.
            r_.codiciOltre20 += voce.codice.size() > 20 ? 1 : 0;
            // Remembered for a CodiceDuplicato on the next item, also when that item opens a new
            // family or chapter.
            ultimoCodice_ = voce.codice;
            ++r_.voci;
            voci.push_back(std::move(voce));
        }
        return {std::move(testi), std::move(voci)};
    }

private:
    // Sets testoPrezzo and bumps the matching summary counter. Cases that return have written
    // their own price text. Cases that break fall through to the plain two-decimal text below,
    // computed from the price as it stands.
    void applicaStranezza(Voce& v) {
        switch (v.stranezza) {
        case Stranezza::Nessuna:
        case Stranezza::Virgola:
        case Stranezza::Sconosciuto:
            break;
        case Stranezza::CodiceDuplicato: {
            // The code of the item written before, in the other case.
            const QString maiuscolo = ultimoCodice_.toUpper();
            // Example: "p.c.ab.007.b" becomes "P.C.AB.007.B". A code already in capitals comes
            // back in lower case. A code with no letters is repeated unchanged. The item keeps its
            // own texts and price.
            v.codice = maiuscolo != ultimoCodice_ ? maiuscolo : ultimoCodice_.toLower();
            ++r_.codiciDuplicati;
            break;
        }
        case Stranezza::Rumore:
            v.testoPrezzo = conRumore(v.prezzo);
            ++r_.prezziRumore;
            return;
        case Stranezza::Valuta:
            // Example: 826.34 becomes 1826.34, shown as "€ 1 826.34". For a positive price the
            // raise guarantees at least one thousands group to separate.
            v.prezzo += 1000.0;
            v.testoPrezzo = conValuta(v.prezzo);
            ++r_.prezziValuta;
            return;
        case Stranezza::Excel:
            // Writes the integer part followed by two three-digit groups drawn from the stranezze_
            // stream, so 136.42 may come out as "136.042.517"; the cents are dropped.
            // prezzoScritto writes this text unchanged in every format.
            v.testoPrezzo = QStringLiteral("%1.%2.%3")
                                .arg(static_cast<qint64>(v.prezzo))
                                .arg(static_cast<int>(stranezze_.indice(1000)), 3, 10, QLatin1Char('0'))
                                .arg(static_cast<int>(stranezze_.indice(1000)), 3, 10, QLatin1Char('0'));
            ++r_.prezziExcel;
            return;
        case Stranezza::Illeggibile:
            v.testoPrezzo = QStringLiteral("?");
            ++r_.prezziIlleggibili;
            return;
        case Stranezza::CodiceLungo:
            v.codice += QStringLiteral(".VARIANTE.SPECIALE");
            ++r_.codiciAllungati;
            break;
        }
        // For Nessuna, Virgola, Sconosciuto, CodiceDuplicato and CodiceLungo the price itself is
        // unchanged. Virgola's comma is put in later by the XPWE writer.
        v.testoPrezzo = numero(v.prezzo);
        if (v.stranezza == Stranezza::Virgola)
            ++r_.prezziVirgola;
        if (v.stranezza == Stranezza::Sconosciuto)
            ++r_.sconosciuti;
    }

    const OpzioniListino& o_;
    RiepilogoListino& r_;
    QString ultimoCodice_;
    // Members initialise in declaration order, and o_ is declared above this member, so o_ is
    // already bound when its seed is read here.
    Sorteggio stranezze_{o_.seme, flussoCifreGuaste}; // the digits of mangled numbers
};

// ---------------------------------------------------------------------------------------------------------
// Writing.

// The text of the file is built in a buffer and goes to disk in the chosen encoding every megabyte or so:
// the writers never hold more than that. The file appears at its path only once complete.
class Uscita {
public:
    // Reserves a quarter more than the threshold, so a buffer that passes one megabyte part way
    // through an item does not have to grow before the next send.
    Uscita(const QString& percorso, CodificaListino codifica) : file_(percorso), codifica_(codifica) {
        testo_.reserve(soglia + soglia / 4);
    }

    // QSaveFile writes to a temporary file. Nothing appears at the path until chiudi commits it.
    Esito apri() {
        if (!file_.open(QIODevice::WriteOnly))
            return Errore{
                Errore::ErroreDisco,
                QStringLiteral("Impossibile scrivere %1: %2.").arg(file_.fileName(), file_.errorString())};
        return {};
    }

    QString& testo() { return testo_; }

    // Sends the buffer on once it is large enough (or always).
    void scarica(bool sempre = false) {
        // Called after each item, and after each XPWE sub-chapter entry. Below soglia characters
        // (UTF-16 units) it does nothing unless sempre is set.
        if (testo_.size() < soglia && !sempre)
            return;
        byte_.resize(0);
        if (codifica_ == CodificaListino::Utf8)
            byte_ = testo_.toUtf8();
        else
            windows1252::codificaIn(byte_, testo_);
        // Once a write fails or comes up short, the flag stays set. Later sends still run, but
        // chiudi will refuse to commit.
        guasto_ = guasto_ || file_.write(byte_) != byte_.size();
        // Counts the encoded bytes of every send; the total is reported only when the whole file
        // commits.
        scritti_ += byte_.size();
        // The XML writers append to this same string, so emptying it after a send lets them carry
        // on where they stopped.
        testo_.resize(0);
    }

    // Sends what is left and commits. After a failed write or commit the file is not committed,
    // QSaveFile discards its temporary file, and nothing exists at the path.
    Risultato<qint64> chiudi() {
        scarica(true);
        if (guasto_ || !file_.commit())
            return Errore{
                Errore::ErroreDisco,
                QStringLiteral("Impossibile scrivere %1: %2.").arg(file_.fileName(), file_.errorString())};
        return scritti_;
    }

private:
    // 1 << 20 = 1,048,576 characters per send, at most, before encoding.
    static constexpr qsizetype soglia = 1 << 20;
    QSaveFile file_;
    CodificaListino codifica_;
    QString testo_;
    QByteArray byte_;
    qint64 scritti_ = 0;
    bool guasto_ = false;
};

// Example: conSeparatore("8.63", ',') gives "8,63". Only the point is replaced; no other character
// changes.
QString conSeparatore(QString t, QChar decimale) {
    if (decimale != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), decimale);
    return t;
}

// Price level 1 as the file shows it: a mangled or unreadable price as it is, any other with the file's
// decimal separator.
QString prezzoScritto(const Voce& v, QChar decimale) {
    // Excel-style prices keep their points and "?" stays as it is, whatever separator the file
    // uses.
    if (v.stranezza == Stranezza::Excel || v.stranezza == Stranezza::Illeggibile)
        return v.testoPrezzo;
    return conSeparatore(v.testoPrezzo, decimale);
}

// Written in every dated field: XPWE's DataMis on bill items and Data on price items.
const QString dataListino = QStringLiteral("01/01/2025");

// Writes the headings and items of the plan in file order: a chapter, its types, each type's families,
// each family's items. The callbacks write one element each.
template <typename Capitolo_, typename Tipo_, typename Famiglia_, typename Voce_>
void percorri(Generatore& g, const std::vector<Capitolo>& piano, const std::vector<Stranezza>& stranezze,
              Capitolo_ capitolo, Tipo_ tipo, Famiglia_ famiglia, Voce_ voce) {
    // A family's items are made just before they are written, so only one family's items are held
    // at a time. Each walk calls Generatore::famiglia again, which adds to the summary counts, so
    // each writer walks the plan once.
    for (const Capitolo& c : piano) {
        capitolo(c);
        for (const Tipo& t : c.tipi) {
            tipo(c, t);
            for (const Famiglia& f : t.famiglie) {
                auto [testi, voci] = g.famiglia(t, f, stranezze);
                famiglia(c, t, f, testi);
                for (const Voce& v : voci)
                    voce(c, t, f, testi, v);
            }
        }
    }
}

// Writes one element holding only text, such as <Codice>…</Codice>.
void elemento(QXmlStreamWriter& w, const QString& nome, const QString& valore) {
    w.writeTextElement(nome, valore);
}

// --- SIX ------------------------------------------------------------------------------------------------

void scriviSix(Generatore& g, const std::vector<Capitolo>& piano, const std::vector<Stranezza>& stranezze,
               Uscita& u) {
    // SIX figures always use a decimal comma. A SIX file is only written in UTF-8 (generaListino
    // refuses anything else), so the declaration below always matches the encoding.
    const QChar virgola = QLatin1Char(',');
    // The declaration is written by hand before the writer is attached. The writer then appends
    // after it, and writeStartDocument is never called.
    u.testo() += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QXmlStreamWriter w(&u.testo());
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartElement(QStringLiteral("Documento"));
    w.writeEmptyElement(QStringLiteral("intestazione"));
    w.writeAttribute(QStringLiteral("autore"), QStringLiteral("Ufficio prezzi - elenco di prova"));
    w.writeAttribute(QStringLiteral("versione"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("prezzario"));

    // Units in the order the vocabulary first uses them.
    QStringList unita;
    // Units are listed in the order the model families first use them; each unit appears once.
    for (const ModelloSezione& s : modelli())
        for (const ModelloTipo& t : s.tipi)
            for (const ModelloFamiglia& f : t.famiglie)
                if (!unita.contains(testo(f.um)))
                    unita.append(testo(f.um));
    // Unit ids are 1-based in list order. Items look up their id in this same list, so the two
    // always agree.
    for (qsizetype k = 0; k < unita.size(); ++k) {
        w.writeEmptyElement(QStringLiteral("unitaDiMisura"));
        w.writeAttribute(QStringLiteral("unitaDiMisuraId"), QString::number(k + 1));
        w.writeAttribute(QStringLiteral("simbolo"), unita[k]);
    }
    // The two price lists, with ids 1 and 2, are the ids that each item's two prdQuotazione
    // elements refer to.
    for (int livello = 1; livello <= 2; ++livello) {
        w.writeEmptyElement(QStringLiteral("listaQuotazione"));
        w.writeAttribute(QStringLiteral("listaQuotazioneId"), QString::number(livello));
        w.writeAttribute(QStringLiteral("descrizione"), QStringLiteral("Prezzi 2025 - zona %1").arg(livello));
    }
    w.writeEmptyElement(QStringLiteral("przDescrizione"));
    w.writeAttribute(QStringLiteral("lingua"), QStringLiteral("it"));
    w.writeAttribute(QStringLiteral("breve"), QStringLiteral("Elenco prezzi di prova per opere pubbliche"));

    // Chapters, types and families are written as products with a description and no price. The
    // prefix is added to their codes here; item codes already carry it.
    const auto intestazione = [&](const QString& codice, const QString& breve, const QString& estesa) {
        w.writeStartElement(QStringLiteral("prodotto"));
        w.writeAttribute(QStringLiteral("prdId"), g.codice(codice));
        w.writeEmptyElement(QStringLiteral("prdDescrizione"));
        w.writeAttribute(QStringLiteral("lingua"), QStringLiteral("it"));
        w.writeAttribute(QStringLiteral("breve"), breve);
        w.writeAttribute(QStringLiteral("estesa"), estesa);
        w.writeEndElement();
    };
    percorri(
        g, piano, stranezze,
        [&](const Capitolo& c) {
            const QString t = testo(c.modello->descrizione);
            intestazione(c.codice, t, t);
        },
        [&](const Capitolo&, const Tipo& t) {
            const QString d = testo(t.modello->descrizione);
            intestazione(t.codice, d, d);
        },
        [&](const Capitolo&, const Tipo& t, const Famiglia& f, const TestiFamiglia& testi) {
            intestazione(codiceFamiglia(t, f), testi.breve, testi.estesa);
        },
        [&](const Capitolo&, const Tipo&, const Famiglia&, const TestiFamiglia&, const Voce& v) {
            w.writeStartElement(QStringLiteral("prodotto"));
            w.writeAttribute(QStringLiteral("prdId"), v.codice);
            // v.um comes from the same model families that filled unita, so indexOf finds it and
            // the id is at least 1.
            w.writeAttribute(QStringLiteral("unitaDiMisuraId"), QString::number(unita.indexOf(v.um) + 1));
            w.writeAttribute(QStringLiteral("onereSicurezza"), conSeparatore(numero(v.sicurezza), virgola));
            w.writeEmptyElement(QStringLiteral("prdDescrizione"));
            w.writeAttribute(QStringLiteral("lingua"), QStringLiteral("it"));
            w.writeAttribute(QStringLiteral("breve"), v.breve);
            w.writeAttribute(QStringLiteral("estesa"), v.estesa);
            elemento(w, QStringLiteral("incidenzaManodopera"), conSeparatore(numero(v.manodopera), virgola));
            w.writeEmptyElement(QStringLiteral("prdQuotazione"));
            w.writeAttribute(QStringLiteral("listaQuotazioneId"), QStringLiteral("1"));
            // Level 1 carries any quirk text. Level 2 is always a plain figure with a comma.
            w.writeAttribute(QStringLiteral("valore"), prezzoScritto(v, virgola));
            w.writeEmptyElement(QStringLiteral("prdQuotazione"));
            w.writeAttribute(QStringLiteral("listaQuotazioneId"), QStringLiteral("2"));
            w.writeAttribute(QStringLiteral("valore"), conSeparatore(numero(v.prezzo2), virgola));
            // The only element SIX items carry beyond the known ones; the summary counts these
            // items in sconosciuti.
            if (v.stranezza == Stranezza::Sconosciuto) {
                w.writeStartElement(QStringLiteral("prdAllegato"));
                w.writeAttribute(QStringLiteral("tipo"), QStringLiteral("scheda tecnica"));
                w.writeCharacters(QStringLiteral("schede/%1.pdf").arg(v.codice));
                w.writeEndElement();
            }
            w.writeEndElement();
            // Sends the buffer once an item's product element is closed, so each send ends on a
            // whole item.
            u.scarica();
        });
    // Closes the elements still open, prezzario and Documento.
    w.writeEndDocument();
}

// --- XPWE -----------------------------------------------------------------------------------------------

void scriviComputo(QXmlStreamWriter& w, const OpzioniListino& o, RiepilogoListino& r) {
    // The small bill: five items, each with two or three rows of parts × length × width; a third
    // row is always the deduction of a 0.90 × 2.10 door opening.
    Sorteggio caso(o.seme, flussoComputo);
    const int quante = 5;
    int idRiga = 0;
    w.writeStartElement(QStringLiteral("PweVociComputo"));
    for (int k = 0; k < quante; ++k) {
        struct Riga {
            QString descrizione;
            int parti;
            double lunghezza, larghezza, quantita;
            bool deduzione;
        };
        std::vector<Riga> righe;
        // Gives 2 or 3 rows, so only some items get the deduction.
        const int quanteRighe = 2 + static_cast<int>(caso.indice(2));
        double totale = 0;
        for (int n = 0; n < quanteRighe; ++n) {
            Riga g;
            g.deduzione = n == 2;
            g.descrizione = g.deduzione ? QStringLiteral("A dedurre vano porta")
                                        : QStringLiteral("Piano %1 - locale %2").arg(k + 1).arg(n + 1);
            g.parti = g.deduzione ? 1 : 1 + static_cast<int>(caso.indice(4));
            g.lunghezza = g.deduzione ? 0.90 : arrotonda(caso.tra(1.0, 12.0), 2);
            g.larghezza = g.deduzione ? 2.10 : arrotonda(caso.tra(0.5, 5.0), 2);
            // Each row is rounded to two decimals and the sign is applied after rounding. Example:
            // 3 × 4.20 × 2.00 = 25.20; the door gives −1.89.
            g.quantita = arrotonda(g.parti * g.lunghezza * g.larghezza, 2) * (g.deduzione ? -1 : 1);
            totale += g.quantita;
            righe.push_back(g);
        }
        w.writeStartElement(QStringLiteral("VCItem"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(k + 1));
        // Spreads the five items over the list. With 100 items they get 1, 21, 41, 61 and 81, the
        // EPItem IDs that the price list writes in file order.
        elemento(w, QStringLiteral("IDEP"), QString::number(1 + k * (o.voci / quante)));
        // The item's quantity is the sum of the already rounded rows, rounded again. Example:
        // 25.20 + 12.60 − 1.89 = 35.91.
        elemento(w, QStringLiteral("Quantita"), numero(arrotonda(totale, 2)));
        elemento(w, QStringLiteral("DataMis"), dataListino);
        elemento(w, QStringLiteral("Flags"), QStringLiteral("0"));
        elemento(w, QStringLiteral("IDSpCat"), QStringLiteral("0"));
        elemento(w, QStringLiteral("IDCat"), QStringLiteral("1"));
        elemento(w, QStringLiteral("IDSbCat"), QStringLiteral("0"));
        w.writeStartElement(QStringLiteral("PweVCMisure"));
        for (const Riga& g : righe) {
            w.writeStartElement(QStringLiteral("RGItem"));
            // Row IDs run across all items of the bill, not per item.
            w.writeAttribute(QStringLiteral("ID"), QString::number(++idRiga));
            // Every row without a reference gets −2 here. "Vedi voce" rows in the large bill put
            // the referred item's ID instead.
            elemento(w, QStringLiteral("IDVV"), QStringLiteral("-2"));
            elemento(w, QStringLiteral("Descrizione"), g.descrizione);
            elemento(w, QStringLiteral("PartiUguali"), QString::number(g.parti));
            elemento(w, QStringLiteral("Lunghezza"), numero(g.lunghezza));
            elemento(w, QStringLiteral("Larghezza"), numero(g.larghezza));
            elemento(w, QStringLiteral("HPeso"), QString());
            elemento(w, QStringLiteral("Quantita"), numero(g.quantita));
            // The deduction row is marked twice: by this flag and by its negative quantity.
            elemento(w, QStringLiteral("Flags"), g.deduzione ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeEndElement();
        }
        w.writeEndElement(); // PweVCMisure
        w.writeEndElement(); // VCItem
        ++r.vociComputo;
        r.righeMisura += static_cast<int>(righe.size());
    }
    w.writeEndElement();
}

// The bill of a whole job: o.righeComputo rows over items of 1 to 12 rows each, in the four
// super-categories and three categories scriviXpwe lists, naming the list's items. The rows are written
// as estimating programs write them: either decimal separator, implicit multiplication now and then,
// deductions flagged with a negative quantity, notes without dimensions, "vedi voce" rows repeating the
// quantity of an item before, and now and then an item measured by its total alone. Quantities are
// reckoned in whole thousandths, so each item's Quantita is its rows' sum to the two decimals the file
// declares.
void scriviComputoGrande(QXmlStreamWriter& w, const OpzioniListino& o, RiepilogoListino& r, Uscita& u) {
    // Every draw is taken in a fixed order, item by item: IDEP, whether it has rows, the row
    // count, the rows, then the categories. The same seed therefore gives the same bill.
    Sorteggio caso(o.seme, flussoComputoGrande);
    static const char* const note[] = {"Piano terra:", "Primo piano:", "Copertura:", "Locali tecnici:",
                                       "Vano scala:", "Prospetto nord:", "Prospetto sud:", "Cortile interno:"};
    static const char* const locali[] = {"aula", "corridoio", "bagno", "ufficio", "deposito", "atrio",
                                         "palestra", "mensa", "archivio", "sala riunioni"};
    // A figure of whole thousandths as the file shows it, with the decimals asked and the row's separator.
    const auto scritto = [](qint64 millesimi, int decimali, QChar separatore) {
        // Example: 3250 thousandths with 2 decimals and a comma give "3,25"; 1200 with 1 decimal
        // gives "1.2".
        QString t = QString::number(static_cast<double>(millesimi) / 1000.0, 'f', decimali);
        if (separatore != QLatin1Char('.'))
            t.replace(QLatin1Char('.'), separatore);
        return t;
    };
    // Rounds whole thousandths to whole hundredths, a half away from zero, still in thousandths.
    const auto aCentesimi = [](qint64 millesimi) {
        // Example: 7805 becomes 7810, −7805 becomes −7810 and 7804 becomes 7800, each still in
        // thousandths.
        const qint64 segno = millesimi < 0 ? -1 : 1;
        return segno * ((std::llabs(millesimi) + 5) / 10 * 10);
    };
    // Kept so a later "vedi voce" row can repeat an earlier item's quantity exactly as written.
    std::vector<std::pair<int, qint64>> scritte; // items written so far: ID and Quantita as written
    int idRiga = 0;
    w.writeStartElement(QStringLiteral("PweVociComputo"));
    // Runs until the rows reach o.righeComputo. Items without rows add none, so the loop simply
    // goes on after them. The last item's row count is capped at what remains, so the total is
    // exactly o.righeComputo.
    for (int voce = 1; r.righeMisura < o.righeComputo; ++voce) {
        w.writeStartElement(QStringLiteral("VCItem"));
        w.writeAttribute(QStringLiteral("ID"), QString::number(voce));
        // Any item of the list, 1 to o.voci, matching the EPItem IDs.
        elemento(w, QStringLiteral("IDEP"), QString::number(1 + static_cast<int>(caso.indice(static_cast<size_t>(o.voci)))));
        // About one item in fifty is measured by its total alone, with no rows.
        const bool senzaRighe = caso.probabile(0.02);
        // 1 to 12 rows, capped at the rows still missing.
        const int quante = std::min(o.righeComputo - r.righeMisura, 1 + static_cast<int>(caso.indice(12)));
        qint64 totale = 0;
        // The rows are drawn first: the item's Quantita, their sum, comes before them.
        struct Riga {
            QString idvv, descrizione;
            std::array<QString, 4> celle;
            qint64 quantita = 0, flags = 0;
        };
        std::vector<Riga> righe;
        if (senzaRighe) {
            // A multiple of 10 thousandths, that is, whole hundredths, so aCentesimi leaves it
            // unchanged.
            totale = 10 * caso.intero(100, 500000);
        } else {
            for (int n = 0; n < quante; ++n) {
                // Each row picks its own separator, a comma about three times in ten. Only the
                // dimension cells use it.
                const QChar separatore = caso.probabile(0.3) ? QLatin1Char(',') : QLatin1Char('.');
                std::array<QString, 4> celle;
                QString descrizione, idvv = QStringLiteral("-2");
                qint64 flags = 0, quantita = 0;
                // p picks the row's kind. Below 0.06 it is a note with quantity 0. From 0.06 to
                // 0.09 it repeats an earlier item, once one exists. Above 0.91 it is a deduction.
                // Anything else is a plain measurement. On the first item, p from 0.06 to 0.09
                // falls through to a plain measurement.
                const double p = caso.tra(0.0, 1.0);
                if (p < 0.06) {
                    descrizione = QString::fromUtf8(note[caso.indice(std::size(note))]);
                } else if (p < 0.09 && !scritte.empty()) {
                    // The quantity of an item before, once or a few times.
                    const auto& [id, q] = scritte[scritte.size() - 1 - caso.indice(std::min<size_t>(20, scritte.size()))];
                    // The earlier item is picked among the last twenty written at most, counting
                    // back from the most recent.
                    const int volte = caso.intero(1, 3);
                    descrizione = QStringLiteral("Vedi voce n. %1").arg(id);
                    idvv = QString::number(id);
                    // The flag value every "vedi voce" row carries, written as it stands.
                    flags = 32768;
                    if (volte > 1)
                        celle[0] = QString::number(volte);
                    quantita = q * volte;
                } else {
                    // Deductions never get the implicit-multiplication form.
                    const bool deduzione = p > 0.91;
                    const bool implicita = !deduzione && caso.probabile(0.05);
                    qint64 parti = caso.intero(1, 6);
                    if (implicita) {
                        // "2(3+1)": the parts as a sum counted twice.
                        const int a = caso.intero(2, 4), b = caso.intero(1, 5), c = caso.intero(1, 5);
                        // Example: a = 2, b = 3, c = 1 gives the cell "2(3+1)" and 8 parts.
                        celle[0] = QStringLiteral("%1(%2+%3)").arg(a).arg(b).arg(c);
                        parti = static_cast<qint64>(a) * (b + c);
                    } else {
                        celle[0] = QString::number(parti);
                    }
                    const qint64 centesimi = caso.intero(50, 1500);   // the length, 0.50 to 15.00
                    const bool larga = caso.probabile(0.7);
                    const qint64 decimi = larga ? caso.intero(3, 60) : 1; // the width, 0.3 to 6.0
                    // The length in hundredths, times 10 to make thousandths. Example: 325 gives
                    // "3.25", or "3,25" on a comma row.
                    celle[1] = scritto(centesimi * 10, 2, separatore);
                    if (larga)
                        celle[2] = scritto(decimi * 100, 1, separatore);
                    // Hundredths × tenths give thousandths. Example: 2 parts × 325 × 12 = 7800,
                    // that is 7.800. Without a width the tenths are 1 and the factor 10 makes up
                    // the missing decimal place: 2 × 325 × 10 = 6500, that is 6.500.
                    quantita = parti * centesimi * decimi * (larga ? 1 : 10); // thousandths
                    const QString locale = QString::fromUtf8(locali[caso.indice(std::size(locali))]);
                    descrizione = deduzione ? QStringLiteral("A dedurre vano %1").arg(locale)
                                            : QStringLiteral("%1 %2").arg(locale).arg(caso.intero(1, 30));
                    if (deduzione) {
                        flags = 1;
                        quantita = -quantita;
                    }
                }
                // Deductions arrive here already negative, so they subtract from the total.
                totale += quantita;
                righe.push_back({idvv, descrizione, celle, quantita, flags});
            }
        }
        // Example: rows 7800 + 6500 − 1234 = 13066 thousandths become 13070, written "13.07". This
        // rounding is why each item's Quantita equals its rows' sum to two decimals.
        const qint64 quantitaScritta = aCentesimi(totale);
        // The item's Quantita always uses a point, whatever separator its rows use.
        elemento(w, QStringLiteral("Quantita"), scritto(quantitaScritta, 2, QLatin1Char('.')));
        elemento(w, QStringLiteral("DataMis"), dataListino);
        elemento(w, QStringLiteral("Flags"), QStringLiteral("0"));
        // Drawn after the rows. The values 1 to 4 and 1 to 3 match the super-categories and
        // categories that scriviXpwe declares when righeComputo > 0.
        elemento(w, QStringLiteral("IDSpCat"), QString::number(1 + caso.indice(4)));
        elemento(w, QStringLiteral("IDCat"), QString::number(1 + caso.indice(3)));
        elemento(w, QStringLiteral("IDSbCat"), QStringLiteral("0"));
        if (!senzaRighe) {
            w.writeStartElement(QStringLiteral("PweVCMisure"));
            for (const Riga& g : righe) {
                w.writeStartElement(QStringLiteral("RGItem"));
                w.writeAttribute(QStringLiteral("ID"), QString::number(++idRiga));
                elemento(w, QStringLiteral("IDVV"), g.idvv);
                elemento(w, QStringLiteral("Descrizione"), g.descrizione);
                elemento(w, QStringLiteral("PartiUguali"), g.celle[0]);
                elemento(w, QStringLiteral("Lunghezza"), g.celle[1]);
                elemento(w, QStringLiteral("Larghezza"), g.celle[2]);
                elemento(w, QStringLiteral("HPeso"), g.celle[3]);
                // A row's quantity is written with three decimals and a point, so its exact
                // thousandths show.
                elemento(w, QStringLiteral("Quantita"), scritto(g.quantita, 3, QLatin1Char('.')));
                elemento(w, QStringLiteral("Flags"), QString::number(g.flags));
                w.writeEndElement();
            }
            w.writeEndElement();
            // Only items with rows add to righeMisura; items without rows are counted in
            // vociSenzaRighe.
            r.righeMisura += quante;
        } else {
            ++r.vociSenzaRighe;
        }
        w.writeEndElement(); // VCItem
        ++r.vociComputo;
        // Recorded after the item is written, so "vedi voce" rows only ever point back to earlier
        // items.
        scritte.emplace_back(voce, quantitaScritta);
        u.scarica();
    }
    w.writeEndElement();
}

void scriviXpwe(Generatore& g, const std::vector<Capitolo>& piano, const std::vector<Stranezza>& stranezze,
                Uscita& u, RiepilogoListino& r) {
    // In Windows-1252 the file has no declaration at all.
    const OpzioniListino& o = g.opzioni();
    // Written in Windows-1252, the file says nothing of its encoding, as the files that come that way do.
    if (o.codifica == CodificaListino::Utf8)
        u.testo() += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The writer appends to Uscita's buffer, after the declaration when there is one.
    QXmlStreamWriter w(&u.testo());
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartElement(QStringLiteral("PweDocumento"));
    // Example: with the Windows-1252 encoding the buffer starts "\n<PweDocumento>"; dropping the
    // line break makes the root element the file's first character.
    if (u.testo().startsWith(QLatin1Char('\n')))
        u.testo().remove(0, 1); // the line break the indentation puts before the root, with nothing above it
    elemento(w, QStringLiteral("CopyRight"), QStringLiteral("Elenco prezzi di prova - uso libero"));
    elemento(w, QStringLiteral("TipoDocumento"), QStringLiteral("1"));
    elemento(w, QStringLiteral("TipoFormato"), QStringLiteral("XMLPwe"));
    elemento(w, QStringLiteral("Versione"), QStringLiteral("5.05"));
    elemento(w, QStringLiteral("SourceVersione"), QStringLiteral("1.0"));
    elemento(w, QStringLiteral("SourceNome"), QStringLiteral("lvx-cli genera-listino"));

    w.writeStartElement(QStringLiteral("PweDatiGenerali"));
    w.writeStartElement(QStringLiteral("PweDGProgetto"));
    w.writeStartElement(QStringLiteral("PweDGDatiGenerali"));
    elemento(w, QStringLiteral("PercPrezzi"), QStringLiteral("0"));
    elemento(w, QStringLiteral("Comune"), QStringLiteral("San Giorgio di Valle"));
    elemento(w, QStringLiteral("Provincia"), QStringLiteral("Perugia"));
    elemento(w, QStringLiteral("Oggetto"),
             QStringLiteral("Lavori di manutenzione straordinaria della scuola primaria"));
    elemento(w, QStringLiteral("Committente"), QStringLiteral("Comune di San Giorgio di Valle"));
    elemento(w, QStringLiteral("Impresa"), QString());
    elemento(w, QStringLiteral("ParteOpera"), QString());
    w.writeEndElement();
    w.writeEndElement();

    // The chapters: the list's chapters, types and families as super-chapters, chapters and sub-chapters.
    const auto capitoloItem = [&](const QString& nome, int id, const QString& codice,
                                  const QString& sintetica, const QString& estesa) {
        // Chapter-list codes get the prefix here, as heading codes do in the other formats.
        w.writeStartElement(nome);
        w.writeAttribute(QStringLiteral("ID"), QString::number(id));
        elemento(w, QStringLiteral("DesSintetica"), sintetica);
        elemento(w, QStringLiteral("DesEstesa"), estesa);
        elemento(w, QStringLiteral("Codice"), g.codice(codice));
        elemento(w, QStringLiteral("Percentuale"), QStringLiteral("0"));
        w.writeEndElement();
    };
    w.writeStartElement(QStringLiteral("PweDGCapitoliCategorie"));
    w.writeStartElement(QStringLiteral("PweDGSuperCapitoli"));
    for (const Capitolo& c : piano)
        capitoloItem(QStringLiteral("DGSuperCapitoliItem"), c.id, c.codice, testo(c.modello->descrizione),
                     QString());
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("PweDGCapitoli"));
    for (const Capitolo& c : piano)
        for (const Tipo& t : c.tipi)
            capitoloItem(QStringLiteral("DGCapitoliItem"), t.id, t.codice, testo(t.modello->descrizione),
                         QString());
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("PweDGSubCapitoli"));
    for (const Capitolo& c : piano)
        for (const Tipo& t : c.tipi)
            for (const Famiglia& f : t.famiglie) {
                // Texts come from the family's own text stream, the same ones its items show later
                // in PweElencoPrezzi.
                const TestiFamiglia testi = g.testiFamiglia(f);
                capitoloItem(QStringLiteral("DGSubCapitoliItem"), f.id, codiceFamiglia(t, f), testi.breve,
                             testi.estesa);
                // Sends the buffer per sub-chapter, since long descriptions can fill it before the
                // first item is written.
                u.scarica();
            }
    w.writeEndElement();
    const auto categoria = [&](const QString& nome, int id, const QString& codice, const QString& sintetica) {
        w.writeStartElement(nome);
        w.writeAttribute(QStringLiteral("ID"), QString::number(id));
        elemento(w, QStringLiteral("DesSintetica"), sintetica);
        elemento(w, QStringLiteral("DesEstesa"), QString());
        elemento(w, QStringLiteral("Codice"), codice);
        elemento(w, QStringLiteral("Percentuale"), QStringLiteral("0"));
        w.writeEndElement();
    };
    // Super-categories appear only with a large bill, which draws IDSpCat from 1 to 4.
    if (o.righeComputo > 0) {
        // A whole job's bill is measured by parts of the work.
        w.writeStartElement(QStringLiteral("PweDGSuperCategorie"));
        // The four entries get IDs and codes 1 to 4, in this order.
        const char* const parti[] = {"EDIFICIO A", "EDIFICIO B", "OPERE ESTERNE", "IMPIANTI"};
        for (int k = 0; k < 4; ++k)
            categoria(QStringLiteral("DGSuperCategorieItem"), k + 1, QString::number(k + 1), QString::fromUtf8(parti[k]));
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("PweDGCategorie"));
    categoria(QStringLiteral("DGCategorieItem"), 1, QStringLiteral("LM"), QStringLiteral("Lavori a misura"));
    if (o.righeComputo > 0) {
        categoria(QStringLiteral("DGCategorieItem"), 2, QStringLiteral("OS"), QStringLiteral("Opere strutturali"));
        categoria(QStringLiteral("DGCategorieItem"), 3, QStringLiteral("FI"), QStringLiteral("Finiture"));
    }
    w.writeEndElement();
    w.writeEndElement(); // PweDGCapitoliCategorie

    // An extra, unknown section, written only with quirks on; the summary counts it in
    // sconosciuti.
    if (o.stranezze) {
        // A section newer writers add and readers of the price list do not need.
        w.writeStartElement(QStringLiteral("PweDGWBS"));
        w.writeStartElement(QStringLiteral("DGWBSItem"));
        w.writeAttribute(QStringLiteral("ID"), QStringLiteral("1"));
        elemento(w, QStringLiteral("Codice"), QStringLiteral("WBS.01"));
        elemento(w, QStringLiteral("DesSintetica"), QStringLiteral("Opere strutturali"));
        w.writeEndElement();
        w.writeEndElement();
        ++r.sconosciuti;
    }

    w.writeStartElement(QStringLiteral("PweDGModuli"));
    w.writeStartElement(QStringLiteral("PweDGAnalisi"));
    elemento(w, QStringLiteral("SpeseGenerali"), QStringLiteral("15"));
    elemento(w, QStringLiteral("UtiliImpresa"), QStringLiteral("10"));
    elemento(w, QStringLiteral("OneriAccessoriSc"), QStringLiteral("0"));
    elemento(w, QStringLiteral("ConfQuantita"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("PweDGConfigurazione"));
    w.writeStartElement(QStringLiteral("PweDGConfigNumeri"));
    elemento(w, QStringLiteral("Divisa"), QStringLiteral("euro"));
    for (const char* campo : {"PartiUguali", "Lunghezza", "Larghezza", "HPeso"})
        elemento(w, QString::fromLatin1(campo), QStringLiteral("9.2|0"));
    // Number formats are written as fixed strings; the large bill writes item quantities with two
    // decimals and rows with three.
    elemento(w, QStringLiteral("Quantita"), QStringLiteral("10.2|1"));
    elemento(w, QStringLiteral("Prezzi"), QStringLiteral("10.2|1"));
    elemento(w, QStringLiteral("PrezziTotale"), QStringLiteral("14.2|1"));
    elemento(w, QStringLiteral("IncidenzaPercentuale"), QStringLiteral("7.3|0"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement(); // PweDatiGenerali

    w.writeStartElement(QStringLiteral("PweMisurazioni"));
    const auto computo = [&] {
        if (o.righeComputo > 0)
            scriviComputoGrande(w, o, r, u);
        else
            scriviComputo(w, o, r);
    };
    // computoPrima puts the bill ahead of the price list. Either way the bill's IDEP values refer
    // to EPItem IDs.
    if (o.computoPrima)
        computo();
    w.writeStartElement(QStringLiteral("PweElencoPrezzi"));
    int id = 0;
    // Only items are written here; chapters, types and families went into the chapter lists above.
    percorri(
        g, piano, stranezze, [](const Capitolo&) {}, [](const Capitolo&, const Tipo&) {},
        [](const Capitolo&, const Tipo&, const Famiglia&, const TestiFamiglia&) {},
        [&](const Capitolo& c, const Tipo& t, const Famiglia& f, const TestiFamiglia& testi, const Voce& v) {
            // A Virgola item writes both its prices with a comma, while the rest of the file uses
            // a point.
            const QChar decimale = v.stranezza == Stranezza::Virgola ? QLatin1Char(',') : QLatin1Char('.');
            w.writeStartElement(QStringLiteral("EPItem"));
            // IDs run from 1 to o.voci in file order, the numbering both bills use in IDEP.
            w.writeAttribute(QStringLiteral("ID"), QString::number(++id));
            elemento(w, QStringLiteral("TipoEP"), QStringLiteral("0"));
            elemento(w, QStringLiteral("Tariffa"), v.codice);
            elemento(w, QStringLiteral("Articolo"), QString());
            elemento(w, QStringLiteral("DesRidotta"), v.breve);
            elemento(w, QStringLiteral("DesEstesa"), v.estesa);
            elemento(w, QStringLiteral("DesBreve"), testi.breve + QStringLiteral(", ") + v.breve);
            elemento(w, QStringLiteral("UnMisura"), v.um);
            elemento(w, QStringLiteral("Prezzo1"), prezzoScritto(v, decimale));
            elemento(w, QStringLiteral("Prezzo2"), conSeparatore(numero(v.prezzo2), decimale));
            for (const char* campo : {"Prezzo3", "Prezzo4", "Prezzo5"})
                elemento(w, QString::fromLatin1(campo), QStringLiteral("0"));
            // These tie the item to its super-chapter, chapter and sub-chapter entries through the
            // ids pianifica assigned.
            elemento(w, QStringLiteral("IDSpCap"), QString::number(c.id));
            elemento(w, QStringLiteral("IDCap"), QString::number(t.id));
            elemento(w, QStringLiteral("IDSbCap"), QString::number(f.id));
            // The safety section's items carry the safety flag.
            elemento(w, QStringLiteral("Flags"),
                     c.modello->codice == 'S' ? QStringLiteral("134217728") : QStringLiteral("0"));
            elemento(w, QStringLiteral("Data"), dataListino);
            elemento(w, QStringLiteral("IncSIC"), numero(v.sicurezza));
            elemento(w, QStringLiteral("IncMDO"), numero(v.manodopera));
            // Materials take the remainder, so labour, materials and equipment add up to 100.
            // Example: 35.50 and 10.00 give 54.50. Safety is a separate share.
            elemento(w, QStringLiteral("IncMAT"), numero(100.0 - v.manodopera - v.attrezzature));
            elemento(w, QStringLiteral("IncATTR"), numero(v.attrezzature));
            w.writeEndElement();
            u.scarica();
        });
    w.writeEndElement(); // PweElencoPrezzi
    // Runs the bill after the price list when computoPrima is off; exactly one of the two calls
    // runs.
    if (!o.computoPrima)
        computo();
    w.writeEndDocument();
}

// --- CSV ------------------------------------------------------------------------------------------------

// Notes some items carry: quotes and separators inside a field.
const char* const noteCsv[] = {
    "Vedi \"Avvertenze generali\" del capitolo; prezzo valido fino al 31/12/2025",
    "Voce \"a corpo\", comprensiva di oneri accessori",
    "Prezzo desunto da analisi; sostituisce la voce \"ex 2024\"",
};

void scriviCsv(Generatore& g, const std::vector<Capitolo>& piano, const std::vector<Stranezza>& stranezze,
               Uscita& u, RiepilogoListino& r) {
    const OpzioniListino& o = g.opzioni();
    // generaListino accepts only ';' or ',' as the separator for CSV.
    const QChar sep = o.separatore;
    // A ';' file uses a decimal comma and a ',' file a decimal point, so figures never contain the
    // separator.
    const QChar decimale = sep == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char('.');
    QString& t = u.testo();
    // Writes one field, quoting it when it holds the separator, a quote or a line break, and
    // doubling any quote inside. Example: Voce "a corpo" becomes "Voce ""a corpo""". Long
    // descriptions hold '\n', so they are always quoted.
    const auto campo = [&](const QString& valore, bool ultimo = false) {
        const bool virgolette = valore.contains(sep) || valore.contains(QLatin1Char('"')) ||
                                valore.contains(QLatin1Char('\n')) || valore.contains(QLatin1Char('\r'));
        if (virgolette) {
            t += QLatin1Char('"');
            for (QChar c : valore) {
                if (c == QLatin1Char('"'))
                    t += QLatin1Char('"');
                t += c;
            }
            t += QLatin1Char('"');
        } else {
            t += valore;
        }
        // Every row ends with CRLF; all other fields are followed by the separator.
        t += ultimo ? QStringLiteral("\r\n") : QString(sep);
    };
    QStringList intestazione = {QStringLiteral("CODICE_TOTALE"),
                                QStringLiteral("DESCRIZIONE_CAPITOLO"),
                                QStringLiteral("DESCRIZIONE_VOCE"),
                                QStringLiteral("DESCRIZIONE_ESTESA"),
                                QStringLiteral("UM"),
                                QStringLiteral("PREZZO_LORDO"),
                                QStringLiteral("% MANODOPERA"),
                                QStringLiteral("SICUREZZA"),
                                QStringLiteral("NOTE")};
    // The unknown column sits among the known ones, where a mapping by position would go wrong.
    if (o.stranezze) {
        // Placed after UM, at index 5, between known columns.
        intestazione.insert(5, QStringLiteral("CODICE_CAM"));
        ++r.sconosciuti;
    }
    const auto riga = [&](const QStringList& valori) {
        for (qsizetype k = 0; k < valori.size(); ++k)
            campo(valori[k], k + 1 == valori.size());
    };
    // A row in header order, given the nine known columns.
    const auto rigaListino = [&](QStringList valori) {
        if (o.stranezze)
            valori.insert(5, valori[4].isEmpty() ? QString() : QStringLiteral("NO"));
        riga(valori);
    };
    // The header is written with riga, not rigaListino, because the extra column has already been
    // added to it.
    riga(intestazione);
    int indice = 0;
    percorri(
        g, piano, stranezze,
        [&](const Capitolo& c) {
            const QString d = testo(c.modello->descrizione);
            rigaListino(
                {g.codice(c.codice), d, d, QString(), QString(), QString(), QString(), QString(), QString()});
        },
        [&](const Capitolo& c, const Tipo& tipo) {
            rigaListino({g.codice(tipo.codice), testo(c.modello->descrizione),
                         testo(tipo.modello->descrizione), QString(), QString(), QString(), QString(),
                         QString(), QString()});
        },
        [&](const Capitolo& c, const Tipo& tipo, const Famiglia& f, const TestiFamiglia& testi) {
            rigaListino({g.codice(codiceFamiglia(tipo, f)), testo(c.modello->descrizione), testi.breve,
                         testi.estesa, QString(), QString(), QString(), QString(), QString()});
        },
        [&](const Capitolo& c, const Tipo&, const Famiglia&, const TestiFamiglia&, const Voce& v) {
            const int n = indice++;
            // Every eighth item from the fourth on gets a note, rotating over the three: items 3,
            // 11, 19 and 27 get notes 0, 1, 2 and 0.
            const QString nota = n % 8 == 3 ? QString::fromUtf8(noteCsv[(n / 8) % 3]) : QString();
            rigaListino({v.codice, testo(c.modello->descrizione), v.breve, v.estesa, v.um,
                         prezzoScritto(v, decimale), conSeparatore(numero(v.manodopera), decimale),
                         conSeparatore(numero(v.sicurezza), decimale), nota});
            // Sends the buffer after each item row, so each send ends on a whole row.
            u.scarica();
        });
}

} // namespace

// Every option is checked before anything is opened, so a refusal leaves no file behind. A write
// failure later is reported by Uscita, and then nothing is left at the path either.
Risultato<RiepilogoListino> generaListino(const QString& percorso, const OpzioniListino& opzioni) {
    if (opzioni.voci < 50 || opzioni.voci > 100000)
        return Errore{
            Errore::ErroreGenerico,
            QStringLiteral("Il numero di voci deve essere tra 50 e 100000 (non %1).").arg(opzioni.voci)};
    // A bill with rows is accepted only in XPWE; 0 means the small five-item bill in XPWE and no
    // bill in the other formats.
    if (opzioni.righeComputo < 0 || opzioni.righeComputo > 200000 ||
        (opzioni.righeComputo > 0 && opzioni.formato != FormatoListino::Xpwe))
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Le righe di computo vanno da 1 a 200000, soltanto in un file XPWE (non %1).")
                          .arg(opzioni.righeComputo)};
    if (opzioni.formato == FormatoListino::Six && opzioni.codifica != CodificaListino::Utf8)
        return Errore{Errore::ErroreGenerico, QStringLiteral("Un listino SIX si scrive solo in UTF-8.")};
    if (opzioni.formato == FormatoListino::Csv && opzioni.separatore != QLatin1Char(';') &&
        opzioni.separatore != QLatin1Char(','))
        return Errore{Errore::ErroreGenerico, QStringLiteral("Il separatore del CSV è ';' o ','.")};
    // The prefix goes into every code, so it must be representable in Windows-1252 when the file
    // is written in that encoding.
    if (opzioni.codifica == CodificaListino::Windows1252 && !windows1252::rappresentabile(opzioni.prefisso))
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il prefisso \"%1\" ha caratteri che Windows-1252 non contiene.")
                          .arg(opzioni.prefisso)};
    // Checked before opening, because committing the QSaveFile would otherwise replace an existing
    // file.
    if (QFileInfo::exists(percorso))
        return Errore{Errore::ErroreGenerico, QStringLiteral("Il file %1 esiste già.").arg(percorso)};

    RiepilogoListino r;
    // The plan and the quirks are fixed before writing because XPWE lists every chapter before the
    // first item, and each family's quirk indexes depend on the file-order positions the plan
    // sets.
    const std::vector<Capitolo> piano = pianifica(opzioni, r);
    const std::vector<Stranezza> stranezze = distribuisciStranezze(opzioni);
    Generatore g(opzioni, r);
    Uscita u(percorso, opzioni.codifica);
    // Nothing is written if the temporary file cannot be opened.
    if (auto aperto = u.apri(); !aperto)
        return aperto.errore();
    switch (opzioni.formato) {
    case FormatoListino::Six:
        scriviSix(g, piano, stranezze, u);
        break;
    case FormatoListino::Xpwe:
        scriviXpwe(g, piano, stranezze, u, r);
        break;
    case FormatoListino::Csv:
        scriviCsv(g, piano, stranezze, u, r);
        break;
    }
    // Flushes and commits. Only then does the file exist at the path, and r.byte holds its size in
    // bytes.
    const auto scritti = u.chiudi();
    if (!scritti)
        return scritti.errore();
    r.byte = *scritti;
    return r;
}

} // namespace lvx::generatori
