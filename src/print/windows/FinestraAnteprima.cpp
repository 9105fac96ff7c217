/*
 * Shows a closed spool in a modal preview dialog, and prints or exports it. genera runs a
 * generator into a local spool and, on success, mostra opens the dialog. The dialog's
 * SuperficiePagina repaints the current page by replaying it through DispositivoPainter. stato_
 * tracks the page and the zoom, and aggiorna and disponi push them to the label, the surface and
 * the scroll area. Clicking the surface zooms on the clicked point of the page. stampa and
 * esportaPdf hand the same spool to StampaPagine or EsportaPDF and close the dialog after a
 * success.
 */
#include "print/windows/FinestraAnteprima.h"

#include "archive/Archivio.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"

#include <QFileInfo>
#include "print/windows/AperturaPdf.h"
#include "print/windows/DispositivoPainter.h"
#include "print/windows/FinestreStampa.h"
#include "base/Interazione.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lvx::stampa {

namespace {

// The window's size before it is maximised, the navigator's width and the gap before the buttons.
constexpr QSize dimensioneIniziale(900, 700);
constexpr int larghezzaNavigatore = 110;
constexpr int spazioPulsanti = 24;

} // namespace

// da and a are 1-based and inclusive, and are checked against the report before the printer is
// touched; each page is replayed as index pagina - 1.
Esito StampaPagine(const SpoolStampa& spool, QPrinter& stampante, int da, int a) {
    if (const Esito intervallo = controllaIntervallo(da, a, spool.numeroPagine()); !intervallo)
        return intervallo;
    const FormatoPagina& f = spool.formato();
    // With full-page mode and a fixed A4 portrait layout, device coordinates start at the paper's
    // corner, so the printable origin is added by hand below.
    stampante.setFullPage(true);
    stampante.setPageSize(QPageSize(QPageSize::A4));
    stampante.setPageOrientation(QPageLayout::Portrait);
    QPainter pittore;
    if (!pittore.begin(&stampante))
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Impossibile avviare la stampa su \"%1\".").arg(stampante.printerName())};
    // The origin is in twips and must be scaled to device pixels, because the translation is
    // applied before DispositivoPainter scales the painter.
    const double scala = pixelPerTwip(stampante.resolution());
    const QPointF origine = origineStampabile(f) * scala;
    for (int pagina = da; pagina <= a; ++pagina) {
        // A new sheet is started only between pages, never before the first; a failed one abandons
        // the job.
        if (pagina > da && !stampante.newPage()) {
            stampante.abort();
            pittore.end();
            return Errore{Errore::ErroreGenerico, QStringLiteral("La stampa si è interrotta alla pagina %1.").arg(pagina)};
        }
        pittore.save();
        pittore.translate(origine);
        Esito riprodotta;
        {
            DispositivoPainter dispositivo(pittore, scala);
            riprodotta = spool.RiproduciPagina(pagina - 1, dispositivo);
        }
        pittore.restore();
        // A page that cannot be read aborts the whole job, and its error is returned as it is.
        if (!riprodotta) {
            stampante.abort();
            pittore.end();
            return riprodotta;
        }
    }
    // A failure at end still makes the whole print fail.
    if (!pittore.end())
        return Errore{Errore::ErroreGenerico, QStringLiteral("La stampa non è stata completata.")};
    return {};
}

SuperficiePagina::SuperficiePagina(const SpoolStampa& spool, QWidget* parent) : QWidget(parent), spool_(spool) {
    // The paint event fills the whole widget with white itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

QPointF SuperficiePagina::inPagina(QPointF punto) const {
    // Converts widget pixels to page twips at the scale that the surface's current width gives.
    return ScalaAnteprima(spool_.formato().larghezza, width()).inPagina(punto);
}

void SuperficiePagina::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.fillRect(rect(), Qt::white);
    pittore.setRenderHint(QPainter::Antialiasing, true);
    const FormatoPagina& f = spool_.formato();
    // The same scale is the pen scale, so line widths follow the size the page is shown at.
    const double scala = ScalaAnteprima(f.larghezza, width()).pixelPerTwip();
    pittore.translate(origineStampabile(f) * scala);
    DispositivoPainter dispositivo(pittore, scala, scala);
    // A page that cannot be read stays blank: painting has no way to report it, and printing or exporting
    // the same page says why.
    (void)spool_.RiproduciPagina(pagina_, dispositivo);
}

