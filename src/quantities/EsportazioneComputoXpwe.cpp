// The job's bill of quantities written as an XPWE file.
#include "quantities/EsportazioneComputoXpwe.h"
#include "quantities/LettoreComputoXpwe.h"

#include "archive/Archivio.h"
#include "archive/FileNuovo.h"
#include "archive/TestoGriglia.h"
#include "archive/VerificaVersione.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "quantities/StampeLavoro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace lvx {

namespace {

using namespace Qt::StringLiterals;
using sqlElenco::q;

// The job's section "2" holds the safety costs, which the file flags.
const QString sezioneSicurezza = u"2"_s;

// ---- The job as the file needs it --------------------------------------------------------------------------

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A code as the archive compares it (COLLATE NOCASE): the key of the maps below.
QString chiaveCodice(const QString& codice) { return codice.trimmed().toUpper(); }

// A chapter or category of the file: an ID, a code, a title.
struct Capitolo {
    qint64 id = 0;
    QString codice;
    QString descrizione;
};

// The coding k's title and its codes in list order (IDs from 1), by key.
struct CodificaLavoro {
    QString titolo;
    QList<Capitolo> codici;
    QHash<QString, qint64> idPerCodice;
    bool presente = false; // a title, a code in its list, or a line's code
};

struct LavoroDaEsportare {
    QString descrizione;
    QStringList etichette; // Comune, Provincia, Committente, Impresa as the notes give them ("" none)
    bool altreNote = false;
    std::array<CodificaLavoro, 10> codifiche;
    QList<Capitolo> blocchi, sezioni, gruppi;
    QHash<QString, qint64> idSezione, idGruppo; // by key
    QList<Record> epu;                           // in the list's order
};

const QStringList& etichetteNote() {
    static const QStringList etichette = {u"Comune"_s, u"Provincia"_s, u"Committente"_s, u"Impresa"_s};
    return etichette;
}

// The notes' lines "Comune: X", "Provincia: Y", "Committente: Z" and "Impresa: W", as the import writes
// them (the first of each label); whether they hold anything else.
void leggiNote(const QString& note, LavoroDaEsportare& l) {
    for (QString riga : note.split(u'\n')) {
        riga = riga.trimmed();
        if (riga.isEmpty())
            continue;
        bool letta = false;
        for (qsizetype k = 0; k < etichetteNote().size() && !letta; ++k) {
            const QString prefisso = etichetteNote()[k] + u':';
            if (riga.startsWith(prefisso) && l.etichette[k].isEmpty()) {
                l.etichette[k] = riga.mid(prefisso.size()).trimmed();
                letta = !l.etichette[k].isEmpty();
            }
        }
        l.altreNote = l.altreNote || !letta;
    }
}

Esito leggiDatiGenerali(Archivio& db, LavoroDaEsportare& l) {
    const auto primo = db.primoRecord(tabelle::DatiGenerali);
    if (!primo)
        return primo.errore();
    l.etichette = QStringList(etichetteNote().size());
    if (!*primo)
        return {};
    const Record& r = **primo;
    l.descrizione = testo(r.valore(campi::datiGenerali::Descrizione));
    leggiNote(testo(r.valore(campi::datiGenerali::Note)), l);
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        CodificaLavoro& c = l.codifiche[static_cast<size_t>(k - 1)];
        c.titolo = testo(r.valore(t->indiceCampo(campi::datiGenerali::titoloCodifica(k)))).trimmed();
        const TabellaTesto lista = LeggiGriglia(testo(r.valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(k)))));
        for (int riga = 1; riga <= lista.righe(); ++riga) {
            const QString codice = lista.cella(1, riga).trimmed();
            if (codice.isEmpty() || c.idPerCodice.contains(chiaveCodice(codice)))
                continue;
            const qint64 id = c.codici.size() + 1;
            c.codici.append({id, codice, lista.cella(2, riga)});
            c.idPerCodice.insert(chiaveCodice(codice), id);
        }
        c.presente = !c.titolo.isEmpty() || !c.codici.isEmpty();
    }
    return {};
}

