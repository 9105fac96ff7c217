// The query file of the browser's indexes: the indexes on "Prezzi", the word index and its triggers.
#include "pricelist/IndiceRicerca.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "pricelist/SqlElenco.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace lvx {

namespace {

using sqlElenco::q;

// One object of the schema as this program writes it.
struct Definizione {
    QString nome;
    QString sql;
};

// The fields of "Prezzi" the list's indexes hold after their first column, so that the list's filters
// and order are read from the index alone.
QString campiCoperti() {
    return QStringList{q(campi::prezzi::ID), q(campi::prezzi::Sezione), q(campi::prezzi::Voce),
                       q(campi::prezzi::Gruppo)}
        .join(QStringLiteral(", "));
}

const QList<Definizione>& indici() {
    static const QList<Definizione> definizioni = {
        {interni::PrezziPerId, QStringLiteral("CREATE INDEX %1 ON %2(%3)")
                                   .arg(q(interni::PrezziPerId), q(tabelle::Prezzi), campiCoperti())},
        {interni::PrezziPerCodice,
         QStringLiteral("CREATE INDEX %1 ON %2(%3, %4)")
             .arg(q(interni::PrezziPerCodice), q(tabelle::Prezzi),
                  sqlElenco::codiceConfrontato(q(campi::prezzi::Voce)), campiCoperti())},
        {interni::PrezziPerPadre,
         QStringLiteral("CREATE INDEX %1 ON %2(upper(%3), %4)")
             .arg(q(interni::PrezziPerPadre), q(tabelle::Prezzi),
                  sqlElenco::codicePadre(q(campi::prezzi::Voce)), q(campi::prezzi::Sezione))},
    };
    return definizioni;
}

// The columns of the word index, in order: the code, the item's own description, the family's short and
// extended descriptions.
const QString colonneParole = QStringLiteral("Codice, Descrizione, Ridotta, Estesa");

// Beside each word the index keeps the lists of the words beginning with each one or two letters
// (prefix), so that the first letters typed in the box, which begin thousands of words, are one list each
// to read instead of thousands to merge.
Definizione tabellaParole() {
    return {interni::IndiceParole, QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize = "
                                                  "'unicode61 remove_diacritics 2 tokenchars ''.''', "
                                                  "prefix = '1 2')")
                                       .arg(q(interni::IndiceParole), colonneParole)};
}

// Writes the entries of the items of "Prezzi" p that meet condizione.
QString scriviVoci(const QString& condizione) {
    return QStringLiteral("INSERT INTO %1(rowid, %2) SELECT p.rowid, p.%3, p.%4, %5, %6 FROM %7 p WHERE %8")
        .arg(q(interni::IndiceParole), colonneParole, q(campi::prezzi::Voce), q(campi::prezzi::Descrizione),
             sqlElenco::descrizioneFamiglia(campi::voci::DescRidotta),
             sqlElenco::descrizioneFamiglia(campi::voci::DescEstesa), q(tabelle::Prezzi), condizione);
}

QString cancellaVoci(const QString& condizione) {
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(interni::IndiceParole), condizione);
}

// The rowids of the items whose entry depends on the "Voci" row k (NEW or OLD): the item with k's code,
// and the items whose parent code is k's (upper() on both sides compares as COLLATE NOCASE does). The
// first lookup is read from the key of "Prezzi", the second from PrezziPerPadre: "+" keeps SQLite from
// taking the key's section instead, which would compute the parent code of every item of the section.
QString vociDellaFamiglia(const QString& k) {
    return QStringLiteral("SELECT x.rowid FROM %1 x WHERE x.%2 = %3.%4 AND x.%5 = %3.%6 "
                          "UNION SELECT x.rowid FROM %1 x WHERE upper(%7) = upper(%3.%6) AND +x.%2 = %3.%4")
        .arg(q(tabelle::Prezzi), q(campi::prezzi::Sezione), k, q(campi::voci::Sezione),
             q(campi::prezzi::Voce), q(campi::voci::Voce),
             sqlElenco::codicePadre(QStringLiteral("x.") + q(campi::prezzi::Voce)));
}

// OLD and NEW differ in one of the fields, compared as they are written (case included).
QString cambiato(const QList<const CampoSchema*>& campi) {
    QStringList condizioni{QStringLiteral("OLD.rowid IS NOT NEW.rowid")};
    for (const CampoSchema* c : campi)
        condizioni << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY").arg(q(*c));
    return condizioni.join(QStringLiteral(" OR "));
}

