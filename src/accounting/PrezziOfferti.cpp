// The offered prices: the valuation rule and the query file of the offered-prices window.
#include "accounting/PrezziOfferti.h"

#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"

#include <QSet>
#include <array>

namespace lvx {

namespace {

namespace po = campi::prezziOfferti;
using sqlElenco::q;

const QString modelloPrezzo = QStringLiteral("#,##0.000");

bool nullo(const QVariant& v) {
    return v.isNull() || !v.isValid();
}

// Fields 0-11 of "Prezzi Offerti" are those of "EPU", same names and rules; "Recupera" copies each from
// its twin.
struct CampoCopiato {
    const CampoSchema& epu;
    const CampoSchema& offerto;
};
const std::array<CampoCopiato, 12>& campiCopiati() {
    namespace e = campi::epu;
    static const std::array<CampoCopiato, 12> c{{{e::Sezione, po::Sezione},
                                                 {e::Voce, po::Voce},
                                                 {e::DescRidotta, po::DescRidotta},
                                                 {e::DescEstesa, po::DescEstesa},
                                                 {e::Descrizione, po::Descrizione},
                                                 {e::UM, po::UM},
                                                 {e::Prezzo, po::Prezzo},
                                                 {e::Sic, po::Sic},
                                                 {e::PercMdO, po::PercMdO},
                                                 {e::Manodopera, po::Manodopera},
                                                 {e::Gruppo, po::Gruppo},
                                                 {e::ID, po::ID}}};
    return c;
}

// The conditions of the filter, every value bound.
QString condizioni(const FiltroPrezziOfferti& filtro, QVariantList& parametri) {
    QStringList c;
    if (!filtro.sezione.isEmpty()) {
        // The column compares without regard to case.
        c << q(po::Sezione) + QStringLiteral(" = ?");
        parametri << filtro.sezione.left(1);
    }
    if (!filtro.gruppo.isEmpty()) {
        c << sqlElenco::codiceConfrontato(q(po::Gruppo)) + QStringLiteral(" = upper(?)");
        parametri << filtro.gruppo.left(1).trimmed();
    }
    if (const QString voce = filtro.voce.trimmed(); !voce.isEmpty()) {
        // substr() counts characters, not UTF-16 units.
        c << QStringLiteral("substr(%1, 1, ?) = upper(?)").arg(sqlElenco::codiceConfrontato(q(po::Voce)));
        parametri << voce.toUcs4().size() << voce;
    }
    return c.join(QStringLiteral(" AND "));
}

} // namespace

CampiOfferta CampiOfferta::da(const Record& riga) {
    return {riga.valore(po::Prezzo), riga.valore(po::Manodopera), riga.valore(po::PrezzoOfferto),
            riga.valore(po::Ribasso)};
}

std::optional<Offerta> calcolaOfferta(const CampiOfferta& campi, QStringView formatoPrezzi) {
    const double prezzo = nullo(campi.prezzo) ? 0 : campi.prezzo.toDouble();
    double offerto = 0;
    if (!nullo(campi.prezzoOfferto) && campi.prezzoOfferto.toDouble() != 0) {
        offerto = campi.prezzoOfferto.toDouble();
    } else if (!nullo(campi.prezzo)) {
        // Ribasso is a Single and the factor is formed in its precision: 1,09 at 5 % is 1,035 here, where
        // double precision would make the product exactly 1,0355 and round it up.
        const float ribasso = nullo(campi.ribasso) ? 0.0f : static_cast<float>(campi.ribasso.toDouble());
        const float fattore = 1.0f - ribasso / 100.0f;
        offerto = arrotondaConModello(prezzo * static_cast<double>(fattore), formatoPrezzi);
    } else {
        return std::nullopt;
    }
    Offerta o{offerto, 0};
    if (prezzo != 0) {
        const double manodopera = nullo(campi.manodopera) ? 0 : campi.manodopera.toDouble();
        o.manodopera = arrotondaConModello(manodopera / prezzo * offerto, formatoPrezzi);
    }
    return o;
}

Risultato<QList<Record>> RicercaPrezziOfferti(Archivio& lavoro, const FiltroPrezziOfferti& filtro) {
    QVariantList parametri;
    const QString dove = condizioni(filtro, parametri);
    return lavoro.leggiDove(tabelle::PrezziOfferti, dove, parametri, {po::ID});
}

QStringList celleRigaOfferta(const Record& riga) {
    QStringList celle;
    for (int i = 0; i < riga.valori.size(); ++i) {
        const QVariant& v = riga.valori[i];
        if (nullo(v))
            celle << QString();
        else if (i == po::Prezzo.indice() || i == po::Manodopera.indice())
            celle << formatta(v.toDouble(), modelloPrezzo);
        else if (v.typeId() == QMetaType::QString)
            celle << v.toString();
        else
            celle << numeroInTesto(v.toDouble());
    }
    return celle;
}

Risultato<double> leggiPercentualeRibasso(const QString& risposta) {
    if (const auto v = TestoInNumero(risposta))
        return *v;
    return Errore{
        Errore::ConversioneTipo,
        QStringLiteral("La percentuale \"%1\" non è un numero: i prezzi offerti non sono stati aggiornati.")
            .arg(risposta)};
}

Risultato<int> AggiornaPrezziOfferti(Archivio& lavoro, double percentuale) {
    // Ribasso is checked and rounded as its field stores it; a 0 is stored as Null.
    const auto ribasso =
        Archivio::convertiPerCampo(*tabelle::PrezziOfferti.definizione(), po::Ribasso.indice(),
                                   percentuale == 0 ? QVariant() : QVariant(percentuale));
    if (!ribasso)
        return ribasso.errore();
    const QVariant valoreRibasso = ribasso->toDouble() == 0 ? QVariant() : *ribasso;

    // One statement copies every item the bill uses (the IN list names each item once, however many
    // lines use it; codes compare without regard to case, as the columns do) and either adds its row or
    // updates the row already there, leaving Prezzo offerto as it was. The values come from "EPU", whose
    // fields have the same rules, which the file checks again.
    QStringList colonne, origini, aggiornamenti;
    for (const CampoCopiato& c : campiCopiati()) {
        colonne << q(c.offerto);
        origini << QStringLiteral("e.") + q(c.epu);
        aggiornamenti << QStringLiteral("%1 = excluded.%1").arg(q(c.offerto));
    }
    colonne << q(po::PrezzoOfferto) << q(po::Ribasso);
    origini << QStringLiteral("NULL") << QStringLiteral("?");
    aggiornamenti << QStringLiteral("%1 = excluded.%1").arg(q(po::Ribasso));
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 (%2) SELECT %3 FROM %4 e WHERE (e.%5, e.%6) IN (SELECT %7, %8 FROM %9) "
            "ON CONFLICT (%10, %11) DO UPDATE SET %12")
            .arg(q(tabelle::PrezziOfferti), colonne.join(QStringLiteral(", ")),
                 origini.join(QStringLiteral(", ")), q(tabelle::Epu), q(campi::epu::Sezione),
                 q(campi::epu::Voce), q(campi::computo::Sezione), q(campi::computo::Voce),
                 q(tabelle::Computo))
            .arg(q(po::Sezione), q(po::Voce), aggiornamenti.join(QStringLiteral(", ")));

    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    auto scritto = lavoro.interroga(sql, {valoreRibasso});
    if (!scritto)
        return scritto.errore();
    const int righe = scritto->numRowsAffected();
    scritto->finish();
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return righe;
}

