// The query file of the price-list browser's list and filter boxes.
#include "pricelist/RicercaElenco.h"

#include "archive/Archivio.h"
#include "archive/ErroriSqlite.h"
#include "archive/TestoGriglia.h"
#include "input/Numeri.h"
#include "pricelist/FamigliaVoce.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/SqlElenco.h"

#include <QSqlError>
#include <QSqlQuery>

namespace lvx {

namespace {

using sqlElenco::q;

const QString separatoreVoce = QStringLiteral(" - ");

// Upper case as SQLite's upper() and COLLATE NOCASE have it: a-z only.
QString maiuscoleComeSqlite(QString testo) {
    for (QChar& c : testo)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return testo;
}

// The first text after every text that begins with prefisso, in SQLite's order of texts (the order of
// their code points): the prefix with its last character moved on by one. Past the last character there
// is no such text, and a blob, which SQLite puts after every text, takes its place.
QVariant oltreIlPrefisso(const QString& prefisso) {
    QList<uint> codici = prefisso.toUcs4();
    while (!codici.isEmpty() && codici.last() >= 0x10FFFF)
        codici.removeLast();
    if (codici.isEmpty())
        return QByteArray("\xff");
    uint& ultimo = codici.last();
    ++ultimo;
    if (ultimo >= 0xD800 && ultimo <= 0xDFFF) // halves of pairs are no characters
        ultimo = 0xE000;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codici.constData()), codici.size());
}

// Rows whose code, as the filters compare it, begins with prefisso: a range of the index PrezziPerCodice.
void condizioneInizio(const QString& prefisso, QStringList& condizioni, QVariantList& parametri) {
    const QString codice = sqlElenco::codiceConfrontato(QStringLiteral("p.") + q(campi::prezzi::Voce));
    condizioni << QStringLiteral("%1 >= ? AND %1 < ?").arg(codice);
    parametri << prefisso << oltreIlPrefisso(prefisso);
}

// Weights of the word index's columns in the ranking (code, description, family's short and extended
// descriptions): a word in the code or in a short description counts more than one in a long text.
const QString classifica = QStringLiteral("bm25(%1, 10.0, 5.0, 3.0, 1.0)");

QString testo(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString numero(const QVariant& v, QStringView modello) {
    return v.isNull() ? QString() : formatta(v.toDouble(), modello);
}

} // namespace

Risultato<QStringList> vociFiltro(Archivio& archivio, const CampoSchema& codice,
                                  const CampoSchema& descrizione, const CampoSchema& id,
                                  const QString& condizione, const QVariantList& parametri) {
    auto righe = archivio.interroga(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL%4 ORDER BY %5, %1")
            .arg(q(codice), q(descrizione), q(codice.tabella()),
                 condizione.isEmpty() ? QString() : QStringLiteral(" AND ") + condizione, q(id)),
        parametri);
    if (!righe)
        return righe.errore();
    QStringList voci;
    while (righe->next())
        voci << righe->value(0).toString() + separatoreVoce + righe->value(1).toString();
    return voci;
}

Risultato<QStringList> sezioniElenco(Archivio& archivio) {
    return vociFiltro(archivio, campi::sezioni::Sezione, campi::sezioni::Descrizione, campi::sezioni::ID);
}

Risultato<QStringList> gruppiElenco(Archivio& archivio) {
    return vociFiltro(archivio, campi::gruppi::Gruppo, campi::gruppi::Descrizione, campi::gruppi::ID);
}

Risultato<QStringList> RicercaCapitoli(Archivio& archivio, const QString& sezione) {
    if (sezione.trimmed().isEmpty())
        return QStringList();
    return vociFiltro(archivio, campi::tipi::Tipo, campi::tipi::Descrizione, campi::tipi::ID,
                      q(campi::tipi::Sezione) + QStringLiteral(" = ?"), {sezione.trimmed()});
}

QString codiceDiVoceFiltro(const QString& voce) {
    const qsizetype separatore = voce.indexOf(separatoreVoce);
    return (separatore < 0 ? voce : voce.left(separatore)).trimmed();
}