// The sections (or groups) the price list's items use, in code order, IDs from 1, titled from the job's
// table of them.
Esito capitoliUsati(Archivio& db, const TabellaSchema& tabella, const CampoSchema& codice,
                    const CampoSchema& descrizione, const CampoSchema& campoEpu, const QList<Record>& epu,
                    QList<Capitolo>& capitoli, QHash<QString, qint64>& idPerCodice) {
    const auto righe = db.leggiTabella(tabella);
    if (!righe)
        return righe.errore();
    QHash<QString, Capitolo> noti;
    for (const Record& r : *righe)
        noti.insert(chiaveCodice(testo(r.valore(codice))), {0, testo(r.valore(codice)), testo(r.valore(descrizione))});
    std::map<QString, Capitolo> usati;
    for (const Record& v : epu) {
        const QString c = testo(v.valore(campoEpu));
        if (!c.trimmed().isEmpty() && !usati.contains(chiaveCodice(c)))
            usati.emplace(chiaveCodice(c), noti.value(chiaveCodice(c), Capitolo{0, c, {}}));
    }
    for (auto& [chiave, capitolo] : usati) {
        capitolo.id = capitoli.size() + 1;
        capitoli.append(capitolo);
        idPerCodice.insert(chiave, capitolo.id);
    }
    return {};
}

// The blocks, with any block a line uses that "Blocchi" lacks (untitled), so no line loses its block.
Esito leggiBlocchi(Archivio& db, LavoroDaEsportare& l) {
    const auto blocchi = db.leggiTabella(tabelle::Blocchi);
    if (!blocchi)
        return blocchi.errore();
    std::map<int, QString> perNumero;
    for (const Record& b : *blocchi)
        perNumero.emplace(b.valore(campi::blocchi::Blocco).toInt(), testo(b.valore(campi::blocchi::Descrizione)));
    auto usati = db.interroga(
        QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(q(campi::computo::Blocco), q(tabelle::Computo)));
    if (!usati)
        return usati.errore();
    while (usati->next())
        perNumero.emplace(usati->value(0).toInt(), QString());
    for (const auto& [numero, descrizione] : perNumero)
        l.blocchi.append({numero, QString::number(numero), descrizione});
    return {};
}

Risultato<LavoroDaEsportare> leggiLavoro(Archivio& db) {
    LavoroDaEsportare l;
    if (auto d = leggiDatiGenerali(db, l); !d)
        return d.errore();
    // The job's price list in its own order: by ID, then by key, as the price-list window lists it.
    auto epu = db.leggiDove(tabelle::Epu, {}, {}, {campi::epu::ID});
    if (!epu)
        return epu.errore();
    l.epu = std::move(*epu);
    if (auto s = capitoliUsati(db, tabelle::SezioniLavoro, campi::sezioniLavoro::Sezione,
                               campi::sezioniLavoro::Descrizione, campi::epu::Sezione, l.epu, l.sezioni, l.idSezione);
        !s)
        return s.errore();
    if (auto g = capitoliUsati(db, tabelle::GruppiLavoro, campi::gruppiLavoro::Gruppo, campi::gruppiLavoro::Descrizione,
                               campi::epu::Gruppo, l.epu, l.gruppi, l.idGruppo);
        !g)
        return g.errore();
    if (auto b = leggiBlocchi(db, l); !b)
        return b.errore();
    return l;
}

// The lines in the file's order: by block; by the item's place in the job's price list (the order of the
// EPItem; items the list lacks after, by section and code); by the codes of codings 1 and 2; by line
// number. The lines of one VCItem are thus next to each other.
QString interrogazioneRighe() {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    // The code fields by their names in the registry.
    const auto codice = [](int k) { return q(tabelle::Computo.definizione()->campi[cc::campoCodice(k)].nome); };
    QStringList codici;
    for (int k = 1; k <= cc::numeroCodici; ++k)
        codici << u"c."_s + codice(k);
    return QStringLiteral("SELECT c.%1, c.%2, c.%3, c.%4, c.%5, c.%6, %7 FROM %8 c LEFT JOIN %9 e "
                          "ON e.%10 = c.%2 AND e.%11 = c.%3 "
                          "ORDER BY c.%1, e.rowid IS NULL, e.%12, e.%10, e.%11, c.%2, c.%3, "
                          "upper(trim(c.%13)), upper(trim(c.%14)), c.%15")
        .arg(q(cc::Blocco), q(cc::Sezione), q(cc::Voce), q(cc::Descrizione), q(cc::Espressione), q(cc::Quant),
             codici.join(u", "), q(tabelle::Computo), q(tabelle::Epu))
        .arg(q(ce::Sezione), q(ce::Voce), q(ce::ID), codice(1), codice(2), q(cc::Progr));
}