void SuperficiePagina::mouseReleaseEvent(QMouseEvent* evento) {
    // Only a left click zooms, and the position is passed on in page coordinates.
    if (evento->button() == Qt::LeftButton)
        Q_EMIT cliccata(inPagina(evento->position()));
}

FinestraAnteprima::FinestraAnteprima(const SpoolStampa& spool, Interazione& interazione, Impostazioni impostazioni,
                                     QWidget* parent)
    : QDialog(parent), spool_(spool), interazione_(interazione), impostazioni_(std::move(impostazioni)),
      stato_(spool.numeroPagine()) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Anteprima di Stampa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(dimensioneIniziale);

    auto* barra = new QHBoxLayout;
    // Tool buttons never take focus, so the page keys keep reaching keyPressEvent.
    auto pulsante = [&](const QString& testo, const QString& suggerimento, void (FinestraAnteprima::*azione)()) {
        auto* b = new QToolButton(this);
        b->setText(testo);
        b->setToolTip(suggerimento);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, azione);
        barra->addWidget(b);
    };
    pulsante(QStringLiteral("|◀"), QStringLiteral("Prima pagina (Ctrl+Home)"), &FinestraAnteprima::primaPagina);
    pulsante(QStringLiteral("◀"), QStringLiteral("Pagina precedente (Pag Su)"), &FinestraAnteprima::paginaPrecedente);
    navigatore_ = new QLabel(this);
    navigatore_->setObjectName(QStringLiteral("ScorriPagine"));
    navigatore_->setMinimumWidth(larghezzaNavigatore);
    navigatore_->setAlignment(Qt::AlignCenter);
    barra->addWidget(navigatore_);
    pulsante(QStringLiteral("▶"), QStringLiteral("Pagina successiva (Pag Giù)"), &FinestraAnteprima::paginaSuccessiva);
    pulsante(QStringLiteral("▶|"), QStringLiteral("Ultima pagina (Ctrl+End)"), &FinestraAnteprima::ultimaPagina);
    barra->addSpacing(spazioPulsanti);
    auto* stampa = new QPushButton(QStringLiteral("&Stampa ..."), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    // Not auto-default, so this button does not become the one Enter presses.
    stampa->setAutoDefault(false);
    connect(stampa, &QPushButton::clicked, this, &FinestraAnteprima::stampa);
    barra->addWidget(stampa);
    pdf_ = new QPushButton(QStringLiteral("&Esporta PDF ..."), this);
    pdf_->setObjectName(QStringLiteral("PDF"));
    pdf_->setAutoDefault(false);
    // Export is offered only when a PDF name was given.
    pdf_->setVisible(!impostazioni_.nomePdf.isEmpty());
    connect(pdf_, &QPushButton::clicked, this, &FinestraAnteprima::esportaPdf);
    barra->addWidget(pdf_);
    barra->addStretch(1);

    superficie_ = new SuperficiePagina(spool_, this);
    superficie_->setObjectName(QStringLiteral("Pic"));
    connect(superficie_, &SuperficiePagina::cliccata, this, &FinestraAnteprima::zoomSu);
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    area_->setWidget(superficie_);
    area_->setWidgetResizable(false);
    // The viewport's resize events come to eventFilter, which lays the page out again.
    area_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(area_, 1);

    // A page table that cannot be written is reported, but the preview still opens.
    if (impostazioni_.lavoro)
        if (const auto scritta = scriviTabellaPagine(*impostazioni_.lavoro, stato_.pagine()); !scritta)
            interazione_.MostraErrore(scritta.errore());
    // inizia runs before aggiorna and disponi, which read the current page and zoom from stato_.
    stato_.inizia();
    aggiorna();
    disponi();
}