QString trigger(const QString& nome, const QString& evento, const QString& tabella, const QString& quando,
                const QStringList& istruzioni) {
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN %5; END")
        .arg(q(nome), evento, q(tabella), quando.isEmpty() ? QString() : QStringLiteral(" WHEN ") + quando,
             istruzioni.join(QStringLiteral("; ")));
}

const QList<Definizione>& triggerParole() {
    static const QList<Definizione> definizioni = [] {
        const QString famigliaNuova = vociDellaFamiglia(QStringLiteral("NEW"));
        const QString famigliaVecchia = vociDellaFamiglia(QStringLiteral("OLD"));
        const QString entrambe = famigliaVecchia + QStringLiteral(" UNION ") + famigliaNuova;
        const auto rifai = [](const QString& insieme) {
            return QStringList{cancellaVoci(QStringLiteral("rowid IN (%1)").arg(insieme)),
                               scriviVoci(QStringLiteral("p.rowid IN (%1)").arg(insieme))};
        };
        const QString prezzi = tabelle::Prezzi.nome();
        const QString voci = tabelle::Voci.nome();
        return QList<Definizione>{
            // The rowid of a deleted item may come back: its entry is cleared before it is written.
            {interni::ParolePrezziAggiunti,
             trigger(interni::ParolePrezziAggiunti, QStringLiteral("INSERT"), prezzi, {},
                     {cancellaVoci(QStringLiteral("rowid = NEW.rowid")),
                      scriviVoci(QStringLiteral("p.rowid = NEW.rowid"))})},
            // A save that changes only prices and shares leaves the index alone.
            {interni::ParolePrezziModificati,
             trigger(interni::ParolePrezziModificati, QStringLiteral("UPDATE"), prezzi,
                     cambiato({&campi::prezzi::Sezione, &campi::prezzi::Voce, &campi::prezzi::Descrizione}),
                     {cancellaVoci(QStringLiteral("rowid IN (OLD.rowid, NEW.rowid)")),
                      scriviVoci(QStringLiteral("p.rowid = NEW.rowid"))})},
            {interni::ParolePrezziEliminati,
             trigger(interni::ParolePrezziEliminati, QStringLiteral("DELETE"), prezzi, {},
                     {cancellaVoci(QStringLiteral("rowid = OLD.rowid"))})},
            {interni::ParoleVociAggiunte,
             trigger(interni::ParoleVociAggiunte, QStringLiteral("INSERT"), voci, {}, rifai(famigliaNuova))},
            {interni::ParoleVociModificate,
             trigger(interni::ParoleVociModificate, QStringLiteral("UPDATE"), voci,
                     cambiato({&campi::voci::Sezione, &campi::voci::Voce, &campi::voci::DescRidotta,
                               &campi::voci::DescEstesa}),
                     rifai(entrambe))},
            {interni::ParoleVociEliminate, trigger(interni::ParoleVociEliminate, QStringLiteral("DELETE"),
                                                   voci, {}, rifai(famigliaVecchia))},
        };
    }();
    return definizioni;
}

