// The measurement books: lists, lookups, the record binder and the commands on a whole book.
#include "accounting/LibriMisure.h"

#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "quantities/ValutazioneMisure.h"

#include <QSet>
#include <QSqlQuery>

namespace lvx {

namespace {

namespace cl = campi::libretto;
namespace po = campi::prezziOfferti;
using sqlElenco::q;

// The prices are built from the whole record with the given price pattern. The other fields are
// copied as they are stored.
VoceOfferta voceDaRiga(const Record& r, QStringView formatoPrezzi) {
    return {r.valore(po::Sezione).toString(), r.valore(po::Voce).toString(),    r.valore(po::ID),
            r.valore(po::DescRidotta).toString(), r.valore(po::Descrizione).toString(), r.valore(po::UM).toString(),
            prezziMisura(CampiOfferta::da(r), formatoPrezzi)};
}

// Reads the first column of the first row as an int. No row, or NULL, gives 0, so an empty table
// counts as book 0.
Risultato<int> massimo(Archivio& lavoro, const QString& sql, const QVariantList& parametri = {}) {
    auto r = lavoro.interroga(sql, parametri);
    if (!r)
        return r.errore();
    return r->next() && !r->value(0).isNull() ? r->value(0).toInt() : 0;
}

// The items, "section - code", in the order they were first met.
void nomina(QStringList& elenco, QSet<QString>& visti, const QString& sezione, const QString& voce) {
    // Items are compared through chiaveVoce, so two spellings that give the same key are named
    // once, in the form in which they were first met.
    if (!visti.contains(chiaveVoce(sezione, voce))) {
        visti.insert(chiaveVoce(sezione, voce));
        elenco << QStringLiteral("%1 - %2").arg(sezione, voce);
    }
}

} // namespace

// Lump-sum books live in LavoriACorpo, and every other book in LibrettoMisure.
const TabellaSchema& tabellaLibretto(TipoLibretto tipo) {
    return tipo == TipoLibretto::Corpo ? tabelle::LavoriACorpo : tabelle::LibrettoMisure;
}

QString testiLibretti::domandaRicalcolo(int libretto) {
    return QStringLiteral("Confermi ricalcolo libretto n. %1?").arg(libretto);
}

// The key is the book in a 4-wide field and the measurement in a 6-wide one, through ChiaveRecord.
// A negative number, or one that ChiaveRecord rejects, for example because it does not fit, gives
// nothing.
std::optional<QString> chiaveMisura(int libretto, qint64 misura) {
    const QList<CampoRecord> caselle{{Etichetta(QStringLiteral("LOL")), 4, 0}, {Etichetta(QStringLiteral("LOL")), 6, 1}};
    if (libretto < 0 || misura < 0)
        return std::nullopt;
    const ChiaveComposta k = ChiaveRecord(caselle, {QString::number(libretto), QString::number(misura)}, 1);
    if (k.errore)
        return std::nullopt;
    return k.chiave;
}

// Always filters on the book column. When both bounding keys can be built, a BETWEEN on the key is
// put in front so that the key can narrow the rows. The book test stays in either case.
CondizioneLibretto condizioneLibretto(int libretto, const QString& alias) {
    // With an alias, for example "a", the columns are written "a.<column>", so the condition also
    // fits a query that joins the table to itself.
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    CondizioneLibretto c{QStringLiteral("%1%2 = ?").arg(a, q(cl::Libretto)), {libretto}};
    // Keys of book n run from "   n     0" to "   n999999": blanks sort before digits.
    const auto primo = chiaveMisura(libretto, 0);
    const auto ultimo = chiaveMisura(libretto, 999999);
    if (primo && ultimo) {
        // Prepended, so the parameters are in placeholder order: first key, last key, book.
        c.sql = QStringLiteral("%1%2 BETWEEN ? AND ? AND ").arg(a, q(cl::Chiave)) + c.sql;
        c.parametri = {*primo, *ultimo, libretto};
    }
    return c;
}

// The highest book over both kinds. It is 0 when neither table has a measurement.
Risultato<int> ultimoLibretto(Archivio& lavoro) {
    int ultimo = 0;
    for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo}) {
        // The key begins with the book right-aligned, so the last key is a measurement of the last book.
        const auto n = massimo(lavoro, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                                           .arg(q(cl::Libretto), q(tabellaLibretto(tipo)), q(cl::Chiave)));
        if (!n)
            return n.errore();
        ultimo = std::max(ultimo, *n);
    }
    return ultimo;
}

