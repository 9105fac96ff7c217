/*
 * Keeps a preview's page navigation and the geometry that sizes its sheet, turns surface pixels
 * into twips and places the scroll bars; it also checks print ranges, names PDFs and fills the
 * job's page table. Every navigator move goes through vaiA, whose first success sets spostata_ and
 * switches the caption from "Pagina 1" to the page count. dimensioneSuperficie fits the page's
 * proportions into a share of the window; posizioneScorrimento builds on scorrimentoVerso's 0-1000
 * values.
 */
#include "print/Anteprima.h"

#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "base/Percorsi.h"


namespace lvx {

// Refuses with no pages, a page out of range or the current one: with 12 pages at page 12,
// successiva asks for 13 and nothing moves.
bool StatoAnteprima::vaiA(int pagina) {
    if (pagine_ <= 0 || pagina < 1 || pagina > pagine_ || pagina == corrente_)
        return false;
    corrente_ = pagina;
    spostata_ = true;
    return true;
}

// Does not set spostata_, so the caption stays "Pagina 1".
bool StatoAnteprima::inizia() {
    if (pagine_ <= 0)
        return false;
    corrente_ = 1;
    return true;
}

// The one-page guard matters before the first showing: at page 0, vaiA(1) would otherwise succeed.
bool StatoAnteprima::prima() { return pagine_ > 1 && vaiA(1); }
bool StatoAnteprima::precedente() { return pagine_ > 1 && vaiA(corrente_ - 1); }
bool StatoAnteprima::successiva() { return pagine_ > 1 && vaiA(corrente_ + 1); }
bool StatoAnteprima::ultima() { return pagine_ > 1 && vaiA(pagine_); }

QString StatoAnteprima::didascalia() const {
    if (!spostata_)
        return QStringLiteral("Pagina 1");
    return QStringLiteral("Pagina") + numeroInTestoConSegno(corrente_) + QStringLiteral("/") + QString::number(pagine_);
}

namespace {

// The share of the window, and of the scroll area's visible part, the sheet takes at zoom 1.
constexpr double quotaFinestra = 0.8;
constexpr double quotaVista = 0.95;

// The scroll-bar values scorrimentoVerso gives run from 0 to this.
constexpr double scalaScorrimento = 1000;

} // namespace

double pixelPerTwip(double puntiPerPollice) {
    return puntiPerPollice / twipPerPollice;
}

QPointF origineStampabile(const stampa::FormatoPagina& formato) {
    return {(formato.larghezza - formato.larghezzaStampabile) / 2,
            (formato.altezza - formato.altezzaStampabile) / 2};
}

// Page 12000x16800 twips in a 1000x600 window: w = 800 gives h = 1120, over 480, so h = 480 and w
// = 342.9; zoom 2 gives 685.7x960.
QSizeF dimensioneSuperficie(QSizeF pagina, QSizeF finestra, int zoom) {
    if (pagina.width() <= 0 || pagina.height() <= 0)
        return {};
    double w = quotaFinestra * finestra.width();
    double h = pagina.height() / pagina.width() * w;
    if (h > quotaFinestra * finestra.height()) {
        h = quotaFinestra * finestra.height();
        w = h * pagina.width() / pagina.height();
    }
    return QSizeF(w * zoom, h * zoom);
}

QSizeF dimensioneSuperficieInVista(QSizeF pagina, QSizeF vista, int zoom) {
    // Dividing by 0.8 and multiplying by 0.95 turns the 80% share into 95% of the view.
    return dimensioneSuperficie(pagina, vista / quotaFinestra * quotaVista, zoom);
}

QPointF scorrimentoVerso(QPointF punto, QSizeF pagina) {
    if (pagina.width() <= 0 || pagina.height() <= 0)
        return QPointF(scalaScorrimento / 2, scalaScorrimento / 2);
    // The point as a share of the page, times 1000, rounded and held to 0-1000: x 6000 on a
    // 12000-wide page gives 500.
    return QPointF(
        std::clamp(std::round(punto.x() / pagina.width() * scalaScorrimento), 0.0, scalaScorrimento),
        std::clamp(std::round(punto.y() / pagina.height() * scalaScorrimento), 0.0, scalaScorrimento));
}

QPoint posizioneScorrimento(QPointF punto, QSizeF pagina, QSizeF superficie, QSizeF vista) {
    // Dividing back by 1000 gives the share to the nearest thousandth; minus half the view centres
    // the point, so it can be negative.
    const QPointF quota = scorrimentoVerso(punto, pagina) / scalaScorrimento;
    const QPointF centro(quota.x() * superficie.width(), quota.y() * superficie.height());
    return QPoint(static_cast<int>(centro.x() - vista.width() / 2),
                  static_cast<int>(centro.y() - vista.height() / 2));
}

double ScalaAnteprima::pixelPerTwip() const {
    return larghezzaPagina_ > 0 ? larghezzaSuperficie_ / larghezzaPagina_ : 0;
}

QPointF ScalaAnteprima::inPagina(QPointF puntoSuperficie) const {
    return larghezzaSuperficie_ > 0 ? puntoSuperficie * (larghezzaPagina_ / larghezzaSuperficie_)
                                    : puntoSuperficie;
}

Esito controllaIntervallo(int da, int a, int pagine) {
    const auto rifiuta = [](const QString& messaggio) { return Errore{Errore::ErroreGenerico, messaggio}; };
    // Checked in this order: no pages, then the first page, the last, the order; 5 to 3 of 10
    // pages gets the last message.
    if (pagine <= 0)
        return rifiuta(QStringLiteral("La stampa non ha pagine."));
    if (da < 1)
        return rifiuta(QStringLiteral("La prima pagina da stampare deve essere almeno 1."));
    if (a > pagine)
        return rifiuta(
            QStringLiteral("L'ultima pagina da stampare non può superare %1: la stampa ha %1 pagine.")
                .arg(pagine));
    if (da > a)
        return rifiuta(QStringLiteral("La prima pagina (%1) viene dopo l'ultima (%2).").arg(da).arg(a));
    return {};
}

QString nomePdf(const QString& percorsoLavoro, const QString& suffisso) {
    // Either argument empty gives an empty name.
    if (suffisso.isEmpty() || percorsoLavoro.isEmpty())
        return {};
    return percorsoSenzaEstensione(percorsoLavoro) + suffisso;
}

Risultato<void> scriviTabellaPagine(Archivio& lavoro, int pagine) {
    // A read-only job returns success without writing.
    if (lavoro.solaLettura())
        return {};
    Archivio::Transazione t(lavoro);
    if (!t.avvio())
        return t.avvio();
    // The table is emptied first so rows of an earlier print do not stay.
    if (auto r = lavoro.svuota(tabelle::Stampa); !r)
        return r;
    // One row of the table's width is reused for every page, only its Stampa field changing; with
    // pagine <= 0 the table is left empty.
    QVariantList riga(schema::tabellaLavoro(tabelle::Stampa)->campi.size());
    for (int p = 1; p <= pagine; ++p) {
        riga[campi::stampa::Stampa.indice()] = QString::number(p); // "Pagina" is numbered by the archive
        if (auto r = lavoro.aggiungi(tabelle::Stampa, riga); !r)
            return r.errore();
    }
    return t.commit();
}

} // namespace lvx
