#pragma once

#include "base/Risultato.h"
#include "print/Anteprima.h"

#include <QDialog>
#include <QPointF>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace lvx {

class Archivio;
class Interazione;

namespace stampa {

class SpoolStampa;

// `StampaPagine`: draws pages da..a (1-based) of a closed report on the printer, each page with the
// same measures as the preview and the PDF. A range outside the report is refused before any job starts;
// a failure midway aborts the job and is returned.
Esito StampaPagine(const SpoolStampa& spool, QPrinter& stampante, int da, int a);

// The page being previewed, drawn on a white surface of the size the preview gives it.
class SuperficiePagina : public QWidget {
    Q_OBJECT
public:
    SuperficiePagina(const SpoolStampa& spool, QWidget* parent);
    void mostraPagina(int pagina) { pagina_ = pagina; update(); }
    // A point of the widget as twips of the page.
    QPointF inPagina(QPointF punto) const;

Q_SIGNALS:
    void cliccata(QPointF puntoPagina);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    const SpoolStampa& spool_;
    int pagina_ = 0;
};

// `frmPreview` ("Anteprima di Stampa"): the report page by page, with the navigator ("Pagina n/N"),
// Page Up/Down, a click on the page to zoom in on that point and back, "&Stampa ..." on a printer chosen
// in `FrmStampa` and "&Esporta PDF ..." (when the report has a PDF name). Printing or exporting closes it;
// a failure is reported and leaves it open.
class FinestraAnteprima : public QDialog {
    Q_OBJECT
public:
    struct Impostazioni {
        QString nomePdf;          // empty: no PDF export
        QString fileLogo;         // the pages' logo picture
        QString* stampante = nullptr; // the program's current printer, kept between previews
        Archivio* lavoro = nullptr;   // the open job, whose page table lists the pages
        bool pdfA = true;             // the exported PDF is PDF/A-2b
    };

    FinestraAnteprima(const SpoolStampa& spool, Interazione& interazione, Impostazioni impostazioni,
                      QWidget* parent = nullptr);

    // Shows the preview of a closed report modally; a report without pages gives a message instead.
    static void mostra(const SpoolStampa& spool, Interazione& interazione, Impostazioni impostazioni,
                       QWidget* parent);
    // A report run: the wait pointer and the status text while the generator lays the report out into a
    // new spool, then the preview. The generator's failure is shown instead; false then.
    static bool genera(Interazione& interazione, const QString& attesa,
                       const std::function<Esito(SpoolStampa&)>& generatore, Impostazioni impostazioni, QWidget* parent);

    const StatoAnteprima& stato() const { return stato_; }
    const Impostazioni& impostazioni() const { return impostazioni_; }
    QString didascaliaNavigatore() const;
    QSize dimensioneSuperficie() const;
    QPushButton* pulsantePdf() const { return pdf_; }

    void primaPagina();
    void paginaPrecedente();
    void paginaSuccessiva();
    void ultimaPagina();
    // The zoom changes and the clicked point (page twips) comes to the middle of the view.
    void zoomSu(QPointF puntoPagina);

    // "&Stampa ...": the printer dialog, then the pages; true when printed.
    bool stampa();
    // "&Esporta PDF ...": the whole report to the PDF file, opened in the desktop's viewer; true when written.
    bool esportaPdf();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void disponi();
    void aggiorna();

    const SpoolStampa& spool_;
    Interazione& interazione_;
    Impostazioni impostazioni_;
    StatoAnteprima stato_;
    QPointF puntoZoom_;
    QScrollArea* area_;
    SuperficiePagina* superficie_;
    QLabel* navigatore_;
    QPushButton* pdf_;
};

} // namespace stampa
} // namespace lvx
