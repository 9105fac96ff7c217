/*
 * Reads the contract figures from the first Appalto record and computes the net amount of a
 * measured book's works under the contract's discount mode. leggiCifreContratto reads null fields
 * as 0 and takes the mode from ApplRibasso. NettoLavoriMisura sums the section amounts and splits
 * them as the mode requires. avvisoQuotaSicurezza gives the message both it and the window use
 * when a mode's base is zero. Totals go through SommaEsatta, each term first rounded to the amount
 * pattern.
 */
#include "accounting/ContrattoAppalto.h"

#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "state/DatiAppalto.h"

namespace lvx {

namespace {

double numero(const Record& riga, const CampoSchema& campo) {
    const QVariant v = riga.valore(campo);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Each term is rounded before it is added, so the total equals the sum of the figures as printed.
double sommaArrotondati(std::initializer_list<double> termini, const QString& modello) {
    SommaEsatta somma(modello);
    for (const double t : termini)
        somma += arrotondaConModello(t, modello);
    return somma.valore();
}

} // namespace

// Only 1, 2 or 3 is cast to a mode. Null, unreadable or other numbers give VociAlNettoSicurezza.
ModoRibasso modoRibasso(const QVariant& applRibasso) {
    if (!applRibasso.isNull())
        if (const auto n = leggiNumero(applRibasso.toString()); n && (*n == 1 || *n == 2 || *n == 3))
            return static_cast<ModoRibasso>(static_cast<int>(*n));
    return ModoRibasso::VociAlNettoSicurezza;
}

int CifreContratto::tipoLavori() const { return TipoLavori(misuraLavoriNetto, baseDAsta1); }

double CifreContratto::totaleSicurezza(const QString& modelloImporti) const {
    return sommaArrotondati({misuraCostiSicur, misuraOnSicSpGen}, modelloImporti);
}

double CifreContratto::importoContrattoNetto(const QString& modelloImporti) const {
    return sommaArrotondati({misuraLavoriNetto, misuraManodopera, misuraCostiSicur, misuraOnSicSpGen},
                            modelloImporti);
}

Risultato<CifreContratto> leggiCifreContratto(Archivio& lavoro) {
    const auto appalto = lavoro.primoRecord(tabelle::Appalto);
    if (!appalto)
        return appalto.errore();
    CifreContratto c;
    // A contract with no Appalto record gives default figures with presente false, not an error.
    if (!*appalto)
        return c;
    namespace a = campi::appalto;
    const Record& r = **appalto;
    c.presente = true;
    c.importoLavori = numero(r, a::ImportoLavori);
    c.misuraRibasso = numero(r, a::MisuraRibasso);
    c.misuraLavoriNetto = numero(r, a::MisuraLavoriNetto);
    c.misuraManodopera = numero(r, a::MisuraManodopera);
    c.misuraOnSicSpGen = numero(r, a::MisuraOnSicSpGen);
    c.misuraCostiSicur = numero(r, a::MisuraCostiSicur);
    c.baseDAsta1 = numero(r, a::BaseDAsta1);
    c.oneriSicur1 = numero(r, a::OneriSicur1);
    c.ribasso1 = numero(r, a::Ribasso1);
    c.importoContratto = numero(r, a::ImportoContratto);
    c.sommeADisposizione = numero(r, a::SommeADisposizione);
    c.anticipazione = numero(r, a::Anticipazione);
    c.modo = modoRibasso(r.valore(a::ApplRibasso));
    return c;
}

// Only the two modes that divide by a base can warn, and the text names the fields whose sum is
// zero.
std::optional<QString> avvisoQuotaSicurezza(const CifreContratto& c) {
    switch (c.modo) {
    case ModoRibasso::RibassoGenerale:
        if (c.misuraLavoriNetto + c.misuraCostiSicur == 0)
            return QStringLiteral("Impossibile calcolare la quota della sicurezza con il ribasso generale: nel "
                                  "contratto la somma di \"Importo lavori ribassato\" e \"Costi sicurezza\" è zero.");
        break;
    case ModoRibasso::VociAlNettoSicurezza:
        if (c.importoLavori + c.misuraManodopera + c.misuraOnSicSpGen == 0)
            return QStringLiteral("Impossibile calcolare la quota degli oneri di sicurezza in spese generali: nel "
                                  "contratto la somma di \"Imp. soggetto a ribasso\", \"Importo manodopera\" e "
                                  "\"On.Sic. in spese generali\" è zero.");
        break;
    case ModoRibasso::VociRibassate:
        break;
    }
    return std::nullopt;
}

Risultato<NettoLavori> NettoLavoriMisura(const CifreContratto& c, const QList<ImportoSezione>& sezioni,
                                         const FormatiNumerici& formati) {
    const QString& modello = formati.App_Imp_Sta;
    const auto arrotonda = [&](double v) { return arrotondaConModello(v, modello); };
    // The section amounts are sums of amounts rounded with either amount pattern (list prices in mode 2
    // are valued with the calculation pattern): summed in the finer one.
    const QString& piuFine = decimaliModello(formati.App_Imp_Cal) > decimaliModello(modello) ? formati.App_Imp_Cal
                                                                                               : modello;
    SommaEsatta tutte(piuFine);
    for (const ImportoSezione& s : sezioni)
        tutte += s.importo;
    // misuraRibasso is a percentage: 12.5 gives a factor of 0.875.
    const double fattore = 1 - c.misuraRibasso / 100;

    NettoLavori n;
    n.modo = c.modo;
    n.lavori = tutte.valore();
    SommaEsatta netto(modello);
    switch (c.modo) {
    case ModoRibasso::VociRibassate:
        // In this mode the rounded total of the works is itself the net.
        n.lavori = arrotonda(n.lavori);
        netto += n.lavori;
        break;
    case ModoRibasso::RibassoGenerale: {
        const double base = c.misuraLavoriNetto + c.misuraCostiSicur;
        // A zero base is an error only when there are works to split; with no works every part is
        // 0.
        if (base == 0 && n.lavori != 0)
            return Errore{Errore::ErroreGenerico, *avvisoQuotaSicurezza(c)};
        // The safety share is proportional. Works of 50000 on a base of 100000 with 5000 of safety
        // costs give 2500, and 47500 is discounted.
        n.quotaSicurezza = base == 0 ? 0.0 : arrotonda(n.lavori / base * c.misuraCostiSicur);
        n.soggettoARibasso = n.lavori - n.quotaSicurezza;
        n.ribassati = arrotonda(fattore * n.soggettoARibasso);
        netto += n.quotaSicurezza;
        netto += n.ribassati;
        break;
    }
    case ModoRibasso::VociAlNettoSicurezza: {
        // Only sections 0 and 1 are used: the first gives works and labour, the second the safety
        // costs. A missing section reads as a default-constructed ImportoSezione.
        const ImportoSezione prima = sezioni.value(0);
        const double base = c.importoLavori + c.misuraManodopera + c.misuraOnSicSpGen;
        if (base == 0 && prima.importo != 0)
            return Errore{Errore::ErroreGenerico, *avvisoQuotaSicurezza(c)};
        n.quotaSicurezza = base == 0 ? 0.0 : arrotonda(c.misuraOnSicSpGen * prima.importo / base);
        n.manodopera = arrotonda(prima.manodopera);
        // The amount subject to the discount is the rounded works minus labour and the safety
        // share, worked out exactly.
        SommaEsatta soggetto(modello);
        soggetto += arrotonda(prima.importo);
        soggetto += -n.manodopera;
        soggetto += -n.quotaSicurezza;
        n.soggettoARibasso = soggetto.valore();
        n.ribassati = arrotonda(n.soggettoARibasso * fattore);
        // The second section's safety costs are rounded and added undiscounted.
        n.costiSicurezza = arrotonda(sezioni.value(1).importo);
        for (const double parte : {n.ribassati, n.manodopera, n.quotaSicurezza, n.costiSicurezza})
            netto += parte;
        break;
    }
    }
    // The net is the exact sum of the rounded parts that the mode added.
    n.netto = netto.valore();
    return n;
}

} // namespace lvx
