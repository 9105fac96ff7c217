#include "print/Anteprima.h"

#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "base/Percorsi.h"


namespace lvx {

bool StatoAnteprima::vaiA(int pagina) {
    if (pagine_ <= 0 || pagina < 1 || pagina > pagine_ || pagina == corrente_)
        return false;
    corrente_ = pagina;
    spostata_ = true;
    return true;
}

bool StatoAnteprima::inizia() {
    if (pagine_ <= 0)
        return false;
    corrente_ = 1;
    return true;
}

bool StatoAnteprima::prima() { return pagine_ > 1 && vaiA(1); }
bool StatoAnteprima::precedente() { return pagine_ > 1 && vaiA(corrente_ - 1); }
bool StatoAnteprima::successiva() { return pagine_ > 1 && vaiA(corrente_ + 1); }
bool StatoAnteprima::ultima() { return pagine_ > 1 && vaiA(pagine_); }

QString StatoAnteprima::didascalia() const {
    if (!spostata_)
        return QStringLiteral("Pagina 1");
    return QStringLiteral("Pagina") + numeroInTestoConSegno(corrente_) + QStringLiteral("/") + QString::number(pagine_);
}

QSizeF dimensioneSuperficie(QSizeF pagina, QSizeF finestra, int zoom) {
    if (pagina.width() <= 0 || pagina.height() <= 0)
        return {};
    double w = 0.8 * finestra.width();
    double h = pagina.height() / pagina.width() * w;
    if (h > 0.8 * finestra.height()) {
        h = 0.8 * finestra.height();
        w = h * pagina.width() / pagina.height();
    }
    return QSizeF(w * zoom, h * zoom);
}

QPointF scorrimentoVerso(QPointF punto, QSizeF pagina) {
    if (pagina.width() <= 0 || pagina.height() <= 0)
        return QPointF(500, 500);
    return QPointF(std::clamp(std::round(punto.x() / pagina.width() * 1000), 0.0, 1000.0),
                   std::clamp(std::round(punto.y() / pagina.height() * 1000), 0.0, 1000.0));
}

bool controllaIntervallo(int da, int a, int pagine, QString* messaggio) {
    QString m;
    if (pagine <= 0)
        m = QStringLiteral("La stampa non ha pagine.");
    else if (da < 1)
        m = QStringLiteral("La prima pagina da stampare deve essere almeno 1.");
    else if (a > pagine)
        m = QStringLiteral("L'ultima pagina da stampare non può superare %1: la stampa ha %1 pagine.").arg(pagine);
    else if (da > a)
        m = QStringLiteral("La prima pagina (%1) viene dopo l'ultima (%2).").arg(da).arg(a);
    if (messaggio)
        *messaggio = m;
    return m.isEmpty();
}

QString nomePdf(const QString& percorsoLavoro, const QString& suffisso) {
    if (suffisso.isEmpty() || percorsoLavoro.isEmpty())
        return {};
    return percorsoSenzaEstensione(percorsoLavoro) + suffisso;
}

Risultato<void> scriviTabellaPagine(Archivio& lavoro, int pagine) {
    if (lavoro.solaLettura())
        return {};
    Archivio::Transazione t(lavoro);
    if (!t.avvio())
        return t.avvio();
    if (auto r = lavoro.svuota(tabelle::Stampa); !r)
        return r;
    QVariantList riga(schema::tabellaLavoro(tabelle::Stampa)->campi.size());
    for (int p = 1; p <= pagine; ++p) {
        riga[campi::stampa::Stampa.indice()] = QString::number(p); // "Pagina" is numbered by the archive
        if (auto r = lavoro.aggiungi(tabelle::Stampa, riga); !r)
            return r.errore();
    }
    return t.commit();
}

} // namespace lvx
