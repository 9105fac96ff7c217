/*
 * Describes the tables of the job and price-list archives as data (name, fields, key and starting
 * rows) and turns a description into SQLite DDL. Builders in the unnamed schema namespace assemble
 * each table once into static lists. tabellaLavoro, the name registry and the creation functions
 * all read those lists, and creaTabelle creates a whole list inside one transaction.
 * campoDaDichiarazione reads a declared column type back into a field. The words tipoDichiarato
 * writes come back as the same type and size, provided the auto-increment flag is passed back in.
 */
#include "archive/Schema.h"

#include "archive/Archivio.h"
#include "archive/ErroriSqlite.h"
#include "archive/NomiSchema.h"

#include <QRegularExpression>

namespace lvx {

// Matching ignores case and the first match wins. A name not found gives -1.
int DefinizioneTabella::indiceCampo(const QString& nomeCampo) const {
    for (int i = 0; i < campi.size(); ++i)
        if (campi[i].nome.compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const DefinizioneCampo* DefinizioneTabella::campo(const QString& nomeCampo) const {
    const int i = indiceCampo(nomeCampo);
    return i < 0 ? nullptr : &campi[i];
}

// Key names are also compared without regard to case, so a key may be spelt in a different case
// from its field.
bool DefinizioneTabella::eChiave(const QString& nomeCampo) const {
    return chiave.contains(nomeCampo, Qt::CaseInsensitive);
}

QString nomeTipo(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Integer: return QStringLiteral("Integer");
    case TipoCampo::Long: return QStringLiteral("Long");
    case TipoCampo::Single: return QStringLiteral("Single");
    case TipoCampo::Double: return QStringLiteral("Double");
    case TipoCampo::Date: return QStringLiteral("Date");
    case TipoCampo::Text: return QStringLiteral("Text");
    case TipoCampo::Memo: return QStringLiteral("Memo");
    }
    return {};
}

// Wraps the name in double quotes and doubles any quote inside it, so a"b becomes "a""b". Names
// with spaces, such as Data inizio, become valid SQL identifiers this way.
QString quotaIdentificatore(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

namespace {

// Declared column types: the legacy type stays readable, and the words chosen give SQLite the
// affinity each type needs (INT -> integer, FLOA/DOUB -> real, TEXT -> text).
QString tipoDichiarato(const DefinizioneCampo& c) {
    switch (c.tipo) {
    case TipoCampo::Integer: return QStringLiteral("INTEGER");
    // A counter is declared plain INTEGER because SQLite accepts AUTOINCREMENT only on an INTEGER
    // PRIMARY KEY column. campoDaDichiarazione turns it back into Long when it is told the column
    // auto-increments.
    case TipoCampo::Long: return c.autoIncremento ? QStringLiteral("INTEGER") : QStringLiteral("LONG INTEGER");
    case TipoCampo::Single: return QStringLiteral("SINGLE FLOAT");
    case TipoCampo::Double: return QStringLiteral("DOUBLE");
    case TipoCampo::Date: return QStringLiteral("DATE TEXT");
    case TipoCampo::Text: return QStringLiteral("TEXT(%1)").arg(c.dimensione);
    case TipoCampo::Memo: return QStringLiteral("MEMO TEXT");
    }
    return {};
}

} // namespace

// Sets only the name, type, size and auto-increment flag; zeroLength is left at its default. The
// declaration is trimmed and upper-cased first, and any word it does not recognise falls through
// to Memo.
DefinizioneCampo campoDaDichiarazione(const QString& nome, const QString& tipoDichiarato, bool autoIncremento) {
    DefinizioneCampo c;
    c.nome = nome;
    const QString t = tipoDichiarato.trimmed().toUpper();
    // TEXT(50), text ( 50 ) and similar spellings all give Text with dimensione 50.
    static const QRegularExpression testo(QStringLiteral(R"(^TEXT\s*\(\s*(\d+)\s*\)$)"));
    if (const auto m = testo.match(t); m.hasMatch()) {
        c.tipo = TipoCampo::Text;
        c.dimensione = m.captured(1).toInt();
    } else if (t == QLatin1String("INTEGER")) {
        // INTEGER means a counter only when the caller says the column auto-increments; otherwise
        // it is a plain Integer.
        c.tipo = autoIncremento ? TipoCampo::Long : TipoCampo::Integer;
        c.autoIncremento = autoIncremento;
    } else if (t == QLatin1String("LONG INTEGER")) {
        c.tipo = TipoCampo::Long;
    } else if (t == QLatin1String("SINGLE FLOAT")) {
        c.tipo = TipoCampo::Single;
    } else if (t == QLatin1String("DOUBLE")) {
        c.tipo = TipoCampo::Double;
    } else if (t == QLatin1String("DATE TEXT")) {
        c.tipo = TipoCampo::Date;
    } else {
        c.tipo = TipoCampo::Memo;
    }
    return c;
}

// Builds CREATE TABLE with one column per field, in declaration order. A table-level PRIMARY KEY
// follows unless the key is a single auto-increment field, which becomes that column's own PRIMARY
// KEY AUTOINCREMENT.
QString ddlTabella(const DefinizioneTabella& tabella) {
    QStringList colonne;
    // Example: Stampa's key is the counter Pagina, so Pagina becomes INTEGER PRIMARY KEY
    // AUTOINCREMENT. Computo's four-field key instead ends the list as PRIMARY KEY ("Blocco",
    // "Sezione", "Voce", "Progr").
    const bool chiaveAutomatica = tabella.chiave.size() == 1 && tabella.campo(tabella.chiave.first()) &&
                                  tabella.campo(tabella.chiave.first())->autoIncremento;
    for (const DefinizioneCampo& c : tabella.campi) {
        const QString n = quotaIdentificatore(c.nome);
        QString col = n + QLatin1Char(' ') + tipoDichiarato(c);
        // An auto-increment field that is not the sole key gets no clause here. It only gets NOT
        // NULL if it is part of the key.
        if (c.autoIncremento && chiaveAutomatica) {
            col += QStringLiteral(" PRIMARY KEY AUTOINCREMENT NOT NULL");
        } else if (tabella.eChiave(c.nome)) {
            col += QStringLiteral(" NOT NULL");
        }
        // NOCASE folds ASCII letters, so codes a1 and A1 collide in a key and compare equal in
        // lookups.
        if (c.eTesto())
            col += QStringLiteral(" COLLATE NOCASE");
        // Each check is named after its kind and field, so a failure is reported with the right number.
        const auto controllo = [&](const QString& tipo, const QString& condizione) {
            col += QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
                       .arg(quotaIdentificatore(vincolo::nome(tipo, c.nome)), condizione);
        };
        // Example: testo("Voce", 20) adds a check that length("Voce") <= 20. Memo fields get no
        // length check.
        if (c.tipo == TipoCampo::Text)
            controllo(vincolo::lunghezza, QStringLiteral("length(%1) <= %2").arg(n).arg(c.dimensione));
        // Fields built with zl false refuse the empty string. NULL still passes, since an SQLite
        // CHECK that yields NULL does not fail.
        if (c.eTesto() && !c.zeroLength)
            controllo(vincolo::nonVuoto, QStringLiteral("%1 <> ''").arg(n));
        if (c.tipo == TipoCampo::Integer)
            controllo(vincolo::intervallo, QStringLiteral("%1 BETWEEN %2 AND %3").arg(n).arg(limiti::minimoInteger).arg(limiti::massimoInteger));
        if (c.tipo == TipoCampo::Long)
            controllo(vincolo::intervallo, QStringLiteral("%1 BETWEEN %2 AND %3").arg(n).arg(limiti::minimoLong).arg(limiti::massimoLong));
        colonne << col;
    }
    if (!tabella.chiave.isEmpty() && !chiaveAutomatica) {
        QStringList k;
        for (const QString& f : tabella.chiave)
            k << quotaIdentificatore(f);
        colonne << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quotaIdentificatore(tabella.nome), colonne.join(QStringLiteral(", ")));
}

namespace schema {

namespace {

using T = TipoCampo;

// Shorthands for field definitions. The brace order is name, type, size, zero-length flag and
// auto-increment flag, as contatore and testo show.
DefinizioneCampo intero(const char* n) { return {QString::fromUtf8(n), T::Integer}; }
DefinizioneCampo lungo(const char* n) { return {QString::fromUtf8(n), T::Long}; }
DefinizioneCampo contatore(const char* n) { return {QString::fromUtf8(n), T::Long, 0, false, true}; }
DefinizioneCampo singolo(const char* n) { return {QString::fromUtf8(n), T::Single}; }
DefinizioneCampo doppio(const char* n) { return {QString::fromUtf8(n), T::Double}; }
DefinizioneCampo data(const char* n) { return {QString::fromUtf8(n), T::Date}; }
// Text(n); zl: zero-length text allowed.
DefinizioneCampo testo(const char* n, int dim, bool zl = true) { return {QString::fromUtf8(n), T::Text, dim, zl}; }
DefinizioneCampo memo(const char* n, bool zl = true) { return {QString::fromUtf8(n), T::Memo, 0, zl}; }

QStringList nomi(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l)
        r << QString::fromUtf8(s);
    return r;
}

QString s(const char* t) { return QString::fromUtf8(t); }

// A table is given in braces as name, fields, key and starting rows. Versione has no key and one
// starting row holding versioneLavoro as text.
DefinizioneTabella versione() {
    return {tabelle::Versione.nome(), {testo("Numero Versione", 50, false)}, {}, {{QString::number(versioneLavoro)}}};
}

DefinizioneTabella appalto() {
    return {tabelle::Appalto.nome(),
            {memo("Lavori di"), testo("Finanziamento", 50), memo("Ente appaltante"), testo("Ditta app", 100),
             testo("Sede ditta", 50), testo("PIVA ditta", 50), testo("Rappr ditta", 50), memo("Contratto"),
             testo("Articolo capitolato", 50), memo("Varianti"), memo("Ass INAIL"), doppio("Importo lavori"),
             doppio("Anticipazione"), doppio("Somme a disposizione"), data("Data consegna"), data("Data inizio"),
             doppio("Tempo utile"), testo("Proroghe", 50), data("Scadenza"), memo("Figure"),
             doppio("Misura_lavori_netto"), doppio("Misura_costi_sicur"), intero("II_Param"), intero("III_Param"),
             intero("Natura_lavori"), intero("I_Corr"), intero("II_Corr"), singolo("Misura_ribasso"),
             intero("Codifica"), memo("Categorie"), testo("Appl_ribasso", 50), doppio("Base_d_asta1"),
             doppio("Oneri_sicur1"), intero("II_Param1"), intero("III_Param1"), intero("Natura_lavori1"),
             intero("I_Corr1"), intero("II_Corr1"), singolo("Ribasso1"), intero("Codifica1"), memo("Categorie1"),
             intero("Codifica2"), intero("Codifica3"), intero("Codifica4"), doppio("Misura_manodopera"),
             doppio("Misura_on_sic_sp_gen"), doppio("Importo contratto")},
            {},
            {}};
}

DefinizioneTabella blocchi() {
    return {tabelle::Blocchi.nome(),
            {intero("Blocco"), testo("Descrizione", 60), doppio("Importo"), doppio("ID")},
            nomi({"Blocco"}),
            {{1, s("UNICA")}}};
}

// Starts with one row given as an empty value list. The coding fields are appended in pairs after
// Tabella Codici, so Codifica 1 is at position 6, Codici 1 at 7, and Codici 10 at 25.
DefinizioneTabella datiGenerali() {
    DefinizioneTabella t{tabelle::DatiGenerali.nome(),
                         {contatore("Chiave"), memo("Descrizione"), data("Data inizio"), data("Ultima revisione"),
                          memo("Note"), memo("Tabella Codici")},
                         nomi({"Chiave"}),
                         {QVariantList{}}};
    // These names must read exactly as datiGenerali::titoloCodifica and codiciCodifica build them,
    // since those functions are how the fields are reached by name.
    for (int k = 1; k <= 10; ++k) {
        t.campi << DefinizioneCampo{QStringLiteral("Codifica %1").arg(k), T::Memo, 0, true};
        t.campi << DefinizioneCampo{QStringLiteral("Codici %1").arg(k), T::Memo, 0, true};
    }
    return t;
}

// Seeds the three standard sections with codes 1 to 3 and matching ID values.
DefinizioneTabella sezioni() {
    return {tabelle::SezioniLavoro.nome(),
            {testo("Sezione", 1, false), testo("Descrizione", 250), doppio("ID")},
            nomi({"Sezione"}),
            {{s("1"), s("LAVORAZIONI"), 1.0}, {s("2"), s("COSTI SICUREZZA"), 2.0}, {s("3"), s("ONERI SICUREZZA"), 3.0}}};
}

DefinizioneTabella gruppi() {
    return {tabelle::GruppiLavoro.nome(),
            {testo("Gruppo", 1, false), testo("Descrizione", 250), doppio("ID")},
            nomi({"Gruppo"}),
            {{s("1"), s("SETTORE EDILE"), 1.0}, {s("2"), s("SETTORE IMPIANTI"), 2.0}}};
}

// Both measurement books are built from this one list, so their fields share names and order. The
// campi::libretto names, declared against one table only, rely on that to serve both.
DefinizioneTabella libretto(const TabellaSchema& nome) {
    return {nome.nome(),
            {testo("Chiave", 10, false), intero("Libretto"), lungo("Misura"), data("Data misura"),
             testo("Sezione", 1, false), testo("Voce", 20, false), memo("Annotazioni"), memo("Sviluppi"),
             testo("Allegati", 50), testo("Codice forfait", 5), testo("Categoria opere", 5), testo("Codice suppl", 5),
             data("Data stampa"), doppio("Pagina libretto"), doppio("Numero cont"), doppio("Quant"),
             doppio("Importo"), doppio("MdO"), testo("Codifica2", 5), testo("Codifica3", 5), testo("Codifica4", 5)},
            nomi({"Chiave"}),
            {}};
}

// One starting row of number formats; the fourth has two decimals where the others have three.
DefinizioneTabella parametri() {
    return {tabelle::Parametri.nome(),
            {testo("App_PU_Cal", 50), testo("App_PU_Sta", 50), testo("App_Imp_Cal", 50), testo("App_Imp_Sta", 50)},
            {},
            {{s("#######0.000"), s("#######0.000"), s("#######0.000"), s("#######0.00")}}};
}

// Shared by EPU and Prezzi Offerti. The offered-price table therefore repeats EPU's twelve fields
// at the same positions and adds its own two after ID.
QList<DefinizioneCampo> campiEpu() {
    return {testo("Sezione", 1, false), testo("Voce", 20, false), testo("Desc ridotta", 250), memo("Desc estesa"),
            testo("Descrizione", 250), testo("UM", 25), doppio("Prezzo"), singolo("Sic"), doppio("PercMdO"),
            doppio("Manodopera"), testo("Gruppo", 1, false), doppio("ID")};
}

DefinizioneTabella epu() {
    return {tabelle::Epu.nome(), campiEpu(), nomi({"Sezione", "Voce"}), {}};
}

DefinizioneTabella prezziOfferti() {
    DefinizioneTabella t{tabelle::PrezziOfferti.nome(), campiEpu(), nomi({"Sezione", "Voce"}), {}};
    t.campi << doppio("Prezzo offerto") << singolo("Ribasso");
    return t;
}

DefinizioneTabella computo() {
    DefinizioneTabella t{tabelle::Computo.nome(),
                         {intero("Blocco"), testo("Sezione", 1, false), testo("Voce", 20, false), intero("Progr"),
                          memo("Descrizione"), memo("Espressione"), doppio("Quant"), doppio("Importo"),
                          doppio("Manodopera"), doppio("ID")},
                         nomi({"Blocco", "Sezione", "Voce", "Progr"}),
                         {}};
    // Cod 1 to Cod 10 follow ID as one-character texts that may be empty.
    // campi::computo::campoCodice counts their positions from ID.
    for (int k = 1; k <= 10; ++k)
        t.campi << DefinizioneCampo{QStringLiteral("Cod %1").arg(k), T::Text, 1, true};
    return t;
}

DefinizioneTabella stampa() {
    // Pagina is a single auto-increment key, so ddlTabella gives it AUTOINCREMENT.
    return {tabelle::Stampa.nome(), {contatore("Pagina"), memo("Stampa")}, nomi({"Pagina"}), {}};
}

DefinizioneTabella stampaCertificati() {
    return {tabelle::StampaCertificati.nome(),
            {intero("Certificato"), data("Data"), testo("Rata", 50), memo("Contratto"), memo("Certifica"),
             memo("Assicurazioni"), testo("Direttore lavori", 50), memo("Importi"), doppio("Importo certificato"),
             testo("Luogo", 50), data("Data2"), memo("Dettaglio", false)},
            nomi({"Certificato"}),
            {}};
}

// The four print tables differ only in the name of their first field, which is also their key.
DefinizioneTabella stampaDocumento(const TabellaSchema& nome, const char* primoCampo) {
    return {nome.nome(),
            {intero(primoCampo), data("Data stampa"), testo("Titolo", 50), memo("Relazione"),
             testo("Firma destra", 50), testo("Nome destra", 50), testo("Firma centro", 50),
             testo("Nome centro", 50), testo("Firma sinistra", 50), testo("Nome sinistra", 50)},
            nomi({primoCampo}),
            {}};
}

} // namespace

// Built on the first call and kept until exit. The pointers that tabellaLavoro and
// TabellaSchema::definizione hand out into this list therefore stay valid.
const QList<DefinizioneTabella>& tabelleLavoro() {
    static const QList<DefinizioneTabella> tabelle = {
        versione(),
        appalto(),
        blocchi(),
        datiGenerali(),
        sezioni(),
        libretto(tabelle::LavoriACorpo),
        gruppi(),
        libretto(tabelle::LibrettoMisure),
        parametri(),
        epu(),
        prezziOfferti(),
        computo(),
        stampa(),
        stampaCertificati(),
        stampaDocumento(tabelle::StampaLibretti, "Libretto"),
        stampaDocumento(tabelle::StampaRegistro, "Registro"),
        stampaDocumento(tabelle::StampaSal, "SAL"),
        stampaDocumento(tabelle::StampaSommario, "Sommario"),
    };
    return tabelle;
}

const QList<DefinizioneTabella>& tabelleElenco() {
    // Codes, descriptions and values have the sizes and types of the job's own price list ("EPU"), since
    // items are copied from one to the other field by field.
    static const QList<DefinizioneTabella> tabelle = {
        {tabelle::Sezioni.nome(), {testo("Sezione", 1, false), testo("Descrizione", 250), doppio("ID")}, nomi({"Sezione"}), {}},
        {tabelle::Gruppi.nome(), {testo("Gruppo", 1, false), testo("Descrizione", 250), doppio("ID")}, nomi({"Gruppo"}), {}},
        {tabelle::Capitoli.nome(),
         {testo("Sezione", 1, false), testo("Capitolo", 20, false), testo("Descrizione", 250), doppio("ID")},
         nomi({"Sezione", "Capitolo"}),
         {}},
        {tabelle::Tipi.nome(),
         {testo("Sezione", 1, false), testo("Tipo", 20, false), testo("Descrizione", 250), singolo("Sic"),
          singolo("Manodopera"), testo("Gruppo", 1), doppio("ID")},
         nomi({"Sezione", "Tipo"}),
         {}},
        {tabelle::Voci.nome(),
         {testo("Sezione", 1, false), testo("Voce", 20, false), testo("Desc ridotta", 250), memo("Desc estesa"),
          doppio("ID")},
         nomi({"Sezione", "Voce"}),
         {}},
        {tabelle::Prezzi.nome(),
         {testo("Sezione", 1, false), testo("Voce", 20, false), testo("Descrizione", 250), testo("UM", 25),
          doppio("Prezzo"), singolo("Sic"), doppio("PercMdO"), doppio("Manodopera"), testo("Gruppo", 1, false),
          doppio("ID")},
         nomi({"Sezione", "Voce"}),
         {}},
    };
    return tabelle;
}

// Kept outside tabelleLavoro, so CreaTabelleBaseComputo does not create it, while tabellaLavoro
// still finds it by name. It starts with one row given as an empty value list.
const DefinizioneTabella& tabellaSicurezza() {
    static const DefinizioneTabella t{
        tabelle::Sicurezza.nome(),
        {singolo("Ribasso"), intero("Tipologia"), intero("Natura"), intero("Difficoltà"), intero("Rischio"),
         intero("Amianto"), intero("Demolizioni"), intero("Prefabbr"), intero("OpSpecN"), singolo("OpSpecC"),
         intero("OpQualN"), singolo("OpQualC"), intero("ManSpecN"), singolo("ManSpecC"), intero("L5N"),
         singolo("L5C"), intero("L3N"), singolo("L3C")},
        {},
        {QVariantList{}}};
    return t;
}

// Each entry pairs an internal object with the table it belongs to. The word index has no owning
// table.
const QList<OggettoInterno>& oggettiInterniElenco() {
    using T = OggettoInterno::Tipo;
    static const QList<OggettoInterno> oggetti = {
        {interni::PrezziPerId, T::Indice, tabelle::Prezzi.nome()},
        {interni::PrezziPerCodice, T::Indice, tabelle::Prezzi.nome()},
        {interni::PrezziPerPadre, T::Indice, tabelle::Prezzi.nome()},
        {interni::IndiceParole, T::TabellaParole, {}},
        {interni::ParolePrezziAggiunti, T::Trigger, tabelle::Prezzi.nome()},
        {interni::ParolePrezziModificati, T::Trigger, tabelle::Prezzi.nome()},
        {interni::ParolePrezziEliminati, T::Trigger, tabelle::Prezzi.nome()},
        {interni::ParoleVociAggiunte, T::Trigger, tabelle::Voci.nome()},
        {interni::ParoleVociModificate, T::Trigger, tabelle::Voci.nome()},
        {interni::ParoleVociEliminate, T::Trigger, tabelle::Voci.nome()},
    };
    return oggetti;
}

// The word index comes with further tables named after it plus these suffixes, for example
// IndiceParole_data.
const QStringList& suffissiTabelleParole() {
    static const QStringList suffissi = {QStringLiteral("_data"), QStringLiteral("_idx"),
                                         QStringLiteral("_content"), QStringLiteral("_docsize"),
                                         QStringLiteral("_config")};
    return suffissi;
}

// True for the word index or any of its suffixed tables, ignoring case. Index and trigger names
// return false, since only the word-index entry is checked.
bool eTabellaInterna(const QString& nome) {
    for (const OggettoInterno& o : oggettiInterniElenco()) {
        if (o.tipo != OggettoInterno::Tipo::TabellaParole)
            continue;
        if (nome.compare(o.nome, Qt::CaseInsensitive) == 0)
            return true;
        for (const QString& suffisso : suffissiTabelleParole())
            if (nome.compare(o.nome + suffisso, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// Ignores case and searches the main list first, then the safety table.
const DefinizioneTabella* tabellaLavoro(const QString& nome) {
    for (const DefinizioneTabella& t : tabelleLavoro())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    if (tabellaSicurezza().nome.compare(nome, Qt::CaseInsensitive) == 0)
        return &tabellaSicurezza();
    return nullptr;
}

} // namespace schema
namespace {
// All tables of the list go into one transaction. The first creation that fails returns at once,
// without reaching the commit.
Risultato<void> creaTabelle(Archivio& archivio, const QList<DefinizioneTabella>& tabelle) {
    Archivio::Transazione t(archivio);
    if (!t.avvio())
        return t.avvio();
    for (const DefinizioneTabella& tabella : tabelle)
        if (auto r = archivio.creaTabella(tabella); !r)
            return r;
    return t.commit();
}
} // namespace

// Creates only the tables in tabelleLavoro; the safety table is not among them.
Risultato<void> CreaTabelleBaseComputo(Archivio& archivio) { return creaTabelle(archivio, schema::tabelleLavoro()); }

Risultato<void> creaTabelleElenco(Archivio& archivio) { return creaTabelle(archivio, schema::tabelleElenco()); }

} // namespace lvx
