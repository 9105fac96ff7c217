/*
 * Builds the three dialogs declared in the header: a read-only view of one text, a read-only view
 * of a file decoded from Windows-1252, and the printer-and-range chooser. The chooser lists the
 * given printer names and selects the program's current one. Its range is checked by conferma,
 * which stores a Scelta and accepts only when both page numbers parse and controllaIntervallo
 * accepts them against the report's page count; otherwise it beeps, shows the reason and stays
 * open. Callers read scelta() after exec(), and an empty optional means the dialog was closed
 * without printing.
 */
#include "print/windows/FinestreStampa.h"

#include "base/Interazione.h"

#include "input/windows/CampiFinestra.h"
#include "print/Anteprima.h"
#include "base/Windows1252.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lvx {

FinestraZoom::FinestraZoom(const QString& titolo, const QString& testo, QWidget* parent) : QDialog(parent) {
    setWindowTitle(titolo);
    // Integer division: the dialog opens at 306 by 166 pixels.
    resize(4600 / 15, 2500 / 15);
    cData_ = new QPlainTextEdit(this);
    cData_->setObjectName(QStringLiteral("cData"));
    cData_->setReadOnly(true);
    cData_->setPlainText(testo);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("CloseZoomButton"));
    // "&Chiudi" accepts the dialog; Esc goes through QDialog's own reject, so both close it.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cData_);
    l->addWidget(chiudi, 0, Qt::AlignRight);
}

QString FinestraZoom::testo() const {
    return cData_->toPlainText();
}

FinestraMostra::FinestraMostra(const QString& titolo, const QString& percorso, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(titolo);
    resize(760, 560);
    testo_ = new QPlainTextEdit(this);
    testo_->setReadOnly(true);
    testo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    testo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The file is read whole. When it cannot be opened, letto_ stays false and the error text is
    // shown in place of the content, so the dialog still opens and the caller can tell the two
    // cases apart.
    QFile f(percorso);
    if (f.open(QIODevice::ReadOnly)) {
        testo_->setPlainText(
            windows1252::decodifica(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        letto_ = true;
    } else {
        testo_->setPlainText(
            QStringLiteral("Impossibile leggere il file %1: %2").arg(percorso, f.errorString()));
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(testo_);
}

QString FinestraMostra::testo() const {
    return testo_->toPlainText();
}

FinestraStampa::FinestraStampa(const QStringList& stampanti, const QString& corrente, int da, int a,
                               int pagine, Interazione& interazione, QWidget* parent)
    : QDialog(parent), interazione_(interazione), pagine_(pagine) {
    setWindowTitle(QStringLiteral("Stampa"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    // Names that are empty or only blanks are not offered.
    for (const QString& nome : stampanti)
        if (!nome.trimmed().isEmpty())
            list1_->addItem(nome);
    // Only an exact, case-sensitive match selects the current printer. Otherwise the first entry
    // is selected. With no names at all, item(0) is null and nothing is selected.
    const auto trovate = list1_->findItems(corrente, Qt::MatchExactly);
    list1_->setCurrentItem(trovate.isEmpty() ? list1_->item(0) : trovate.first());

    GestoreCampi* campi = new GestoreCampi(this);
    // Each page box holds at most three characters and is registered with the GestoreCampi; the
    // lambda captures campi and this by reference and is used only inside the constructor.
    auto nuovaCasella = [&](const QString& nome, int valore) {
        auto* c = new QLineEdit(QString::number(valore), this);
        c->setObjectName(nome);
        c->setMaxLength(3);
        c->setAlignment(Qt::AlignRight);
        campi->aggiungi(c, Etichetta(QStringLiteral("IOL")), true);
        return c;
    };
    da_ = nuovaCasella(QStringLiteral("Dati0"), da);
    a_ = nuovaCasella(QStringLiteral("Dati1"), a);
    auto* etichettaDa = new QLabel(QStringLiteral(" &Da pagina"), this);
    etichettaDa->setBuddy(da_);
    auto* etichettaA = new QLabel(QStringLiteral(" &A pagina"), this);
    etichettaA->setBuddy(a_);
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
    stampa->setObjectName(QStringLiteral("Command1"));
    stampa->setDefault(true);
    connect(stampa, &QPushButton::clicked, this, &FinestraStampa::conferma);
    // A double-click on a printer goes through the same range check as the button.
    connect(list1_, &QListWidget::itemDoubleClicked, this, &FinestraStampa::conferma);

    auto* intervallo = new QHBoxLayout;
    intervallo->addWidget(etichettaDa);
    intervallo->addWidget(da_);
    intervallo->addWidget(etichettaA);
    intervallo->addWidget(a_);
    auto* l = new QVBoxLayout(this);
    auto* etichettaElenco = new QLabel(QStringLiteral("Stam&pante:"), this);
    etichettaElenco->setBuddy(list1_);
    l->addWidget(etichettaElenco);
    l->addWidget(list1_);
    l->addLayout(intervallo);
    l->addWidget(stampa, 0, Qt::AlignRight);
    // With no printer, a disabled placeholder line is shown and "Stampa" is disabled, so conferma
    // cannot be reached and the dialog can only be closed without a choice.
    if (list1_->count() == 0) {
        list1_->addItem(QStringLiteral("(nessuna stampante installata)"));
        list1_->setEnabled(false);
        stampa->setEnabled(false);
    }
}

// Both boxes are trimmed and parsed as integers: "  3" gives 3, while "3a" or an empty box fails
// and gives the generic message. A parsed pair goes to controllaIntervallo with the page count,
// and its error description is shown as it is.
void FinestraStampa::conferma() {
    bool okDa = false, okA = false;
    const int da = da_->text().trimmed().toInt(&okDa);
    const int a = a_->text().trimmed().toInt(&okA);
    QString messaggio;
    if (!okDa || !okA)
        messaggio = QStringLiteral("Indicare la prima e l'ultima pagina da stampare.");
    else if (const Esito intervallo = controllaIntervallo(da, a, pagine_); !intervallo)
        messaggio = intervallo.errore().descrizione;
    if (!messaggio.isEmpty()) {
        interazione_.beep();
        interazione_.messaggio(messaggio, Interazione::Icona::Avviso);
        return;
    }
    // With no current item, the choice carries an empty printer name.
    scelta_ = Scelta{list1_->currentItem() ? list1_->currentItem()->text() : QString(), da, a};
    accept();
}

} // namespace lvx
