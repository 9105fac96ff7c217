#include "state/DatiAppalto.h"

#include "archive/Archivio.h"

namespace lvx {

namespace {

// Field positions in "Appalto".
constexpr int campoMisuraLavoriNetto = 20;
constexpr int campoCategorie = 29;
constexpr int campoBaseAsta1 = 31;
constexpr int campoCategorie1 = 40;
constexpr int campoCodifica2 = 41;

double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

int TipoLavori(double n, double c) {
    if (n != 0 && c == 0)
        return 3;
    if (n != 0 && c != 0)
        return 2;
    if (n == 0 && c != 0)
        return 1;
    return 0;
}

std::optional<int> numeroCodifica(const QVariant& valore) {
    if (valore.isNull())
        return std::nullopt;
    bool ok = false;
    const int k = valore.toInt(&ok);
    if (!ok || k < 1 || k > 10)
        return std::nullopt;
    return k;
}

bool CaricaDatiAppalto(Archivio& lavoro, DatiContratto& contratto, Errore* errore) {
    contratto.svuota();
    auto fallito = [&] {
        contratto.svuota();
        if (errore)
            *errore = lavoro.ultimoErrore();
        return false;
    };
    if (!lavoro.struttura(QStringLiteral("Appalto")))
        return fallito();
    std::optional<int> codifiche[3];
    if (const auto appalto = lavoro.primoRecord(QStringLiteral("Appalto"))) {
        contratto.TipoLavori =
            TipoLavori(numero(appalto->valore(campoMisuraLavoriNetto)), numero(appalto->valore(campoBaseAsta1)));
        if (!appalto->valore(campoCategorie).isNull())
            contratto.CategorieMisura = LeggiGriglia(appalto->valore(campoCategorie).toString());
        if (!appalto->valore(campoCategorie1).isNull())
            contratto.CategorieCorpo = LeggiGriglia(appalto->valore(campoCategorie1).toString());
        for (int i = 0; i < 3; ++i)
            codifiche[i] = numeroCodifica(appalto->valore(campoCodifica2 + i));
    } else if (lavoro.ultimoErrore()) {
        return fallito();
    }

    if (!lavoro.struttura(QStringLiteral("Dati Generali")))
        return fallito();
    const auto generali = lavoro.primoRecord(QStringLiteral("Dati Generali"));
    if (!generali) {
        if (lavoro.ultimoErrore())
            return fallito();
        return true;
    }
    TabellaTesto* tabelle[3] = {&contratto.CodificaFinanziamento, &contratto.CodificaManodopera,
                                &contratto.CodificaSupplementare};
    for (int i = 0; i < 3; ++i) {
        if (!codifiche[i])
            continue;
        const int k = *codifiche[i];
        const QVariant titolo = generali->valore(4 + 2 * k);
        if (titolo.isNull() || titolo.toString().trimmed().isEmpty())
            continue;
        const QVariant codici = generali->valore(5 + 2 * k);
        if (!codici.isNull())
            *tabelle[i] = LeggiGriglia(codici.toString());
        tabelle[i]->imposta(0, 0, titolo.toString().trimmed());
    }
    return true;
}

} // namespace lvx
