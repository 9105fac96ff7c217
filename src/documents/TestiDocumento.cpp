// The document windows' numbers and texts.
#include "documents/TestiDocumento.h"

#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "pricelist/SqlElenco.h"

#include <QSqlQuery>

namespace lvx {

namespace {

using sqlElenco::q;

// The field names of the nine texts, after the number's own.
const QList<QString>& campiTesti() {
    // The order matters: the binder's boxes 1 to 9 take these fields in turn, so testi[i] is field
    // i. The signatory at index 4 is thus stored in "Firma destra".
    static const QList<QString> campi{QStringLiteral("Data stampa"),   QStringLiteral("Titolo"),
                                      QStringLiteral("Relazione"),     QStringLiteral("Firma destra"),
                                      QStringLiteral("Nome destra"),   QStringLiteral("Firma centro"),
                                      QStringLiteral("Nome centro"),   QStringLiteral("Firma sinistra"),
                                      QStringLiteral("Nome sinistra")};
    return campi;
}

// Tables are compared by address. Any table not matched here, the register's included, keys its
// rows on "Registro".
QString campoNumero(const TabellaSchema& tabella) {
    if (&tabella == &tabelle::StampaLibretti)
        return QStringLiteral("Libretto");
    if (&tabella == &tabelle::StampaSal)
        return QStringLiteral("SAL");
    if (&tabella == &tabelle::StampaSommario)
        return QStringLiteral("Sommario");
    return QStringLiteral("Registro");
}

LegameRecord legameTesti(const TabellaSchema& tabella) {
    LegameRecord legame(tabella, LegameRecord::Disposizione::Diretta);
    // The number's field is added first, as the key, so it is box 0 and the texts follow from box
    // 1.
    legame.aggiungi(campoNumero(tabella), true);
    for (const QString& campo : campiTesti())
        legame.aggiungi(campo, false, campo == QLatin1String("Data stampa") ? QStringLiteral("TOLD+") : QString());
    return legame;
}

} // namespace

const DefinizioneDocumento& definizioneDocumento(TipoDocumento tipo) {
    static const DefinizioneDocumento libretto{QStringLiteral("Stampa Libretto delle Misure"),
                                               QStringLiteral(" Numero Libretto"),
                                               tabelle::StampaLibretti,
                                               nullptr,
                                               QStringLiteral("Firme Libretto"),
                                               QString(),
                                               QStringLiteral("StampaLibretto")};
    // These definitions are built once and returned by reference. TestiDocumento and
    // DefinizioneDocumento hold references to their tables that must outlive every window.
    static const DefinizioneDocumento registro{QStringLiteral("Stampa Registro di Contabilità"),
                                               QStringLiteral(" N. Registro"),
                                               tabelle::StampaRegistro,
                                               nullptr,
                                               QStringLiteral("Firme Registro"),
                                               QStringLiteral("Stato Finale Lavori"),
                                               QStringLiteral("StampaRegistro")};
    // The statement keeps texts of its own; a number it has none for shows the register's.
    static const DefinizioneDocumento sal{QStringLiteral("Stampa Stato Avanzamento Lavori"),
                                          QStringLiteral(" Numero SAL"),
                                          tabelle::StampaSal,
                                          &tabelle::StampaRegistro,
                                          QStringLiteral("Firme Registro"),
                                          QStringLiteral("Stato Finale Lavori"),
                                          QStringLiteral("StampaSAL")};
    // The summary shares the register's texts.
    static const DefinizioneDocumento sommario{QStringLiteral("Stampa Sommario del Registro di Contabilità"),
                                               QStringLiteral(" N. Registro"),
                                               tabelle::StampaRegistro,
                                               nullptr,
                                               QStringLiteral("Firme Registro"),
                                               QStringLiteral("Stampa sviluppi"),
                                               QStringLiteral("StampaSommario")};
    switch (tipo) {
    case TipoDocumento::Libretto:
        return libretto;
    case TipoDocumento::Registro:
        return registro;
    case TipoDocumento::Sal:
        return sal;
    case TipoDocumento::Sommario:
        // Sommario falls through to the final return, which also answers any value outside the
        // four kinds.
        break;
    }
    return sommario;
}

Risultato<QList<int>> numeriDocumento(Archivio& lavoro, TipoDocumento tipo) {
    QList<int> numeri;
    // The register, statement and summary offer every number up to the highest book. For example,
    // an ultimoLibretto of 3 gives 1, 2 and 3, and 0 gives an empty list.
    if (tipo != TipoDocumento::Libretto) {
        const auto ultimo = ultimoLibretto(lavoro);
        if (!ultimo)
            return ultimo.errore();
        for (int n = 1; n <= *ultimo; ++n)
            numeri << n;
        return numeri;
    }
    // Every book that holds a measurement of either kind, whatever the gaps between them.
    const QString campo = q(campi::libretto::Libretto);
    // UNION drops the numbers found in both tables, and ORDER BY 1 sorts the merged list. For
    // example, books 1 and 3 in one table and 3 and 5 in the other give 1, 3, 5.
    auto r = lavoro.interroga(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL UNION SELECT %1 FROM %3 "
                                             "WHERE %1 IS NOT NULL ORDER BY 1")
                                  .arg(campo, q(tabelle::LibrettoMisure), q(tabelle::LavoriACorpo)));
    if (!r)
        return r.errore();
    while (r->next())
        numeri << r->value(0).toInt();
    return numeri;
}