// Columns of interrogazioneRighe.
namespace colonna {
enum : int { Blocco, Sezione, Voce, Descrizione, Espressione, Quant, PrimoCodice };
} // namespace colonna

struct RigaComputo {
    QString descrizione, espressione;
    double quantita = 0;
};

// ---- Writing -----------------------------------------------------------------------------------------------

// A text as an element can hold it: the control characters XML 1.0 refuses (all but TAB, LF and CR) would
// make a reader refuse the whole file, so each becomes a blank, as grid texts do with theirs.
QString perXml(QString t) {
    for (QChar& c : t)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE ||
            c.unicode() == 0xFFFF)
            c = u' ';
    return t;
}

class ScritturaXpwe {
public:
    ScritturaXpwe(QIODevice& file, const LavoroDaEsportare& l, ResocontoEsportazioneXpwe& r)
        : w_(&file), l_(l), r_(r) {
        w_.setAutoFormatting(true);
        w_.setAutoFormattingIndent(2);
    }

    void inizio(const QString& nomeFile) {
        w_.writeStartDocument();
        w_.writeStartElement(u"PweDocumento"_s);
        campo(u"CopyRight"_s, {});
        campo(u"TipoDocumento"_s, u"1"_s);
        campo(u"TipoFormato"_s, u"XMLPwe"_s);
        campo(u"Versione"_s, u"5.05"_s);
        campo(u"SourceVersione"_s, {});
        campo(u"SourceNome"_s, {});
        campo(u"FileNameDocumento"_s, nomeFile);
    }

    void datiGenerali() {
        w_.writeStartElement(u"PweDatiGenerali"_s);
        w_.writeStartElement(u"PweDGProgetto"_s);
        w_.writeStartElement(u"PweDGDatiGenerali"_s);
        campo(u"PercPrezzi"_s, {});
        campo(u"Comune"_s, l_.etichette.value(0));
        campo(u"Provincia"_s, l_.etichette.value(1));
        campo(u"Oggetto"_s, l_.descrizione);
        campo(u"Committente"_s, l_.etichette.value(2));
        campo(u"Impresa"_s, l_.etichette.value(3));
        campo(u"ParteOpera"_s, {});
        w_.writeEndElement();
        w_.writeEndElement();

        w_.writeStartElement(u"PweDGCapitoliCategorie"_s);
        capitoli(u"PweDGSuperCapitoli"_s, u"DGSuperCapitoliItem"_s, l_.sezioni);
        capitoli(u"PweDGCapitoli"_s, u"DGCapitoliItem"_s, l_.gruppi);
        capitoli(u"PweDGSubCapitoli"_s, u"DGSubCapitoliItem"_s, {});
        capitoli(u"PweDGSuperCategorie"_s, u"DGSuperCategorieItem"_s, l_.blocchi);
        capitoli(u"PweDGCategorie"_s, u"DGCategorieItem"_s, l_.codifiche[0].codici);
        capitoli(u"PweDGSubCategorie"_s, u"DGSubCategorieItem"_s, l_.codifiche[1].codici);
        w_.writeEndElement();

        // Quantities, prices and dimensions to thousandths, amounts to cents, as the job rounds them.
        w_.writeStartElement(u"PweDGConfigurazione"_s);
        w_.writeStartElement(u"PweDGConfigNumeri"_s);
        campo(u"Divisa"_s, u"euro"_s);
        for (const QString& nome : {u"PartiUguali"_s, u"Lunghezza"_s, u"Larghezza"_s, u"HPeso"_s, u"Quantita"_s,
                                    u"Prezzi"_s})
            campo(nome, u"10.3|0"_s);
        campo(u"PrezziTotale"_s, u"10.2|0"_s);
        w_.writeEndElement();
        w_.writeEndElement();
        w_.writeEndElement(); // PweDatiGenerali
    }

