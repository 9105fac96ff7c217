// What every accounting document is printed from.
#include "documents/ContestoDocumento.h"

#include "input/Date.h"
#include "state/DatiAppalto.h"
#include "print/SpoolStampa.h"

#include <cmath>

namespace lvx {

namespace {

// Reads a field as text; a Null value gives an empty string, as QVariant::toString does.
QString testo(const Record& r, const CampoSchema& campo) {
    return r.valore(campo).toString();
}

} // namespace

QString ContestoDocumento::dataStampa() const {
    // The text is trimmed first, so a date typed with blanks around it is still recognised as a
    // date.
    const QString scritta = testi.value(testoDocumento::DataStampa).trimmed();
    // A date the box completed prints as it is; anything else as typed.
    if (const auto data = testoInData(scritta))
        return dataInTesto(*data);
    return scritta;
}

Risultato<ContestoDocumento> leggiContestoDocumento(Archivio& lavoro, int numero, QStringList testi, bool opzione,
                                                    const FormatiNumerici& formati) {
    ContestoDocumento c;
    c.numero = numero;
    c.testi = std::move(testi);
    // Pads the texts with empty strings up to testoDocumento::Quanti, so every later lookup by
    // index finds a slot; a longer list is kept as given.
    while (c.testi.size() < testoDocumento::Quanti)
        c.testi << QString();
    c.opzione = opzione;
    c.formati = formati;
    auto cifre = leggiCifreContratto(lavoro);
    if (!cifre)
        return cifre.errore();
    c.contratto = *cifre;
    const auto appalto = lavoro.primoRecord(tabelle::Appalto);
    if (!appalto)
        return appalto.errore();
    // The outer check is the read's error; the inner one is whether the table has a record at all.
    // Without one the texts stay empty and codificaCorpo stays 0.
    if (*appalto) {
        namespace a = campi::appalto;
        const Record& r = **appalto;
        c.testiContratto.lavoriDi = testo(r, a::LavoriDi);
        c.testiContratto.enteAppaltante = testo(r, a::EnteAppaltante);
        const QString ditta = testo(r, a::DittaApp);
        const QString sede = testo(r, a::SedeDitta);
        // Two lines only when both parts are there: a missing one leaves the other alone, so a
        // blank address gives just the contractor's name.
        c.testiContratto.impresa = ditta.isEmpty() || sede.isEmpty() ? ditta + sede : ditta + QStringLiteral("\r\n") + sede;
        c.testiContratto.contratto = testo(r, a::Contratto);
        c.codificaCorpo = numeroCodifica(r.valore(a::Codifica1)).value_or(0);
    }
    if (auto caricati = CaricaDatiAppalto(lavoro, c.tabelle); !caricati)
        return caricati.errore();
    return c;
}

GeometriaDocumento impostaBaseDocumento(stampa::SpoolStampa& spool) {
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(7);
    spool.ImpostaGrassetto(false);
    spool.setUnitaRiga(spool.altezzaTesto());
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    GeometriaDocumento g;
    // Both sizes are in units of the base font. With 60 whole rows, L is 50, leaving ten rows
    // under the body; C and X are not rounded.
    g.l = std::floor(spool.altezzaStampabile() / spool.unitaRiga()) - 10;
    g.c = spool.larghezzaStampabile() / spool.unitaColonna() - 3;
    g.x = spool.larghezzaStampabile() / spool.unitaColonna() / 2;
    return g;
}

} // namespace lvx