// Always at least "1", so the book list is never empty. For example, 0 gives {"1"} and 3 gives
// {"1","2","3"}.
QStringList vociLibretti(int ultimo) {
    QStringList voci;
    for (int n = 1; n <= std::max(ultimo, 1); ++n)
        voci << QString::number(n);
    return voci;
}

// The highest measurement number in the book plus one. An empty book gives 1, and a book whose
// highest number is 12 gives 13.
Risultato<qint64> primoNumeroUtile(Archivio& lavoro, TipoLibretto tipo, int libretto) {
    const CondizioneLibretto dove = condizioneLibretto(libretto);
    auto r = lavoro.interroga(QStringLiteral("SELECT max(%1) FROM %2 WHERE %3").arg(q(cl::Misura), q(tabellaLibretto(tipo)), dove.sql),
                              dove.parametri);
    if (!r)
        return r.errore();
    return (r->next() && !r->value(0).isNull() ? r->value(0).toLongLong() : 0) + 1;
}

// A blank section or item is not looked up and returns nothing. A missing item also returns
// nothing. Only a failed read is an error.
Risultato<std::optional<VoceOfferta>> cercaVoceOfferta(Archivio& lavoro, const QString& sezione, const QString& voce,
                                                       QStringView formatoPrezzi) {
    if (sezione.trimmed().isEmpty() || voce.trimmed().isEmpty())
        return std::optional<VoceOfferta>();
    const auto riga = lavoro.cerca(tabelle::PrezziOfferti, {sezione.trimmed(), voce.trimmed()});
    if (!riga)
        return riga.errore();
    if (!*riga)
        return std::optional<VoceOfferta>();
    return std::optional<VoceOfferta>(voceDaRiga(**riga, formatoPrezzi));
}

// Keeps only the digits, so "Art. 12-3" looks up 123. The limit of 15 digits keeps the number
// exact as the double that the ID is compared with.
Risultato<std::optional<VoceOfferta>> cercaArticolo(Archivio& lavoro, const QString& numero, QStringView formatoPrezzi) {
    QString cifre;
    for (const QChar c : numero)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifre += c;
    // Article numbers have at most seven digits; a longer run of digits is no article.
    if (cifre.isEmpty() || cifre.size() > 15)
        return std::optional<VoceOfferta>();
    // The first matching row is used when several share the ID.
    const auto righe = lavoro.leggiDove(tabelle::PrezziOfferti, q(po::ID) + QStringLiteral(" = ?"), {cifre.toDouble()});
    if (!righe)
        return righe.errore();
    if (righe->isEmpty())
        return std::optional<VoceOfferta>();
    return std::optional<VoceOfferta>(voceDaRiga(righe->first(), formatoPrezzi));
}

// The cache key includes the price pattern, so lists read with different patterns do not replace
// each other.
Risultato<ListinoContratto> ListinoContratto::leggi(Archivio& lavoro, QStringView formatoPrezzi) {
    // Every document and every total reads the same prices: they are read once while the rows stand.
    return lavoro.ricordato<ListinoContratto>(QStringLiteral("listino-contratto:") + formatoPrezzi.toString(),
                                              [&] { return leggiDalLavoro(lavoro, formatoPrezzi); });
}

// Reads every item of the offered price list at once. A discount that is present is passed through
// valoreSingolo, and a NULL discount stays NULL.
Risultato<ListinoContratto> ListinoContratto::leggiDalLavoro(Archivio& lavoro, QStringView formatoPrezzi) {
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7")
                                  .arg(q(po::Sezione), q(po::Voce), q(po::Prezzo), q(po::Manodopera), q(po::PrezzoOfferto),
                                       q(po::Ribasso), q(tabelle::PrezziOfferti)));
    if (!r)
        return r.errore();
    ListinoContratto listino;
    while (r->next()) {
        const QVariant ribasso = r->value(5).isNull() ? QVariant() : QVariant(valoreSingolo(r->value(5).toDouble()));
        listino.voci_.insert(chiaveVoce(r->value(0).toString(), r->value(1).toString()),
                             prezziMisura(CampiOfferta{r->value(2), r->value(3), r->value(4), ribasso}, formatoPrezzi));
    }
    return listino;
}

const PrezziMisura* ListinoContratto::prezzi(const QString& sezione, const QString& voce) const {
    return prezziVoce(chiaveVoce(sezione, voce));
}

// Points into this list. Null means the key is absent, and the pointer is valid only as long as
// this ListinoContratto exists.
const PrezziMisura* ListinoContratto::prezziVoce(const QString& chiave) const {
    const auto trovata = voci_.constFind(chiave);
    return trovata == voci_.cend() ? nullptr : &*trovata;
}