    // The job's price list; the EPItem ID of each item by key.
    void elencoPrezzi() {
        namespace ce = campi::epu;
        w_.writeStartElement(u"PweMisurazioni"_s);
        w_.writeStartElement(u"PweElencoPrezzi"_s);
        for (const Record& v : l_.epu) {
            const qint64 id = ++r_.voci;
            const QString sezione = testo(v.valore(ce::Sezione));
            idVoce_.insert(chiaveVoce(sezione, testo(v.valore(ce::Voce))), id);
            const QVariant prezzo = v.valore(ce::Prezzo);
            const QVariant manodopera = v.valore(ce::Manodopera);
            const QVariant sicurezza = v.valore(ce::Sic); // a Single, read back as typed
            w_.writeStartElement(u"EPItem"_s);
            w_.writeAttribute(u"ID"_s, QString::number(id));
            campo(u"TipoEP"_s, u"0"_s);
            campo(u"Tariffa"_s, testo(v.valore(ce::Voce)));
            campo(u"Articolo"_s, {});
            campo(u"DesRidotta"_s, testo(v.valore(ce::DescRidotta)));
            campo(u"DesEstesa"_s, testo(v.valore(ce::DescEstesa)));
            campo(u"DesBreve"_s, testo(v.valore(ce::Descrizione)));
            campo(u"UnMisura"_s, testo(v.valore(ce::UM)));
            campo(u"Prezzo1"_s, prezzo.isNull() ? QString() : numeroXpwe(prezzo.toDouble()));
            for (const QString& nome : {u"Prezzo2"_s, u"Prezzo3"_s, u"Prezzo4"_s, u"Prezzo5"_s})
                campo(nome, {});
            campo(u"IDSpCap"_s, QString::number(l_.idSezione.value(chiaveCodice(sezione))));
            campo(u"IDCap"_s, QString::number(l_.idGruppo.value(chiaveCodice(testo(v.valore(ce::Gruppo))))));
            campo(u"IDSbCap"_s, u"0"_s);
            campo(u"Flags"_s, QString::number(chiaveCodice(sezione) == sezioneSicurezza ? flagSicurezzaXpwe : 0));
            campo(u"Data"_s, {});
            campo(u"IncSIC"_s, sicurezza.isNull() ? QString() : numeroXpwe(sicurezza.toDouble()));
            // The labour amount as a percent of the price, to 15 digits: the price times it, rounded to
            // the thousandth as the import rounds it, is the amount again.
            const double p = prezzo.toDouble();
            campo(u"IncMDO"_s, manodopera.isNull() || p == 0 ? QString() : numeroXpwe(manodopera.toDouble() / p * 100));
            campo(u"IncMAT"_s, {});
            campo(u"IncATTR"_s, {});
            w_.writeEndElement();
        }
        w_.writeEndElement();
    }

    // The bill, from the ordered lines; false when avanzamento stops it.
    bool computo(QSqlQuery& righe, qint64 totale, const AvanzamentoEsportazioneXpwe& avanzamento) {
        w_.writeStartElement(u"PweVociComputo"_s);
        QString gruppo; // the VCItem being gathered: block, item and codes 1 and 2
        std::vector<RigaComputo> misure;
        int blocco = 0;
        QString sezione, voce, codice1, codice2;
        const auto chiudi = [&] {
            voceComputo(blocco, sezione, voce, codice1, codice2, misure);
            misure.clear();
            return !avanzamento || avanzamento(r_.righe, totale);
        };
        while (righe.next()) {
            const auto v = [&](int c) { return righe.value(c); };
            const QString c1 = chiaveCodice(testo(v(colonna::PrimoCodice)));
            const QString c2 = chiaveCodice(testo(v(colonna::PrimoCodice + 1)));
            for (int k = 3; k <= campi::computo::numeroCodici; ++k)
                if (!testo(v(colonna::PrimoCodice + k - 1)).trimmed().isEmpty())
                    codiciRighe_[static_cast<size_t>(k - 1)] = true;
            const QString chiave = QStringList{v(colonna::Blocco).toString(),
                                               chiaveVoce(testo(v(colonna::Sezione)), testo(v(colonna::Voce))), c1, c2}
                                       .join(QChar(0x1f));
            if (chiave != gruppo && !misure.empty() && !chiudi())
                return false;
            if (misure.empty()) {
                gruppo = chiave;
                blocco = v(colonna::Blocco).toInt();
                sezione = testo(v(colonna::Sezione));
                voce = testo(v(colonna::Voce));
                codice1 = c1;
                codice2 = c2;
            }
            misure.push_back({testo(v(colonna::Descrizione)), testo(v(colonna::Espressione)), v(colonna::Quant).toDouble()});
        }
        if (!misure.empty() && !chiudi())
            return false;
        w_.writeEndElement(); // PweVociComputo
        w_.writeEndElement(); // PweMisurazioni
        w_.writeEndDocument();
        return true;
    }

    bool errore() const { return w_.hasError(); }