Risultato<QString> DescrizioneVoce(Archivio& archivio, const QString& sezione, const QString& codice,
                                   const CampoSchema& campo) {
    if (&campo.tabella() != &tabelle::Voci)
        return Errore{Errore::CampoNonTrovato,
                      QStringLiteral("Il campo '%1' non è una descrizione della tabella '%2'.")
                          .arg(campo.nome(), tabelle::Voci.nome())};
    for (const QString& cercato : {codice, codicePadre(codice)}) {
        auto riga = archivio.cerca(tabelle::Voci, {sezione, cercato});
        if (!riga)
            return riga.errore();
        if (*riga)
            return testo((*riga)->valore(campo));
    }
    return QString();
}

InterrogazioneElenco interrogazioneDocumenti(const FiltroElenco& filtro) {
    InterrogazioneElenco i;
    i.parole = interrogazioneParole(filtro.parole);
    QStringList condizioni;
    QVariantList parametri;
    if (!i.parole.isEmpty()) {
        condizioni << q(interni::IndiceParole) + QStringLiteral(" MATCH ?");
        parametri << i.parole;
    }
    // Section and group are tested on the rows the other filters give, or on the ID index as it is walked
    // ("+" keeps SQLite from reading them through an index by section, whose rows would then all have
    // to be read and sorted by ID).
    if (const QString sezione = filtro.sezione.trimmed(); !sezione.isEmpty()) {
        condizioni << QStringLiteral("+p.%1 = ?").arg(q(campi::prezzi::Sezione));
        parametri << sezione;
    }
    if (const QString gruppo = filtro.gruppo.trimmed(); !gruppo.isEmpty()) {
        condizioni << sqlElenco::codiceConfrontato(QStringLiteral("p.") + q(campi::prezzi::Gruppo)) +
                          QStringLiteral(" = ?");
        parametri << maiuscoleComeSqlite(gruppo);
    }
    if (const QString tipo = filtro.tipo.trimmed(); !tipo.isEmpty())
        condizioneInizio(maiuscoleComeSqlite(tipo) + QLatin1Char('.'), condizioni, parametri);
    if (const QString codice = filtro.codice.trimmed(); !codice.isEmpty())
        condizioneInizio(maiuscoleComeSqlite(codice), condizioni, parametri);
    i.parametri = parametri;

    const QString dove = condizioni.isEmpty()
                             ? QString()
                             : QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    const bool soloParole = !i.parole.isEmpty() && condizioni.size() == 1;
    // Words: the word index leads (CROSS JOIN keeps it first), so its matches are found once and only
    // their rows are read; words alone need no row of "Prezzi" until the page is read, since the index's
    // entries are the rows of "Prezzi" one for one, with the same rowid.
    QString da = q(tabelle::Prezzi) + QStringLiteral(" p");
    if (soloParole)
        da = q(interni::IndiceParole);
    else if (!i.parole.isEmpty())
        da = QStringLiteral("%1 CROSS JOIN %2 p ON p.rowid = %1.rowid")
                 .arg(q(interni::IndiceParole), q(tabelle::Prezzi));
    const QString riga = soloParole ? QStringLiteral("rowid") : QStringLiteral("p.rowid");
    // Without words: ID order (the key among equal IDs). With words: the best match first, and among
    // equals the order in which the items were written (rowid).
    const QString ordine = QStringLiteral("p.%1, p.%2, p.%3")
                               .arg(q(campi::prezzi::ID), q(campi::prezzi::Sezione), q(campi::prezzi::Voce));
    const QString scelta =
        i.parole.isEmpty()
            ? QStringLiteral("%1 AS r").arg(riga)
            : QStringLiteral("%1 AS r, %2 AS punti").arg(riga, classifica.arg(q(interni::IndiceParole)));
    const QString ordinePagina = i.parole.isEmpty() ? ordine : QStringLiteral("punti, r");
    const QString ordineRighe = i.parole.isEmpty() ? ordine : QStringLiteral("s.punti, s.r");
    // The rows of the page are chosen first, from the indexes; only they are read whole, with their
    // family's description.
    const QStringList colonne = {QStringLiteral("p.") + q(campi::prezzi::Sezione),
                                 QStringLiteral("p.") + q(campi::prezzi::Voce),
                                 sqlElenco::descrizioneFamiglia(campi::voci::DescRidotta),
                                 QStringLiteral("p.") + q(campi::prezzi::Descrizione),
                                 QStringLiteral("p.") + q(campi::prezzi::UM),
                                 QStringLiteral("p.") + q(campi::prezzi::Prezzo),
                                 QStringLiteral("p.") + q(campi::prezzi::Sic),
                                 QStringLiteral("p.") + q(campi::prezzi::PercMdO),
                                 QStringLiteral("p.") + q(campi::prezzi::Manodopera),
                                 QStringLiteral("p.") + q(campi::prezzi::Gruppo)};
    i.pagina = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM %3%4 ORDER BY %5 LIMIT %6) s CROSS JOIN %7 p "
                              "ON p.rowid = s.r ORDER BY %8")
                   .arg(colonne.join(QStringLiteral(", ")), scelta, da, dove, ordinePagina,
                        QString::number(righeMassimeElenco + 1), q(tabelle::Prezzi), ordineRighe);
    i.conteggio = QStringLiteral("SELECT count(*) FROM %1%2").arg(da, dove);
    return i;
}

