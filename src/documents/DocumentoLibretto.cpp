// The measured-works book.
#include "documents/DocumentoLibretto.h"

#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "archive/ErroriSqlite.h"
#include "documents/ArredoDocumento.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace lvx {

using stampa::SpoolStampa;

namespace {

namespace cl = campi::libretto;
using sqlElenco::q;

// The columns of the book: number, date, article, codes, description, attachments, partial, quantity,
// note mark.
constexpr int colonneLibretto = 9;

// The heading shared by the body pages and the note pages.
QString titoloPagine(int numero) {
    return QStringLiteral("LIBRETTO DELLE MISURE S.A.L. %1  (A MISURA)").arg(numero);
}

// The book's body: its pages' heading and closing, and one measurement at a time.
class CorpoLibretto : public CorpoDocumento {
public:
    CorpoLibretto(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                  const LayoutTabella& layout)
        : CorpoDocumento(spool, contesto, g, layout) {
        // Registers this body's heading and closing with the page body, so each page starts with
        // the heading and ends with the table closed and the signatures.
        corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) { chiusura(riga); }});
    }

    // One measurement: a row of the book's query, its item's texts joined.
    Esito misura(const QSqlQuery& r);
    // The end of the book: the table closed with the statement line and the signatures.
    void fine();
    // Returned as non-const so the caller can move the stamps out once printing ends.
    QList<TimbroMisura>& timbri() { return timbri_; }
    const QString& note() const { return note_; }
    int ultimaPagina() const { return corpo_.pagina(); }

private:
    void testa(double& riga) { intestazione(riga, {corpo_.pagina(), titoloPagine(c_.numero), c_.titolo()}); }
    void chiusura(double& riga);

    QList<TimbroMisura> timbri_;
    QString note_;
    int contatoreNote_ = 0;
    // Whether any measurement was printed; fine() closes a book with none differently.
    bool misure_ = false;
};

void CorpoLibretto::chiusura(double& riga) {
    stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
    BloccoFirme(spool_, c_.firme(), g_, riga);
}

Esito CorpoLibretto::misura(const QSqlQuery& r) {
    // The indexes follow the SELECT in StampaLibrettoMisure. 0 key, 1 number, 2 date, 3 section, 4
    // item, 5 notes, 6 developments, 7 attachments, 8–10 codings 2–4, 11 found flag, 12–15 price
    // id, short and full description, unit.
    const QString codice = r.value(4).toString();
    // The item's texts joined from "Prezzi Offerti" (nothing when the item is not there).
    std::optional<VoceOfferta> v;
    // Column 11 is "p.rowid IS NOT NULL": true only when the join found the item.
    if (r.value(11).toBool()) {
        v.emplace();
        v->id = r.value(12);
        v->descRidotta = r.value(13).toString();
        v->descrizione = r.value(14).toString();
        v->um = r.value(15).toString();
    }
    misure_ = true;

    double& riga = corpo_.riga();
    // Unless the row is already past L - 4, one row is skipped and ruled across the table to part
    // this measurement from the one before.
    if (!corpo_.seOltre(g_.l - 4)) {
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneLibretto), 1);
    }
    riga += 1;
    // The stamp is the page of the measurement's heading, wherever its lines end.
    timbri_.append({r.value(0).toString(), corpo_.pagina()});
    spool_.StampaDestra(riga, b(1) - 0.25, 0, r.value(1).toString());
    spool_.StampaCentro(riga, (b(1) + b(2)) / 2, b(2) - b(1), dataInTesto(dataDaArchivio(r.value(2))));
    if (v && !v->id.isNull())
        spool_.StampaDestra(riga, b(3) - 0.25, 0, numeroInTesto(v->id.toDouble()));
    // The three codes stack on this row and the two under it, and any empty one leaves its row
    // blank.
    for (int i = 0; i < 3; ++i)
        if (const QString codifica = r.value(8 + i).toString(); !codifica.isEmpty())
            spool_.StampaCentro(riga + i, (b(3) + b(4)) / 2, b(4) - b(3), codifica);
    if (const QString allegati = r.value(7).toString(); !allegati.isEmpty())
        spool_.StampaSinistra(riga, b(5) + 0.25, b(6) - b(5), allegati);

    const double colonnaTesto = b(4) + 0.25;
    const double larghezzaTesto = b(5) - b(4) - 0.5;
    const double fondo = g_.l - 2;
    // A measurement whose item is not found still prints its code, as "[code] ".
    QString intestazione = QStringLiteral("[") + codice + QStringLiteral("] ");
    if (v)
        intestazione += v->descRidotta;
    corpo_.paragrafo(colonnaTesto, larghezzaTesto, fondo, intestazione, SpoolStampa::ModoGiustificato);
    if (v && !v->descrizione.isEmpty())
        corpo_.paragrafo(colonnaTesto, larghezzaTesto, fondo, v->descrizione, SpoolStampa::ModoGiustificato);

    // Prints the development lines under the texts, with partials ending at column 7, and gives
    // the quantity summed from them. Text stops at L - 2, and L - 4 is passed as the other row
    // limit.
    const double quantita =
        RigheSviluppi(corpo_, righeDaSviluppi(r.value(6).toString()), colonnaTesto, larghezzaTesto, fondo, g_.l - 4, b(7) - 0.25);
    // The total is the sum of the partials as printed: the valuation's quantity.
    spool_.StampaDestra(riga, b(5) - 0.25, 0, QStringLiteral("Totale ") + (v ? v->um : QString()));
    spool_.StampaDestra(riga, b(8) - 0.25, 0, formatta(quantita, modelloQuantitaDocumento));
    const QString annotazioni = r.value(5).toString();
    // Notes are numbered from 1 in book order: the second measurement with a note gets "(2)". Its
    // text collects in note_ under that mark, with a blank line after.
    if (!annotazioni.trimmed().isEmpty()) {
        ++contatoreNote_;
        const QString segno = QStringLiteral("(%1)").arg(contatoreNote_);
        spool_.StampaCentro(riga, (b(8) + b(9)) / 2, b(9) - b(8), segno);
        note_ += segno + QStringLiteral("\r\n") + annotazioni + QStringLiteral("\r\n\r\n");
    }
    return {};
}