    // What the lines showed that the file cannot carry.
    const std::array<bool, 10>& codiciRighe() const { return codiciRighe_; }
    const std::set<QString>& vociMancanti() const { return vociMancanti_; }
    const std::array<std::set<QString>, 2>& codiciFuoriElenco() const { return codiciFuoriElenco_; }

private:
    void campo(const QString& nome, const QString& valore) { w_.writeTextElement(nome, perXml(valore)); }

    void capitoli(const QString& contenitore, const QString& elemento, const QList<Capitolo>& voci) {
        w_.writeStartElement(contenitore);
        for (const Capitolo& c : voci) {
            w_.writeStartElement(elemento);
            w_.writeAttribute(u"ID"_s, QString::number(c.id));
            campo(u"DesSintetica"_s, c.descrizione);
            campo(u"DesEstesa"_s, {});
            campo(u"Codice"_s, c.codice);
            campo(u"Percentuale"_s, {});
            w_.writeEndElement();
        }
        w_.writeEndElement();
    }

    // The category ID of a code of coding 1 or 2 (0 for none, or for a code outside the list, listed).
    qint64 categoria(size_t codifica, const QString& codice) {
        if (codice.isEmpty())
            return 0;
        const qint64 id = l_.codifiche[codifica].idPerCodice.value(codice);
        if (id == 0)
            codiciFuoriElenco_[codifica].insert(codice);
        return id;
    }

    void voceComputo(int blocco, const QString& sezione, const QString& voce, const QString& codice1,
                     const QString& codice2, const std::vector<RigaComputo>& misure) {
        const qint64 idep = idVoce_.value(chiaveVoce(sezione, voce), -1);
        if (idep < 0)
            vociMancanti_.insert(QStringLiteral("%1 (sezione %2)").arg(voce, sezione));
        // The total of quantities of at most four decimals (as lines store them), added exactly.
        SommaEsatta totale(u"0.0000");
        for (const RigaComputo& m : misure)
            totale += m.quantita;
        w_.writeStartElement(u"VCItem"_s);
        w_.writeAttribute(u"ID"_s, QString::number(++r_.vociComputo));
        campo(u"IDEP"_s, QString::number(idep));
        campo(u"Quantita"_s, numeroXpwe(totale.valore()));
        campo(u"DataMis"_s, {});
        campo(u"Flags"_s, u"0"_s);
        campo(u"IDSpCat"_s, QString::number(blocco));
        campo(u"IDCat"_s, QString::number(categoria(0, codice1)));
        campo(u"IDSbCat"_s, QString::number(categoria(1, codice2)));
        w_.writeStartElement(u"PweVCMisure"_s);
        for (const RigaComputo& m : misure) {
            const CelleXpwe c = celleDaLinea(m.descrizione, m.espressione, m.quantita);
            w_.writeStartElement(u"RGItem"_s);
            w_.writeAttribute(u"ID"_s, QString::number(++r_.righe));
            campo(u"IDVV"_s, u"-2"_s);
            campo(u"Descrizione"_s, c.descrizione);
            campo(u"PartiUguali"_s, c.dimensioni[0]);
            campo(u"Lunghezza"_s, c.dimensioni[1]);
            campo(u"Larghezza"_s, c.dimensioni[2]);
            campo(u"HPeso"_s, c.dimensioni[3]);
            campo(u"Quantita"_s, c.quantita);
            campo(u"Flags"_s, QString::number(c.flags));
            w_.writeEndElement();
        }
        w_.writeEndElement(); // PweVCMisure
        w_.writeEndElement(); // VCItem
    }

    QXmlStreamWriter w_;
    const LavoroDaEsportare& l_;
    ResocontoEsportazioneXpwe& r_;
    QHash<QString, qint64> idVoce_; // EPItem ID by item key
    std::array<bool, 10> codiciRighe_{};
    std::set<QString> vociMancanti_;
    std::array<std::set<QString>, 2> codiciFuoriElenco_;
};

QString elencoTesti(const std::set<QString>& testi) {
    QStringList l;
    for (const QString& t : testi)
        l << t;
    return l.join(u", ");
}

Errore interrotta() {
    return Errore{Errore::Annullato, QStringLiteral("Esportazione interrotta: il file non è stato scritto.")};
}

