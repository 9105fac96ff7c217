/*
 * Builds a help window that opens as its own top-level window yet belongs to its parent, and shows
 * pages from the program's resources in a text browser. The toolbar's back and forward actions
 * follow the browser's history signals, and its contents action reloads the index through
 * MostraGuida. A hidden find bar appears on the Find shortcut, and Enter in it runs cerca, which
 * wraps round the page. MostraGuida centres the window over its parent on the first showing only,
 * tracked by collocata_, then loads and raises the page.
 */
#include "shell/windows/FinestraGuida.h"


#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lvx {

FinestraGuida::FinestraGuida(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Guida di LVX"));
    // Keeps this window out of Qt's quit-on-last-window rule, so closing it is never what ends the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 640);

    testo_ = new QTextBrowser(this);
    // Relative links and images in the help pages are looked up under the :/help resource folder.
    testo_->setSearchPaths({QStringLiteral(":/help")});
    testo_->setOpenExternalLinks(false);

    auto* barra = new QToolBar(this);
    QAction* indietro = barra->addAction(QStringLiteral("&Indietro"), testo_, &QTextBrowser::backward);
    indietro->setShortcut(QKeySequence::Back);
    QAction* avanti = barra->addAction(QStringLiteral("&Avanti"), testo_, &QTextBrowser::forward);
    avanti->setShortcut(QKeySequence::Forward);
    barra->addAction(QStringLiteral("&Contenuti"), this, [this] { MostraGuida(Contenuti); });
    connect(testo_, &QTextBrowser::backwardAvailable, indietro, &QAction::setEnabled);
    connect(testo_, &QTextBrowser::forwardAvailable, avanti, &QAction::setEnabled);
    // There is no history before the first page, so both actions start disabled until the
    // browser's signals enable them.
    indietro->setEnabled(false);
    avanti->setEnabled(false);

    barraRicerca_ = new QWidget(this);
    auto* righeRicerca = new QHBoxLayout(barraRicerca_);
    righeRicerca->setContentsMargins(4, 2, 4, 2);
    auto* etichetta = new QLabel(QStringLiteral("&Trova:"), barraRicerca_);
    ricerca_ = new QLineEdit(barraRicerca_);
    etichetta->setBuddy(ricerca_);
    righeRicerca->addWidget(etichetta);
    righeRicerca->addWidget(ricerca_, 1);
    barraRicerca_->hide();
    connect(ricerca_, &QLineEdit::returnPressed, this, [this] { cerca(false); });

    auto* trova = new QAction(this);
    trova->setShortcut(QKeySequence::Find);
    connect(trova, &QAction::triggered, this, [this] {
        barraRicerca_->show();
        ricerca_->setFocus();
        ricerca_->selectAll();
    });
    addAction(trova);
    auto* ingrandisci = new QAction(this);
    ingrandisci->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ingrandisci, &QAction::triggered, testo_, [this] { testo_->zoomIn(1); });
    addAction(ingrandisci);
    auto* riduci = new QAction(this);
    riduci->setShortcut(QKeySequence::ZoomOut);
    connect(riduci, &QAction::triggered, testo_, [this] { testo_->zoomOut(1); });
    addAction(riduci);
    auto* chiudi = new QAction(this);
    chiudi->setShortcut(Qt::Key_Escape);
    // Escape with the cursor in the find bar only hides the bar; anywhere else it closes the
    // window.
    connect(chiudi, &QAction::triggered, this, [this] {
        if (barraRicerca_->isVisible() && ricerca_->hasFocus())
            barraRicerca_->hide();
        else
            close();
    });
    addAction(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(testo_, 1);
    layout->addWidget(barraRicerca_);
}

void FinestraGuida::MostraGuida(int tipo) {
    // Without a parent the window keeps the system's placement and the flag stays false; once it
    // has been placed, later showings leave it where the user moved it.
    if (!collocata_ && parentWidget()) {
        // First showing: beside the main window's centre.
        QRect r = geometry();
        r.moveCenter(parentWidget()->geometry().center());
        move(r.topLeft());
        collocata_ = true;
    }
    // Any value other than UtilizzoGuida, unknown ones included, loads the index page.
    testo_->setSource(QUrl(tipo == UtilizzoGuida ? QStringLiteral("qrc:/help/uso_guida.html")
                                                 : QStringLiteral("qrc:/help/indice.html")));
    show();
    raise();
    activateWindow();
}

// Only the file name of the page is returned, for example "indice.html", not the full URL.
QString FinestraGuida::paginaCorrente() const { return testo_->source().fileName(); }

void FinestraGuida::cerca(bool indietro) {
    const QString parola = ricerca_->text();
    if (parola.isEmpty())
        return;
    const QTextDocument::FindFlags flag = indietro ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // The search starts from the current cursor. On a miss the cursor jumps to the page's start,
    // or to its end when searching backwards, and one more try is made, which also fails quietly
    // if the word is absent.
    if (!testo_->find(parola, flag)) {
        // Wrap round to the start of the page.
        testo_->moveCursor(indietro ? QTextCursor::End : QTextCursor::Start);
        testo_->find(parola, flag);
    }
}

void FinestraGuida::closeEvent(QCloseEvent* evento) {
    // Hiding the bar here means the next showing opens without it.
    barraRicerca_->hide();
    evento->accept();
}

} // namespace lvx