// A blank code gives an empty description rather than nothing. Codes compare trimmed and
// upper-cased over rows 1-100, and the first match wins. An unknown code gives nothing.
std::optional<QString> descrizioneCodice(const TabellaTesto& tabella, const QString& codice) {
    const QString cercato = codice.trimmed().toUpper();
    if (cercato.isEmpty())
        return QString();
    for (int r = 1; r <= std::min(tabella.righe(), 100); ++r)
        if (tabella.cella(1, r).trimmed().toUpper() == cercato)
            return tabella.cella(2, r);
    return std::nullopt;
}

// The measurement book counts its boxes up to and including CodiceSuppl, while the lump-sum book
// stops before it.
int caselleMisura::numero(TipoLibretto tipo) { return tipo == TipoLibretto::Misura ? CodiceSuppl + 1 : CodiceSuppl; }

// Libretto and Misura are bound as the two key fields, with widths 4 and 6, the same widths
// chiaveMisura uses to build the key.
LegameRecord legameMisura(TipoLibretto tipo, const FormatiNumerici& formati) {
    LegameRecord legame(tabellaLibretto(tipo), LegameRecord::Disposizione::ChiaveComposta);
    legame.aggiungi(cl::Libretto, true, QStringLiteral("LOL"), 4);
    legame.aggiungi(cl::Misura, true, QStringLiteral("LOL"), 6);
    legame.aggiungi(cl::DataMisura, false, QStringLiteral("TOLD"), 10);
    legame.aggiungi(cl::Sezione, false, QStringLiteral("AOL"), 1);
    legame.aggiungi(cl::Voce, false, QStringLiteral("AOL"), 20);
    legame.aggiungi(cl::Annotazioni);
    legame.aggiungi(cl::Sviluppi);
    legame.aggiungi(cl::Allegati, false, QStringLiteral("AOL"), 50);
    legame.aggiungi(cl::CategoriaOpere, false, QStringLiteral("AOL"), 2);
    legame.aggiungi(cl::Codifica2, false, QStringLiteral("AOL"), 5);
    legame.aggiungi(cl::Codifica3, false, QStringLiteral("AOL"), 5);
    legame.aggiungi(cl::Codifica4, false, QStringLiteral("AOL"), 5);
    // Only measurement books carry the supplementary code.
    if (tipo == TipoLibretto::Misura)
        legame.aggiungi(cl::CodiceSuppl, false, QStringLiteral("AOLRVv"), 5);
    // Runs before every save. Quantity, amount and labour are recomputed from the developments and
    // the offered price, so whatever the form shows, the stored figures come from the price list.
    // formati is captured by value because the hook is kept after this call returns.
    legame.ganci().primaDellaScrittura = [formati](Archivio& lavoro, const QStringList& testi,
                                                   QVariantList& valori) -> Risultato<void> {
        const auto voce = cercaVoceOfferta(lavoro, testi.value(caselleMisura::Sezione), testi.value(caselleMisura::Voce),
                                           formati.App_PU_Cal);
        if (!voce)
            return voce.errore();
        // A measurement of an item that is not in the list, or has no offered price, is not
        // written.
        if (!*voce || !(*voce)->prezzi.offerto)
            return Errore{Errore::ErroreGenerico, testiLibretti::prezzoNonOfferto};
        const double quantita = quantitaSviluppi(testi.value(caselleMisura::Sviluppi));
        if (const auto errore = erroreQuantita(quantita))
            return Errore{Errore::ConversioneTipo, *errore};
        // The values are rounded with App_Imp_Sta, as RicalcolaLibretto rounds them, so
        // recalculating a line saved here finds equal figures and writes nothing.
        const ValoreMisura v = valutaMisura(quantita, (*voce)->prezzi, BasePrezzo::Offerto, formati.App_Imp_Sta);
        valori[cl::Quant.indice()] = v.quantita;
        valori[cl::Importo.indice()] = v.importo;
        valori[cl::MdO.indice()] = v.manodopera;
        // Codes are kept as the lists hold them.
        for (const CampoSchema* campo : {&cl::CategoriaOpere, &cl::Codifica2, &cl::Codifica3, &cl::Codifica4})
            if (!valori[campo->indice()].isNull())
                valori[campo->indice()] = valori[campo->indice()].toString().toUpper();
        return {};
    };
    return legame;
}