// The sentences of what the file does not carry, in a fixed order.
QStringList nonRiportato(const LavoroDaEsportare& l, const ScritturaXpwe& s) {
    QStringList frasi;
    if (l.altreNote)
        frasi << u"Note dei dati generali, salvo le righe \"Comune:\", \"Provincia:\", \"Committente:\" e "
                 u"\"Impresa:\": il file non ha dove scriverle."_s;
    QStringList titoli;
    for (size_t k = 0; k < 2; ++k)
        if (!l.codifiche[k].titolo.isEmpty())
            titoli << QStringLiteral("%1 \"%2\"").arg(k + 1).arg(l.codifiche[k].titolo);
    if (!titoli.isEmpty())
        frasi << QStringLiteral("Titoli delle codifiche (%1): il file ha categorie e sottocategorie senza titolo.")
                     .arg(titoli.join(u", "));
    QStringList altre;
    for (size_t k = 2; k < l.codifiche.size(); ++k)
        if (l.codifiche[k].presente || s.codiciRighe()[k])
            altre << (l.codifiche[k].titolo.isEmpty()
                          ? QString::number(k + 1)
                          : QStringLiteral("%1 \"%2\"").arg(k + 1).arg(l.codifiche[k].titolo));
    if (!altre.isEmpty())
        frasi << QStringLiteral("Codifiche %1, con i codici delle righe: il file porta soltanto le codifiche 1 e 2, "
                                "come categorie e sottocategorie.")
                     .arg(altre.join(u", "));
    const char* const livelli[] = {"senza categoria", "senza sottocategoria"};
    for (size_t k = 0; k < 2; ++k)
        if (!s.codiciFuoriElenco()[k].empty())
            frasi << QStringLiteral("Codici della codifica %1 che non sono nel suo elenco (%2): le righe che li hanno "
                                    "restano %3.")
                         .arg(k + 1)
                         .arg(elencoTesti(s.codiciFuoriElenco()[k]), QString::fromLatin1(livelli[k]));
    if (!s.vociMancanti().empty())
        frasi << QStringLiteral("Voci del computo che mancano dall'elenco prezzi del lavoro (%1): nel file non "
                                "rimandano a nessuna voce dell'elenco (IDEP -1).")
                     .arg(elencoTesti(s.vociMancanti()));
    return frasi;
}

} // namespace

Risultato<ResocontoEsportazioneXpwe> esportaComputoXpwe(const QString& lavoro, const QString& destinazione,
                                                        const AvanzamentoEsportazioneXpwe& avanzamento) {
    const auto nonScritto = [&](const QString& perche) {
        return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile scrivere il file '%1': %2")
                                               .arg(QDir::toNativeSeparators(destinazione), perche)};
    };
    const QFileInfo infoDestinazione(destinazione);
    if (infoDestinazione.exists() && infoDestinazione.canonicalFilePath() == QFileInfo(lavoro).canonicalFilePath())
        return Errore{Errore::AccessoNegato,
                      QStringLiteral("Il file XPWE non può sostituire il lavoro '%1'.").arg(QDir::toNativeSeparators(lavoro))};
    auto db = apriLavoroInLettura(lavoro);
    if (!db)
        return db.errore();
    const auto letto = leggiLavoro(**db);
    if (!letto)
        return letto.errore();
    const auto totale = (*db)->contaRighe(tabelle::Computo);
    if (!totale)
        return totale.errore();
    auto righe = (*db)->interroga(interrogazioneRighe());
    if (!righe)
        return righe.errore();
    if (avanzamento && !avanzamento(0, *totale))
        return interrotta();

    // Written as every new file of the program is: into a private temporary beside the target, given the
    // target's name only when complete.
    auto nuovo = FileNuovo::crea(destinazione, FileNuovo::Destinazione::Sostituisci);
    if (!nuovo)
        return nonScritto(nuovo.errore().descrizione);
    ResocontoEsportazioneXpwe r;
    {
        QFile file(nuovo->provvisorio());
        if (!file.open(QIODevice::WriteOnly))
            return nonScritto(file.errorString());
        ScritturaXpwe s(file, *letto, r);
        s.inizio(QFileInfo(lavoro).fileName());
        s.datiGenerali();
        s.elencoPrezzi();
        if (!s.computo(*righe, *totale, avanzamento))
            return interrotta();
        if (s.errore() || !file.flush())
            return nonScritto(file.errorString());
        r.nonRiportato = nonRiportato(*letto, s);
    }
    if (const Esito completato = nuovo->completa(); !completato)
        return nonScritto(completato.errore().descrizione);
    return r;
}

} // namespace lvx