// The objects of the schema the file holds (tables, indexes, triggers), by name in lower case: their SQL.
Risultato<QHash<QString, QString>> oggettiNelFile(Archivio& archivio) {
    auto righe = archivio.interroga(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index', 'trigger')"));
    if (!righe)
        return righe.errore();
    QHash<QString, QString> oggetti;
    while (righe->next())
        oggetti.insert(righe->value(0).toString().toLower(), righe->value(1).toString());
    return oggetti;
}

StatoIndiceParole stato(const QHash<QString, QString>& oggetti) {
    const Definizione tabella = tabellaParole();
    const auto trovato = oggetti.constFind(tabella.nome.toLower());
    if (trovato == oggetti.cend())
        return StatoIndiceParole::Mancante;
    if (*trovato != tabella.sql)
        return StatoIndiceParole::Superato;
    for (const Definizione& t : triggerParole())
        if (oggetti.value(t.nome.toLower()) != t.sql)
            return StatoIndiceParole::Superato;
    return StatoIndiceParole::Presente;
}

bool indiciPresenti(const QHash<QString, QString>& oggetti) {
    for (const Definizione& i : indici())
        if (oggetti.value(i.nome.toLower()) != i.sql)
            return false;
    return true;
}

// Items written to the word index per step; between steps the progress is told.
constexpr qint64 vociPerPasso = 2000;

// How FTS5 builds the index, while it is filled and afterwards. FTS5 gathers the words of the rows being
// written in memory and writes them to the file as a new segment of the index each time that memory
// passes its "hashsize" (1 MiB by default) and at the start of every statement; after each new segment it
// merges a few ("automerge", 4 by default), and it merges at once whenever a level holds "crisismerge"
// segments (16). While the index is filled the memory is larger, so a step of long descriptions makes
// one or two segments instead of dozens, and nothing is merged, since the "optimize" at the end merges
// every segment in one pass instead of merging the same words again and again. Then all three are set
// back to FTS5's defaults, so later saves work as they always did.
struct ImpostazioniParole {
    qint64 memoria;
    int unioni;
    int unioniUrgenti;
};
constexpr ImpostazioniParole impostazioniRiempimento{16 * 1024 * 1024, 0, 1000};
constexpr ImpostazioniParole impostazioniPredefinite{1024 * 1024, 4, 16};

Risultato<void> impostaParole(Archivio& archivio, const QString& tabella, const ImpostazioniParole& i) {
    const QString comando = QStringLiteral("INSERT INTO %1(%1, rank) VALUES('%2', %3)").arg(q(tabella));
    if (auto r = archivio.esegui(comando.arg(QStringLiteral("hashsize")).arg(i.memoria)); !r)
        return r;
    if (auto r = archivio.esegui(comando.arg(QStringLiteral("automerge")).arg(i.unioni)); !r)
        return r;
    return archivio.esegui(comando.arg(QStringLiteral("crisismerge")).arg(i.unioniUrgenti));
}

// Makes the word index again, empty, with its triggers, and fills it. False when avanzamento stopped it.
Risultato<bool> costruisciIndiceParole(Archivio& archivio, const QHash<QString, QString>& oggetti,
                                       const Avanzamento& avanzamento) {
    for (const Definizione& t : triggerParole())
        if (oggetti.contains(t.nome.toLower()))
            if (auto r = archivio.esegui(QStringLiteral("DROP TRIGGER %1").arg(q(t.nome))); !r)
                return r.errore();
    const Definizione tabella = tabellaParole();
    if (const auto trovato = oggetti.constFind(tabella.nome.toLower()); trovato != oggetti.cend()) {
        // Only a word index is ever taken away: a table of the user's by that name stays, and is named.
        if (!trovato->startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
            return Errore{
                Errore::ErroreGenerico,
                QStringLiteral(
                    "L'elenco prezzi '%1' contiene una tabella '%2' che non è l'indice per la ricerca "
                    "per parole: l'indice non può essere creato.")
                    .arg(archivio.percorso(), tabella.nome)};
        if (auto r = archivio.esegui(QStringLiteral("DROP TABLE %1").arg(q(tabella.nome))); !r)
            return r.errore();
    }
    if (auto r = archivio.esegui(tabella.sql); !r)
        return r.errore();
    if (auto r = impostaParole(archivio, tabella.nome, impostazioniRiempimento); !r)
        return r.errore();

    auto totale = archivio.contaRighe(tabelle::Prezzi);
    if (!totale)
        return totale.errore();
    qint64 fatte = 0;
    if (avanzamento && !avanzamento(fatte, *totale))
        return false;
    // Steps of consecutive rowids: each step's last rowid is found first, then its items are written.
    auto primo = archivio.interroga(QStringLiteral("SELECT min(rowid) FROM %1").arg(q(tabelle::Prezzi)));
    if (!primo)
        return primo.errore();
    QVariant da = primo->next() ? primo->value(0) : QVariant();
    const QString passo = QStringLiteral("SELECT max(r), count(*) FROM (SELECT rowid AS r FROM %1 WHERE "
                                         "rowid >= ? ORDER BY rowid LIMIT %2)")
                              .arg(q(tabelle::Prezzi))
                              .arg(vociPerPasso);
    const QString scrivi = scriviVoci(QStringLiteral("p.rowid BETWEEN ? AND ?"));
    while (!da.isNull()) {
        auto limite = archivio.interroga(passo, {da});
        if (!limite)
            return limite.errore();
        if (!limite->next() || limite->value(0).isNull())
            break;
        const qint64 a = limite->value(0).toLongLong();
        const qint64 quante = limite->value(1).toLongLong();
        limite->finish();
        if (auto r = archivio.esegui(scrivi, {da, a}); !r)
            return r.errore();
        fatte += quante;
        if (avanzamento && !avanzamento(fatte, std::max(fatte, *totale)))
            return false;
        da = a < std::numeric_limits<qint64>::max() ? QVariant(a + 1) : QVariant();
    }
    // One segment: the index is read from one b-tree instead of the several the steps left.
    if (auto r =
            archivio.esegui(QStringLiteral("INSERT INTO %1(%1) VALUES('optimize')").arg(q(tabella.nome)));
        !r)
        return r.errore();
    if (auto r = impostaParole(archivio, tabella.nome, impostazioniPredefinite); !r)
        return r.errore();
    for (const Definizione& t : triggerParole())
        if (auto r = archivio.esegui(t.sql); !r)
            return r.errore();
    return true;
}

} // namespace

Risultato<StatoIndiceParole> statoIndiceParole(Archivio& archivio) {
    auto oggetti = oggettiNelFile(archivio);
    if (!oggetti)
        return oggetti.errore();
    return stato(*oggetti);
}

Risultato<EsitoPreparazione> preparaElenco(Archivio& archivio, const Avanzamento& avanzamento) {
    auto oggetti = oggettiNelFile(archivio);
    if (!oggetti)
        return oggetti.errore();
    const bool parolePresenti = stato(*oggetti) == StatoIndiceParole::Presente;
    if (parolePresenti && indiciPresenti(*oggetti))
        return EsitoPreparazione::Pronto;
    if (archivio.solaLettura())
        return EsitoPreparazione::SolaLettura;

    Archivio::Transazione t(archivio);
    if (!t.avvio())
        return t.avvio().errore();
    for (const Definizione& i : indici()) {
        const auto trovato = oggetti->constFind(i.nome.toLower());
        if (trovato != oggetti->cend() && *trovato == i.sql)
            continue;
        if (trovato != oggetti->cend())
            if (auto r = archivio.esegui(QStringLiteral("DROP INDEX %1").arg(q(i.nome))); !r)
                return r.errore();
        if (auto r = archivio.esegui(i.sql); !r)
            return r.errore();
    }
    if (!parolePresenti) {
        auto fatto = costruisciIndiceParole(archivio, *oggetti, avanzamento);
        if (!fatto)
            return fatto.errore();
        if (!*fatto)
            return EsitoPreparazione::Interrotto;
    }
    if (auto r = t.commit(); !r)
        return r.errore();
    return EsitoPreparazione::Pronto;
}

QString paroleDellaCasella(QStringView testo) {
    QStringList parole = paroleDiRicerca(testo);
    parole.removeIf([](const QString& parola) { return parola.size() < lettereMinimeParola; });
    return parole.join(QLatin1Char(' '));
}

QStringList paroleDiRicerca(QStringView testo) {
    const QString composto = testo.toString().normalized(QString::NormalizationForm_C);
    QStringList parole;
    QString parola;
    bool conLettere = false;
    const auto chiudi = [&] {
        // "." belongs to codes, not to the ends of words ("A.01." is "A.01", "fine." is "fine").
        qsizetype inizio = 0, fine = parola.size();
        while (inizio < fine && parola[inizio] == QLatin1Char('.'))
            ++inizio;
        while (fine > inizio && parola[fine - 1] == QLatin1Char('.'))
            --fine;
        if (conLettere)
            parole << parola.mid(inizio, fine - inizio);
        parola.clear();
        conLettere = false;
    };
    for (qsizetype i = 0; i < composto.size(); ++i) {
        const QChar c = composto[i];
        // A letter beyond the first 65,536 characters comes as two halves.
        if (c.isHighSurrogate() && i + 1 < composto.size() && composto[i + 1].isLowSurrogate()) {
            if (QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, composto[i + 1]))) {
                parola += c;
                parola += composto[++i];
                conLettere = true;
                continue;
            }
        } else if (c.isLetterOrNumber()) {
            parola += c;
            conLettere = true;
            continue;
        } else if (c == QLatin1Char('.')) {
            parola += c;
            continue;
        }
        chiudi();
    }
    chiudi();
    return parole;
}

QString interrogazioneParole(QStringView testo) {
    QStringList termini;
    for (QString parola : paroleDiRicerca(testo))
        termini << QLatin1Char('"') + parola.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                       QStringLiteral("\"*");
    return termini.join(QLatin1Char(' '));
}

} // namespace lvx