FirmeDocumento firmeDaTesti(const QStringList& testi) {
    namespace t = testoDocumento;
    // value() gives an empty string for an index past the end, so a short list yields blank
    // signatures rather than failing.
    const auto testo = [&testi](int i) { return testi.value(i); };
    return {{{{testo(t::FirmaSinistra), testo(t::NomeSinistra)},
              {testo(t::FirmaCentro), testo(t::NomeCentro)},
              {testo(t::FirmaDestra), testo(t::NomeDestra)}}}};
}

// Only a definition with a fallback table, the statement's, gets a second binder.
TestiDocumento::TestiDocumento(TipoDocumento tipo) : tipo_(tipo), legame_(legameTesti(definizioneDocumento(tipo).tabella)) {
    if (const TabellaSchema* riserva = definizioneDocumento(tipo).riserva)
        legameRiserva_.emplace(legameTesti(*riserva));
}

Risultato<void> TestiDocumento::ricerca(Archivio& lavoro, const FileIni& ini, QStringList& testi) {
    namespace t = testoDocumento;
    // Padding to the ten texts lets the indexed reads and writes below stay in range whatever the
    // caller passed.
    while (testi.size() < t::Quanti)
        testi << QString();
    if (testi[t::Numero].trimmed().isEmpty())
        return Errore{LegameRecord::erroreChiaveVuota, QStringLiteral("Nessun numero scelto.")};
    // This copy restores what the window showed when neither table has a row for the number.
    const QStringList mostrati = testi;
    // The document's own table is read first, and the first row found ends the search. The null
    // entry stands for a document without a fallback.
    for (LegameRecord* legame : {&legame_, legameRiserva_ ? &*legameRiserva_ : nullptr}) {
        if (!legame)
            continue;
        const auto esito = legame->LeggiRecord(lavoro, testi);
        if (!esito)
            return esito.errore();
        if (*esito == LegameRecord::Esito::Trovato)
            return {};
    }
    // No row: the texts shown stay, the captions come from the settings.
    testi = mostrati;
    const QString& sezione = definizioneDocumento(tipo_).sezioneFirme;
    // The settings keys follow the stored field names, not the printed positions: index 4, printed
    // on the left, reads the key "destra".
    testi[t::FirmaSinistra] = ini.LeggiIni(sezione, QStringLiteral("destra")).value_or(QString());
    testi[t::FirmaCentro] = ini.LeggiIni(sezione, QStringLiteral("centro")).value_or(QString());
    testi[t::FirmaDestra] = ini.LeggiIni(sezione, QStringLiteral("sinistra")).value_or(QString());
    return {};
}

Risultato<void> TestiDocumento::memorizza(Archivio& lavoro, const QStringList& testi) {
    // Saving writes only the document's own table. A statement whose texts came from the
    // register's row is therefore saved as a new row of its own table.
    return legame_.ScriviRecord(lavoro, testi);
}

} // namespace lvx