void CorpoLibretto::fine() {
    // With no measurements the body just ends, with no statement line.
    if (!misure_) {
        corpo_.fine();
        return;
    }
    // The last page closes with the statement line above the signatures.
    corpo_.setPagina({});
    double& riga = corpo_.riga();
    stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
    riga += 1;
    spool_.StampaSinistra(riga, b(0) + 0.25, 0,
                          QStringLiteral("EMESSO S.A.L. n.%1 per lavori a tutto il %2").arg(c_.numero).arg(c_.dataStampa()));
    riga += 1;
    spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneLibretto), 3);
    BloccoFirme(spool_, c_.firme(), g_, riga);
    corpo_.fine();
    spool_.NuovaPagina();
}

// The note pages: the notes' text, page after page, under a heading of their own.
void paginaNote(SpoolStampa& spool, const ContestoDocumento& c, GeometriaDocumento g, QString& note) {
    spool.StampaRiquadro(g.l + 6, g.x - 6, g.l + 8.5, g.x + 6, 1, 0);
    double riga = 2;
    QString ente = c.testiContratto.enteAppaltante;
    spool.StampaParagrafo(3, g.c / 3, riga, 4, ente, SpoolStampa::ModoSinistra, 1);
    spool.StampaTesto(5, g.x, 0, 12, 2, QStringLiteral("100"), titoloPagine(c.numero));
    spool.StampaTesto(6.5, g.x, 0, 10, 2, QStringLiteral("000"), c.titolo());
    spool.LineaOrizzontale(8, 4, g.c, 3);
    spool.StampaTesto(9, g.x, 0, 12, 2, QStringLiteral("100"), QStringLiteral("ANNOTAZIONI"));
    // The notes in 9 points, on rows and columns of that size.
    spool.ImpostaDimensione(9);
    spool.ImpostaGrassetto(false);
    spool.setUnitaRiga(spool.altezzaTesto() * 1.2);
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    const double ultima = std::floor(spool.altezzaStampabile() / spool.unitaRiga()) - 3;
    const double destra = spool.larghezzaStampabile() / spool.unitaColonna() - 3;
    spool.ScriviTestaPagina();
    riga = 10;
    spool.StampaParagrafo(6, destra - 2, riga, ultima, note, SpoolStampa::ModoGiustificato, 1);
    // Back to the base font and units before the next page, which may be another note page.
    impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    spool.NuovaPagina();
}

} // namespace