void FinestraAnteprima::mostra(const SpoolStampa& spool, Interazione& interazione, Impostazioni impostazioni,
                               QWidget* parent) {
    // An empty report gets an information message instead of a dialog with no page to show.
    if (spool.numeroPagine() <= 0) {
        interazione.messaggio(QStringLiteral("La stampa non contiene pagine: non c'è niente da mostrare."),
                              Interazione::Icona::Informazione);
        return;
    }
    FinestraAnteprima anteprima(spool, interazione, std::move(impostazioni), parent);
    // exec blocks until the dialog closes, so the caller's spool must live until then.
    anteprima.setWindowState(Qt::WindowMaximized);
    anteprima.exec();
}

bool FinestraAnteprima::genera(Interazione& interazione, const QString& attesa,
                               const std::function<Esito(SpoolStampa&)>& generatore, Impostazioni impostazioni,
                               QWidget* parent) {
    // The spool is local: its private folder and pages exist only until this call returns, which
    // is after the modal preview has closed.
    SpoolStampa spool;
    Esito fatta;
    {
        // The wait indicator ends with this scope, before any error or the preview is shown.
        Attesa a(interazione, attesa);
        fatta = generatore(spool);
    }
    // The status line is cleared whatever the outcome.
    interazione.MostraStato(QString(), false);
    if (!fatta) {
        interazione.MostraErrore(fatta.errore());
        return false;
    }
    mostra(spool, interazione, std::move(impostazioni), parent);
    return true;
}

QString FinestraAnteprima::didascaliaNavigatore() const { return navigatore_->text(); }

QSize FinestraAnteprima::dimensioneSuperficie() const { return superficie_->size(); }

void FinestraAnteprima::aggiorna() {
    navigatore_->setText(stato_.didascalia());
    // stato_ counts pages from 1, the surface from 0.
    superficie_->mostraPagina(stato_.corrente() - 1);
}

void FinestraAnteprima::primaPagina() {
    // Each step repaints only when stato_ reports that the page changed.
    if (stato_.prima())
        aggiorna();
}
void FinestraAnteprima::paginaPrecedente() {
    if (stato_.precedente())
        aggiorna();
}
void FinestraAnteprima::paginaSuccessiva() {
    if (stato_.successiva())
        aggiorna();
}
void FinestraAnteprima::ultimaPagina() {
    if (stato_.ultima())
        aggiorna();
}

void FinestraAnteprima::disponi() {
    const FormatoPagina& f = spool_.formato();
    const QSizeF pagina(f.larghezza, f.altezza);
    const QSizeF vista = area_->viewport()->size();
    // The surface takes the size the zoom gives for the page in the current view; scroll positions
    // are set only when zoomed in.
    const QSizeF s = dimensioneSuperficieInVista(pagina, vista, stato_.zoom());
    superficie_->resize(s.toSize());
    if (stato_.zoom() > 1) {
        // The point last clicked comes to the middle of the view.
        const QPoint scorrimento = posizioneScorrimento(puntoZoom_, pagina, s, vista);
        area_->horizontalScrollBar()->setValue(scorrimento.x());
        area_->verticalScrollBar()->setValue(scorrimento.y());
    }
}

void FinestraAnteprima::zoomSu(QPointF puntoPagina) {
    puntoZoom_ = puntoPagina;
    // Each click moves stato_ to its next zoom before the surface is resized around the clicked
    // point.
    stato_.cambiaZoom();
    disponi();
}