// Trailing rows whose first two cells are blank are dropped, but one row is always kept; the third
// cell is not looked at. For example, three rows of which the last two are blank give a one-row,
// three-column grid.
QString sviluppiDaRighe(QList<QStringList> righe) {
    const auto vuota = [](const QStringList& r) { return r.value(0).trimmed().isEmpty() && r.value(1).trimmed().isEmpty(); };
    while (righe.size() > 1 && vuota(righe.last()))
        righe.removeLast();
    TabellaTesto tabella;
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < 3; ++c)
            tabella.imposta(c + 1, r + 1, righe[r].value(c));
    // Only an empty list reaches this, and it gives an empty text.
    if (righe.isEmpty())
        return {};
    return ScriviGriglia(tabella, 1, static_cast<int>(righe.size()), 1, 3);
}

// The reverse of sviluppiDaRighe. An empty text still gives one blank row, so the editor always
// has a line.
QList<QStringList> righeDaSviluppi(const QString& sviluppi) {
    const TabellaTesto tabella = LeggiGriglia(sviluppi);
    QList<QStringList> righe;
    for (int r = 1; r <= tabella.righe(); ++r)
        righe << QStringList{tabella.cella(1, r), tabella.cella(2, r), tabella.cella(3, r)};
    if (righe.isEmpty())
        righe << QStringList{QString(), QString(), QString()};
    return righe;
}

// Revalues every measurement of a book in one transaction. Any error returns before the commit, so
// on failure nothing is committed. The result counts the measurements and those rewritten, and
// names the items that have no price.
Risultato<EsitoRicalcolo> RicalcolaLibretto(Archivio& lavoro, TipoLibretto tipo, int libretto,
                                            const FormatiNumerici& formati) {
    const TabellaSchema& tabella = tabellaLibretto(tipo);
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    const auto listino = ListinoContratto::leggi(lavoro, formati.App_PU_Cal);
    if (!listino)
        return listino.errore();
    struct Riga {
        qint64 id;
        QString chiave, sezione, voce;
        double quantita;       // from the stored lines
        ValoreMisura memorizzato; // the figures as they stand
        bool nulli;
    };
    QList<Riga> righe;
    {
        const CondizioneLibretto dove = condizioneLibretto(libretto);
        auto r = lavoro.interroga(QStringLiteral("SELECT rowid, %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 ORDER BY %1")
                                      .arg(q(cl::Chiave), q(cl::Sezione), q(cl::Voce), q(cl::Sviluppi), q(cl::Quant),
                                           q(cl::Importo), q(cl::MdO), q(tabella), dove.sql),
                                  dove.parametri);
        if (!r)
            return r.errore();
        // The quantity is parsed again from the stored developments. The stored Quant is only
        // compared, never reused.
        while (r->next())
            righe.push_back({r->value(0).toLongLong(), r->value(1).toString(), r->value(2).toString(), r->value(3).toString(),
                             quantitaSviluppi(r->value(4).toString()),
                             {r->value(5).toDouble(), r->value(6).toDouble(), r->value(7).toDouble()},
                             r->value(5).isNull() || r->value(6).isNull() || r->value(7).isNull()});
    }
    EsitoRicalcolo esito;
    QSet<QString> mancanti;
    const QList<int> campiValori{cl::Quant.indice(), cl::Importo.indice(), cl::MdO.indice()};
    for (const Riga& r : righe) {
        ++esito.misure;
        const PrezziMisura* prezzi = listino->prezzi(r.sezione, r.voce);
        // An item with no price is named once and valued with empty prices, which the message
        // describes as zero.
        if (!prezzi)
            nomina(esito.vociMancanti, mancanti, r.sezione, r.voce);
        const ValoreMisura v =
            valutaMisura(r.quantita, prezzi ? *prezzi : PrezziMisura{}, BasePrezzo::Offerto, formati.App_Imp_Sta);
        // A bad quantity stops the whole recalculation and names the measurement's key.
        if (const auto errore = erroreQuantita(v.quantita))
            return Errore{Errore::ConversioneTipo,
                          QStringLiteral("Ricalcolo non eseguito, misura %1: %2").arg(r.chiave.trimmed(), *errore)};
        // Rows whose figures are unchanged are not written. A row with any of its three figures
        // NULL is always written.
        if (!r.nulli && v == r.memorizzato)
            continue;
        if (auto scritta = lavoro.modificaCampi(tabella, r.id, campiValori, {v.quantita, v.importo, v.manodopera}); !scritta)
            return Errore{scritta.errore().numero, QStringLiteral("Ricalcolo non eseguito, misura %1: %2")
                                                       .arg(r.chiave.simplified(), scritta.errore().descrizione)};
        ++esito.cambiate;
    }
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return esito;
}

