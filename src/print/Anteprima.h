#pragma once

#include "base/Risultato.h"
#include "print/SpoolStampa.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace lvx {

class Archivio;

// Paging through a previewed report: the current page (1-based, 0 before the first showing), the page
// count and the zoom, with the navigator's moves and caption.
class StatoAnteprima {
public:
    explicit StatoAnteprima(int pagine = 0) : pagine_(pagine) {}

    int pagine() const { return pagine_; }
    int corrente() const { return corrente_; }
    int zoom() const { return zoom_; }

    // Each returns true when the page changed. With one page nothing moves.
    bool prima();
    bool precedente();
    bool successiva();
    bool ultima();
    // Shows the first page the first time.
    bool inizia();

    void cambiaZoom() { zoom_ = zoom_ == 1 ? 2 : 1; }
    // "Pagina 1" until the first move, then "Pagina 3/12".
    QString didascalia() const;

private:
    bool vaiA(int pagina);
    int pagine_;
    int corrente_ = 0;
    int zoom_ = 1;
    bool spostata_ = false;
};

// Twips in an inch: the unit of the page.
inline constexpr double twipPerPollice = 1440;

// Device pixels per twip on a device of the given resolution in dots per inch (a printer's).
double pixelPerTwip(double puntiPerPollice);

// The printable area's top-left corner on the sheet, in twips: where the page's row 0, column 0 is
// drawn on paper and on the preview's sheet.
QPointF origineStampabile(const stampa::FormatoPagina& formato);

// The preview surface for a page of larghezza x altezza (twips) in a window of the given size (toolbar
// excluded): 80% of the window's width, or of its height when the page is taller, times the zoom.
QSizeF dimensioneSuperficie(QSizeF pagina, QSizeF finestra, int zoom);
// The same in the visible area of the preview's scroll area: the sheet takes 95% of it, times the zoom.
QSizeF dimensioneSuperficieInVista(QSizeF pagina, QSizeF vista, int zoom);

// Scroll-bar values (0-1000) that bring a point of the page (twips) to the middle of the view.
QPointF scorrimentoVerso(QPointF punto, QSizeF pagina);
// The scroll-bar positions, in pixels of a surface of the given size, that bring the point of the page
// (twips) to the middle of a view of the given size. They may fall outside the scroll bars' range,
// which holds them at its ends.
QPoint posizioneScorrimento(QPointF punto, QSizeF pagina, QSizeF superficie, QSizeF vista);

// The scale of the preview's sheet: a page larghezzaPagina twips wide drawn on a surface
// larghezzaSuperficie pixels wide.
class ScalaAnteprima {
public:
    ScalaAnteprima(double larghezzaPagina, double larghezzaSuperficie)
        : larghezzaPagina_(larghezzaPagina), larghezzaSuperficie_(larghezzaSuperficie) {}

    // Surface pixels per twip (0 on a surface of no width).
    double pixelPerTwip() const;
    // A point of the surface (pixels) as twips of the sheet; on a surface of no width, the point as it is.
    QPointF inPagina(QPointF puntoSuperficie) const;

private:
    double larghezzaPagina_;
    double larghezzaSuperficie_;
};

// Checks a print range before a print job starts: 1 <= da <= a <= pagine. The error's description is
// the message that says what is wrong.
Esito controllaIntervallo(int da, int a, int pagine);

// The PDF of a report: the job archive's path without its extension, then the report's suffix
// ("Scuola.LVX" and "_Libretto.pdf" give "Scuola_Libretto.pdf"). Empty without a suffix.
QString nomePdf(const QString& percorsoLavoro, const QString& suffisso);

// Fills the job's page table "Stampa" with one row per page, in one transaction. A read-only job is left
// as it is (its preview still works).
Risultato<void> scriviTabellaPagine(Archivio& lavoro, int pagine);

} // namespace lvx