Risultato<int> RinumeraPrezziOfferti(Archivio& lavoro, const FiltroPrezziOfferti& filtro) {
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    const auto elencate = RicercaPrezziOfferti(lavoro, filtro);
    if (!elencate)
        return elencate.errore();
    const auto tutte = lavoro.leggiDove(tabelle::PrezziOfferti, {}, {}, {po::ID});
    if (!tutte)
        return tutte.errore();
    int numero = 0;
    const auto numera = [&](const Record& r) {
        return lavoro.modificaCampi(tabelle::PrezziOfferti, r.id, {po::ID.indice()}, {++numero});
    };
    QSet<qint64> numerate;
    for (const Record& r : *elencate) {
        if (auto fatto = numera(r); !fatto)
            return fatto.errore();
        numerate.insert(r.id);
    }
    const int elencateNumerate = numero;
    // The rows the filter hides follow, so that no number is given twice.
    for (const Record& r : *tutte) {
        if (numerate.contains(r.id))
            continue;
        if (auto fatto = numera(r); !fatto)
            return fatto.errore();
    }
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return elencateNumerate;
}

bool comandoRecupera(Archivio& lavoro, Interazione& interazione) {
    if (!interazione.domanda(testiPrezziOfferti::domandaAggiornamento))
        return false;
    const auto risposta = interazione.chiediTesto(testiPrezziOfferti::richiestaPercentuale);
    if (!risposta)
        return false;
    const auto percentuale = leggiPercentualeRibasso(*risposta);
    if (!percentuale) {
        interazione.MostraErrore(percentuale.errore());
        return false;
    }
    const Risultato<int> fatto = [&] {
        const Attesa attesa(interazione, QStringLiteral("Aggiornamento prezzi offerti"));
        return AggiornaPrezziOfferti(lavoro, *percentuale);
    }();
    if (!fatto) {
        interazione.MostraErrore(fatto.errore());
        return false;
    }
    return true;
}

bool comandoRinumera(Archivio& lavoro, Interazione& interazione, const FiltroPrezziOfferti& filtro) {
    if (!interazione.domanda(testiPrezziOfferti::domandaRinumerazione))
        return false;
    const Risultato<int> fatto = [&] {
        const Attesa attesa(interazione, QStringLiteral("Rinumerazione prezzi offerti"));
        return RinumeraPrezziOfferti(lavoro, filtro);
    }();
    if (!fatto) {
        interazione.MostraErrore(fatto.errore());
        return false;
    }
    return true;
}

} // namespace lvx