Risultato<QList<TimbroMisura>> StampaLibrettoMisure(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c,
                                                     const FileIni& ini) {
    // The layout is read before anything is printed, so a bad section fails with no output.
    const auto layout = layoutDocumento(ini, sezioneLibretto, colonneLibretto);
    if (!layout)
        return layout.errore();
    // The measurements in book order, each with its item's texts: the item found as a lookup finds it,
    // on its section and code without the blanks around them, through the offered prices' key.
    const CondizioneLibretto dove = condizioneLibretto(c.numero, QStringLiteral("m"));
    namespace po = campi::prezziOfferti;
    const auto m = [](const CampoSchema& campo) { return QStringLiteral("m.") + q(campo); };
    const auto p = [](const CampoSchema& campo) { return QStringLiteral("p.") + q(campo); };
    const QString misure = QStringList{m(cl::Chiave), m(cl::Misura), m(cl::DataMisura), m(cl::Sezione), m(cl::Voce),
                                       m(cl::Annotazioni), m(cl::Sviluppi), m(cl::Allegati), m(cl::Codifica2),
                                       m(cl::Codifica3), m(cl::Codifica4)}
                               .join(QStringLiteral(", "));
    // A LEFT JOIN keeps a measurement whose item has no offered price, with its item columns NULL.
    // The book's section and item are trimmed before matching. The first arg fills %1 to %8 and
    // the second fills %9 to %13.
    auto righe = lavoro.interroga(
        QStringLiteral("SELECT %1, p.rowid IS NOT NULL, %2, %3, %4, %5 FROM %6 m LEFT JOIN %7 p ON %8 = trim(%9) AND "
                       "%10 = trim(%11) WHERE %12 ORDER BY %13")
            .arg(misure, p(po::ID), p(po::DescRidotta), p(po::Descrizione), p(po::UM), q(tabelle::LibrettoMisure),
                 q(tabelle::PrezziOfferti), p(po::Sezione), m(cl::Sezione))
            .arg(p(po::Voce), m(cl::Voce), dove.sql, m(cl::Chiave)),
        dove.parametri);
    if (!righe)
        return righe.errore();
    // The rows are read once, in order, with next().
    righe->setForwardOnly(true);

    if (!spool.ApriStampa())
        return spool.errore();
    const GeometriaDocumento g = impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    // The cover prints for every contract type.
    CopertinaDocumento(spool, c, g,
                       {QStringLiteral("LIBRETTO DELLE MISURE"),
                        QStringLiteral("EMESSO S.A.L. n.%1 per lavori a tutto il %2").arg(c.numero).arg(c.dataStampa()),
                        false, false, {}});
    QList<TimbroMisura> timbri;
    // A contract of lump-sum works only has no measured-works book: its cover alone.
    if (c.tipoLavori() != 1) {
        CorpoLibretto corpo(spool, c, g, *layout);
        // Reading stops when the spool reports an error, and a failed measurement returns at once.
        while (righe->next() && !spool.errore())
            if (auto r = corpo.misura(*righe); !r)
                return r.errore();
        // next() returning false may also mean a query error, so lastError is checked to tell an
        // error from the end of the rows.
        if (righe->lastError().isValid())
            return erroreSqlite(righe->lastError(), lavoro.percorso());
        corpo.fine();
        QString note = corpo.note();
        // One call per note page, until every note is printed or the spool fails.
        while (!note.isEmpty() && !spool.errore())
            paginaNote(spool, c, g, note);
        timbri = std::move(corpo.timbri());
    }
    if (!spool.ChiudiStampa())
        return spool.errore();
    return timbri;
}

// Writes today's date and each measurement's book page, found by its key, inside one transaction.
// An empty list writes nothing, and the first failed update returns before the commit.
Esito TimbraLibretto(Archivio& lavoro, const QList<TimbroMisura>& timbri, const QDate& oggi) {
    if (timbri.isEmpty())
        return {};
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio();
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                            .arg(q(tabelle::LibrettoMisure), q(cl::DataStampa), q(cl::PaginaLibretto), q(cl::Chiave));
    for (const TimbroMisura& t : timbri)
        if (auto r = lavoro.esegui(sql, {oggi, double(t.pagina), t.chiave}); !r)
            return r;
    return transazione.commit();
}

// Stamps only when a date is given and the book printed without error, so a failed print stamps
// nothing.
Esito GeneraLibretto(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto, const FileIni& ini,
                     std::optional<QDate> timbro) {
    const auto timbri = StampaLibrettoMisure(spool, lavoro, contesto, ini);
    if (!timbri)
        return timbri.errore();
    return timbro ? TimbraLibretto(lavoro, *timbri, *timbro) : Esito{};
}

} // namespace lvx