Risultato<RisultatoElenco> RicercaDocumenti(Archivio& archivio, const FiltroElenco& filtro) {
    const InterrogazioneElenco interrogazione = interrogazioneDocumenti(filtro);
    if (!interrogazione.parole.isEmpty()) {
        auto indice = statoIndiceParole(archivio);
        if (!indice)
            return indice.errore();
        if (*indice != StatoIndiceParole::Presente) {
            if (archivio.solaLettura())
                return Errore{Errore::SolaLettura,
                              QStringLiteral("L'elenco prezzi è in sola lettura: l'indice per la ricerca "
                                             "per parole non può essere creato.")};
            // The window makes it when it opens the price list for browsing (preparaElenco).
            const QString stato = *indice == StatoIndiceParole::Mancante
                                      ? QStringLiteral("non è stato ancora creato")
                                      : QStringLiteral("va creato di nuovo");
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("L'indice per la ricerca per parole dell'elenco prezzi '%1' %2.")
                              .arg(archivio.percorso(), stato)};
        }
    }
    // The list is asked again at every key typed into a filter: its statements are prepared once.
    auto pagina = archivio.interrogaRipetuta(interrogazione.pagina, interrogazione.parametri);
    if (!pagina)
        return pagina.errore();
    RisultatoElenco risultato;
    bool oltreLaPagina = false;
    while ((*pagina)->next()) {
        if (risultato.righe.size() == righeMassimeElenco) {
            oltreLaPagina = true;
            break;
        }
        const QSqlQuery& r = **pagina;
        const QVariant sic = r.value(colonnaSic);
        risultato.righe << QStringList{testo(r.value(colonnaSezione)),
                                       testo(r.value(colonnaVoce)),
                                       TestoPerGriglia(testo(r.value(colonnaDescrizione))),
                                       testo(r.value(colonnaSub)),
                                       testo(r.value(colonnaUM)),
                                       numero(r.value(colonnaPrezzo), u"#,##0.000"),
                                       sic.isNull() ? QString()
                                                    : numeroInTesto(valoreSingolo(sic.toDouble())),
                                       numero(r.value(colonnaMdO), {}),
                                       numero(r.value(colonnaManodopera), u"#,##0.000"),
                                       testo(r.value(colonnaGruppo))};
    }
    const bool letta = !(*pagina)->lastError().isValid();
    const Errore erroreLettura = letta ? Errore{} : erroreSqlite((*pagina)->lastError(), archivio.percorso());
    (*pagina)->finish();
    if (!letta)
        return erroreLettura;
    risultato.trovate = risultato.righe.size();
    if (!oltreLaPagina)
        return risultato;
    auto conteggio = archivio.interrogaRipetuta(interrogazione.conteggio, interrogazione.parametri);
    if (!conteggio)
        return conteggio.errore();
    risultato.trovate = (*conteggio)->next() ? (*conteggio)->value(0).toLongLong() : 0;
    (*conteggio)->finish();
    return risultato;
}

} // namespace lvx