bool FinestraAnteprima::eventFilter(QObject* oggetto, QEvent* evento) {
    // The page is laid out again whenever the visible area changes size.
    if (oggetto == area_->viewport() && evento->type() == QEvent::Resize)
        disponi();
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraAnteprima::keyPressEvent(QKeyEvent* evento) {
    const bool ctrl = evento->modifiers().testFlag(Qt::ControlModifier);
    switch (evento->key()) {
    case Qt::Key_PageDown:
        // Shift+PageDown and Shift+PageUp are swallowed without moving.
        if (!evento->modifiers().testFlag(Qt::ShiftModifier))
            paginaSuccessiva();
        return;
    case Qt::Key_PageUp:
        if (!evento->modifiers().testFlag(Qt::ShiftModifier))
            paginaPrecedente();
        return;
    case Qt::Key_Home:
        if (ctrl) {
            primaPagina();
            return;
        }
        break;
    case Qt::Key_End:
        if (ctrl) {
            ultimaPagina();
            return;
        }
        break;
    default:
        break;
    }
    // Other keys, and Home or End without Ctrl, go to QDialog, which handles Escape among others.
    QDialog::keyPressEvent(evento);
}

bool FinestraAnteprima::stampa() {
    QStringList stampanti = QPrinterInfo::availablePrinterNames();
    // The program's stored printer is preferred over the system default when one is set and not
    // empty.
    QString corrente = impostazioni_.stampante && !impostazioni_.stampante->isEmpty() ? *impostazioni_.stampante
                                                                                     : QPrinterInfo::defaultPrinterName();
    FinestraStampa dialogo(stampanti, corrente, 1, stato_.pagine(), stato_.pagine(), interazione_, this);
    if (dialogo.exec() != QDialog::Accepted || !dialogo.scelta())
        return false; // closed without printing: the preview stays
    const FinestraStampa::Scelta scelta = *dialogo.scelta();
    if (impostazioni_.stampante)
        *impostazioni_.stampante = scelta.stampante; // the program's choice, never the system's default
    // HighResolution gives the printer's own resolution, which StampaPagine turns into the twip
    // scale.
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPrinterName(scelta.stampante);
    stampante.setDocName(windowTitle());
    Esito stampata;
    {
        Attesa attesa(interazione_, QStringLiteral("Stampa in corso"));
        stampata = StampaPagine(spool_, stampante, scelta.da, scelta.a);
    }
    // On failure the preview stays open, so printing can be tried again.
    if (!stampata) {
        interazione_.MostraErrore(stampata.errore());
        return false;
    }
    // A completed print closes the preview.
    accept();
    return true;
}

bool FinestraAnteprima::esportaPdf() {
    if (impostazioni_.nomePdf.isEmpty() || stato_.pagine() <= 0)
        return false;
    // An existing file is replaced only after the user agrees.
    if (QFileInfo::exists(impostazioni_.nomePdf) &&
        !interazione_.domanda(QStringLiteral("Il file %1 esiste già. Vuoi sostituirlo?").arg(impostazioni_.nomePdf)))
        return false;
    Esito esportato;
    {
        Attesa attesa(interazione_, QStringLiteral("Esportazione PDF ") + impostazioni_.nomePdf);
        // The whole report, pages 1 to the last, goes into the file, together with the logo and
        // the PDF/A setting.
        esportato = EsportaPDF(spool_, 1, stato_.pagine(), impostazioni_.nomePdf, impostazioni_.fileLogo, impostazioni_.pdfA);
    }
    if (!esportato) {
        interazione_.MostraErrore(esportato.errore());
        return false;
    }
    // The export has already succeeded here, so a missing PDF viewer only gets an information
    // message, and the preview still closes.
    if (!apriPdf(impostazioni_.nomePdf))
        interazione_.messaggio(QStringLiteral("Il documento è stato salvato in %1, ma non c'è un programma per aprire i "
                                              "file PDF.")
                                   .arg(impostazioni_.nomePdf),
                               Interazione::Icona::Informazione);
    accept();
    return true;
}

} // namespace lvx::stampa