QString messaggioVociMancanti(const QStringList& voci) {
    if (voci.isEmpty())
        return {};
    return QStringLiteral("Manca Prezzo unitario per voce - %1\n\nLe misure di queste voci sono valutate a zero.")
        .arg(voci.join(QStringLiteral(", ")));
}

// Plans a copy of the last book, book 1 when there is none. For example, the source key "   3
// 17" looks for "   4" + "    17" in the copy's table. The second column counts the source
// measurements whose copy would land on a key that already exists.
Risultato<PianoDuplicazione> pianoDuplicazione(Archivio& lavoro) {
    const auto ultimo = ultimoLibretto(lavoro);
    if (!ultimo)
        return ultimo.errore();
    PianoDuplicazione piano;
    piano.libretto = std::max(*ultimo, 1);
    // The copy's key is the new book's number in the first four characters, the measurement's own after
    // them (as DuplicaMisure makes it): each is looked up through the key's index.
    const CondizioneLibretto dove = condizioneLibretto(piano.libretto, QStringLiteral("a"));
    // The first four characters of measurement 0's key in the next book are its book prefix.
    const QString nuovoLibretto = chiaveMisura(piano.libretto + 1, 0).value_or(QString()).left(4);
    auto r = lavoro.interroga(QStringLiteral("SELECT count(*), sum(EXISTS (SELECT 1 FROM %1 b WHERE b.%2 = ? || substr(a.%2, 5))) "
                                             "FROM %1 a WHERE %3")
                                  .arg(q(tabelle::LavoriACorpo), q(cl::Chiave), dove.sql),
                              QVariantList{nuovoLibretto} + dove.parametri);
    if (!r)
        return r.errore();
    // An aggregate returns one row even for an empty book. The NULL sum then reads as 0.
    if (r->next()) {
        piano.daCopiare = r->value(0).toInt();
        piano.sovrascritte = r->value(1).toInt();
    }
    return piano;
}

QString domandaPianoDuplicazione(const PianoDuplicazione& piano) {
    QString domanda = QStringLiteral("Le %1 misure a corpo del libretto %2 saranno copiate nel libretto %3")
                          .arg(piano.daCopiare)
                          .arg(piano.libretto)
                          .arg(piano.libretto + 1);
    // The question warns about overwriting only when some target key already exists.
    domanda += piano.sovrascritte > 0 ? QStringLiteral(": %1 misure del libretto %2 con gli stessi numeri saranno sovrascritte.")
                                            .arg(piano.sovrascritte)
                                            .arg(piano.libretto + 1)
                                      : QStringLiteral("; nessuna misura sarà sovrascritta.");
    return domanda + QStringLiteral(" Procedere?");
}

QString messaggioDuplicazione(int copiate, int libretto) {
    return QStringLiteral("Copiate %1 misure nel libretto %2.").arg(copiate).arg(libretto);
}

// Copies every lump-sum measurement of the book into the next one and returns how many. A book
// with no measurements copies nothing and returns 0.
Risultato<int> DuplicaMisure(Archivio& lavoro, int libretto) {
    // The new number is checked before the transaction starts, so a book that cannot be numbered
    // touches nothing.
    const auto nuova = chiaveMisura(libretto + 1, 0);
    if (!nuova)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il libretto %1 non può essere creato: il numero ha al massimo quattro cifre.").arg(libretto + 1)};
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    const CondizioneLibretto dove = condizioneLibretto(libretto);
    const auto misure = lavoro.leggiDove(tabelle::LavoriACorpo, dove.sql, dove.parametri);
    if (!misure)
        return misure.errore();
    for (const Record& m : *misure) {
        QVariantList valori = m.valori;
        // The new book's number in the key's first four characters, the measurement's own after them.
        const QString chiave = nuova->left(4) + m.valore(cl::Chiave).toString().mid(4);
        valori[cl::Chiave.indice()] = chiave;
        valori[cl::Libretto.indice()] = libretto + 1;
        // If the target key already exists, aggiungiOModifica is given that record, so a copy with
        // the same measurement number replaces it instead of being added beside it.
        const auto esistente = lavoro.cerca(tabelle::LavoriACorpo, {chiave});
        if (!esistente)
            return esistente.errore();
        if (auto scritta = lavoro.aggiungiOModifica(tabelle::LavoriACorpo, *esistente, valori); !scritta)
            return scritta.errore();
    }
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return static_cast<int>(misure->size());
}

} // namespace lvx
