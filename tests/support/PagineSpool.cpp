/*
 * Turns the pages of a print spool into text for tests. descriviRecord writes one page record as
 * its code and fields; righePagina groups text records into rows sorted by column; recordPagina
 * lists a page's records. fuoriAreaStampabile replays every page into a DispositivoRegistrazione
 * and parses its lines back to find coordinates outside the printable area. Pages are read with
 * leggiPagina, and an unreadable page gives an empty list or a marker line.
 */
#include "support/PagineSpool.h"

#include "base/Visitatore.h"
#include "print/FilePagina.h"
#include "print/SpoolStampa.h"
#include "support/DispositivoRegistrazione.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lvx::test {

using namespace stampa;

namespace {


QString flag(bool valore, QChar lettera) {
    return valore ? QString(lettera) : QStringLiteral("-");
}

QString virgolette(const QString& testo) {
    return QStringLiteral("«") + testo + QStringLiteral("»");
}

} // namespace

QString descriviRecord(const RecordPagina& record) {
    // The first field is the record's numeric code, followed by the fields of its kind, with
    // numbers written by cifre.
    QStringList campi{QString::number(codiceRecord(record))};
    std::visit(
        Visitatore{
            [&](const TestaPagina& r) {
                // Here the flag order is bold, underline, italic, unlike the recorder's bold,
                // italic, underline.
                campi << cifre(r.unitaRiga) << cifre(r.unitaColonna) << r.font << cifre(r.dimensione)
                      << flag(r.grassetto, u'G') + flag(r.sottolineato, u'S') + flag(r.corsivo, u'C');
            },
            [&](const RecordFont& r) { campi << r.nome; },
            [&](const RecordDimensione& r) { campi << cifre(r.dimensione); },
            [&](const RecordGrassetto& r) { campi << flag(r.attivo, u'G'); },
            [&](const RecordSottolineato& r) { campi << flag(r.attivo, u'S'); },
            [&](const RecordTesto& r) {
                campi << cifre(r.riga) << cifre(r.colonna) << cifre(r.larghezza) << cifre(r.dimensione)
                      << QString::number(r.allineamento) << r.stile << virgolette(r.testo);
            },
            [&](const RecordSinistra& r) {
                campi << cifre(r.riga) << cifre(r.colonna) << cifre(r.larghezza) << virgolette(r.testo);
            },
            [&](const RecordDestra& r) {
                campi << cifre(r.riga) << cifre(r.colonna) << cifre(r.spostamento) << virgolette(r.testo);
            },
            [&](const RecordCentro& r) {
                campi << cifre(r.riga) << cifre(r.colonna) << cifre(r.larghezza) << virgolette(r.testo);
            },
            [&](const RecordNumero& r) { campi << cifre(r.riga) << cifre(r.colonna) << virgolette(r.testo); },
            [&](const RecordRiquadro& r) {
                campi << cifre(r.riga1) << cifre(r.colonna1) << cifre(r.riga2) << cifre(r.colonna2)
                      << cifre(r.spessore) << QString::number(r.ombra);
            },
            [&](const RecordLineaOrizzontale& r) {
                campi << cifre(r.riga) << cifre(r.colonna1) << cifre(r.colonna2) << cifre(r.spessore);
            },
            [&](const RecordLineaVerticale& r) {
                campi << cifre(r.colonna) << cifre(r.riga1) << cifre(r.riga2) << cifre(r.spessore);
            },
            [&](const RecordImmagine& r) {
                campi << cifre(r.alto) << cifre(r.sinistra) << cifre(r.larghezza) << cifre(r.altezza)
                      << r.file;
            },
        },
        record);
    return campi.join(QLatin1Char(' '));
}

QString RigaTesti::a(double colonna) const {
    // Columns match within half a unit, and the first match wins: a(1134) finds a text at 1133.6.
    for (const auto& [c, t] : testi)
        if (std::abs(c - colonna) < 0.5)
            return t;
    return {};
}

bool RigaTesti::contiene(const QString& testo) const {
    for (const auto& t : testi)
        if (t.second == testo)
            return true;
    return false;
}

QList<RigaTesti> righePagina(const SpoolStampa& spool, int pagina) {
    // std::map keys rows by their exact double value, so rows come out in ascending order, and
    // rows that differ at all stay separate.
    std::map<double, QList<std::pair<double, QString>>> righe;
    const auto record = leggiPagina(spool.percorsoPagina(pagina));
    if (!record)
        return {};
    for (const RecordPagina& r : *record)
        std::visit(Visitatore{[&](const RecordTesto& t) { righe[t.riga].append({t.colonna, t.testo}); },
                              [&](const RecordSinistra& t) { righe[t.riga].append({t.colonna, t.testo}); },
                              [&](const RecordDestra& t) { righe[t.riga].append({t.colonna, t.testo}); },
                              [&](const RecordCentro& t) { righe[t.riga].append({t.colonna, t.testo}); },
                              [](const auto&) {}},
                   r);
    QList<RigaTesti> risultato;
    for (auto& [riga, testi] : righe) {
        // std::sort is not stable, so texts that share a column have no guaranteed order.
        std::sort(testi.begin(), testi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        risultato.append({riga, testi});
    }
    return risultato;
}

QStringList recordPagina(const SpoolStampa& spool, int pagina, bool soloDisegno) {
    QStringList righe;
    const auto record = leggiPagina(spool.percorsoPagina(pagina));
    if (!record)
        return {QStringLiteral("(pagina %1 illeggibile)").arg(pagina)};
    for (const RecordPagina& r : *record)
        if (!soloDisegno || disegna(r))
            righe << descriviRecord(r);
    return righe;
}

QStringList fuoriAreaStampabile(const SpoolStampa& spool) {
    QStringList fuori;
    const double larghezza = spool.larghezzaStampabile();
    const double altezza = spool.altezzaStampabile();
    // Half a unit of tolerance on each side: with a width of 10000, x = 10000.4 passes and 10000.6
    // is reported.
    const auto dentro = [&](double x, double y) { return x >= -0.5 && y >= -0.5 && x <= larghezza + 0.5 && y <= altezza + 0.5; };
    for (int p = 0; p < spool.numeroPagine(); ++p) {
        DispositivoRegistrazione registro;
        if (const Esito r = spool.RiproduciPagina(p, registro); !r) {
            fuori << QStringLiteral("pagina %1 illeggibile").arg(p);
            continue;
        }
        for (const QString& chiamata : std::as_const(registro.chiamate)) {
            // Splitting on spaces works because the coordinates come right after the call's name,
            // before any text that may contain spaces.
            const QStringList parti = chiamata.split(u' ');
            // The coordinates that follow the call's name: one point for a text, two for lines and boxes.
            const int punti = parti.value(0) == QLatin1String("testo") ? 1 : 2;
            for (int i = 0; i < punti; ++i)
                if (!dentro(parti.value(1 + 2 * i).toDouble(), parti.value(2 + 2 * i).toDouble()))
                    fuori << QStringLiteral("pagina %1: %2").arg(p).arg(chiamata);
        }
    }
    return fuori;
}

} // namespace lvx::test
