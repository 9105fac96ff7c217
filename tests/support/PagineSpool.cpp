#include "support/PagineSpool.h"

#include "base/Visitatore.h"
#include "print/FilePagina.h"
#include "print/SpoolStampa.h"
#include "support/DispositivoRegistrazione.h"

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
    QStringList campi{QString::number(codiceRecord(record))};
    std::visit(
        Visitatore{
            [&](const TestaPagina& r) {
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

} // namespace lvx::test
