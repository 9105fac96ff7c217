/*
 * Implements Interazione with Qt widgets. Questions and messages become QMessageBox boxes titled
 * "LVX" over the main window. File requests become a QFileDialog with case-insensitive filters,
 * text requests a QInputDialog, and status text goes to the callback given at construction. Every
 * box swaps a busy override pointer for an arrow while it is open. InizioAttesa and FineAttesa
 * stack the wait pointer in pairs; a FineAttesa without a matching InizioAttesa is ignored.
 */
#include "base/windows/InterazioneQt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace lvx {

InterazioneQt::InterazioneQt(QWidget* finestra, std::function<void(const QString&)> mostraStato)
    : finestra_(finestra), mostraStato_(std::move(mostraStato)) {}

namespace {

QString titoloMessaggi() { return QStringLiteral("LVX"); }

// While a box is up the user must see the normal pointer, even in the middle of a long operation.
class PuntatoreNormale {
public:
    // Acts only while some override pointer is in force. It then pushes an arrow and pops it on
    // destruction, so the pointer underneath comes back unchanged; otherwise nothing is pushed.
    PuntatoreNormale() : attivo_(QApplication::overrideCursor() != nullptr) {
        if (attivo_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PuntatoreNormale() {
        if (attivo_)
            QApplication::restoreOverrideCursor();
    }

private:
    bool attivo_;
};

} // namespace

bool InterazioneQt::domanda(const QString& testo) {
    PuntatoreNormale p;
    return QMessageBox::question(finestra_, titoloMessaggi(), testo, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

Interazione::Risposta InterazioneQt::domandaAnnullabile(const QString& testo) {
    PuntatoreNormale p;
    switch (QMessageBox::question(finestra_, titoloMessaggi(), testo,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    // Cancel, or any other result, counts as Annulla.
    default:
        return Risposta::Annulla;
    }
}

void InterazioneQt::messaggio(const QString& testo, Icona icona) {
    PuntatoreNormale p;
    QMessageBox::Icon i = QMessageBox::Information;
    switch (icona) {
    case Icona::Informazione: i = QMessageBox::Information; break;
    case Icona::Avviso: i = QMessageBox::Warning; break;
    case Icona::Errore: i = QMessageBox::Critical; break;
    case Icona::Domanda: i = QMessageBox::Question; break;
    }
    QMessageBox box(i, titoloMessaggi(), testo, QMessageBox::Ok, finestra_);
    box.exec();
}

void InterazioneQt::beep() { QApplication::beep(); }

QStringList InterazioneQt::filtriDialogo(const QString& filtro) {
    QStringList filtri;
    const QStringList parti = filtro.split(QLatin1Char('|'));
    // Parts alternate between a description and its patterns, and an odd last part is dropped. For
    // example, "Computo (*.LVX)|*.lvx" becomes "Computo (*.[lL][vV][xX])": the description loses
    // its bracketed tail, and each letter becomes a two-case class.
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        QString descrizione = parti[i];
        const qsizetype aperta = descrizione.lastIndexOf(QLatin1Char('('));
        // A description that starts with "(" is kept whole.
        if (aperta > 0)
            descrizione = descrizione.left(aperta).trimmed();
        QStringList modelli;
        for (const QString& modello : parti[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString senzaCaso;
            for (const QChar c : modello.trimmed())
                senzaCaso += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
            modelli << senzaCaso;
        }
        filtri << QStringLiteral("%1 (%2)").arg(descrizione, modelli.join(QLatin1Char(' ')));
    }
    return filtri;
}

QString InterazioneQt::ScegliFile(const RichiestaFile& r) {
    PuntatoreNormale p;
    QFileDialog dialogo(finestra_, r.titolo, r.cartellaIniziale);
    dialogo.setNameFilters(filtriDialogo(r.filtro));
    // Only the descriptions are shown; the bracket sets stay out of sight.
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    dialogo.setOption(QFileDialog::ReadOnly, false);
    if (r.modo == RichiestaFile::Modo::Salva) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        // An existing file is refused by the command itself; never offer to overwrite it here.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(r.deveEsistere ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // Cancelling, or selecting nothing, gives an empty string.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
}

std::optional<QString> InterazioneQt::chiediTesto(const QString& testo, const QString& titolo) {
    PuntatoreNormale p;
    QInputDialog dialogo(finestra_);
    dialogo.setObjectName(QStringLiteral("ChiediTesto"));
    dialogo.setWindowTitle(titolo.isEmpty() ? titoloMessaggi() : titolo);
    dialogo.setLabelText(testo);
    dialogo.setInputMode(QInputDialog::TextInput);
    // Named here rather than left to Qt's translations, so the box speaks Italian even without them.
    dialogo.setOkButtonText(QStringLiteral("OK"));
    dialogo.setCancelButtonText(QStringLiteral("Annulla"));
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.textValue();
}

void InterazioneQt::MostraStato(const QString& testo, bool attesa) {
    if (mostraStato_)
        mostraStato_(testoStato(testo, attesa));
}

void InterazioneQt::InizioAttesa() {
    ++attese_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the new pointer be painted without letting clicks or keys through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InterazioneQt::FineAttesa() {
    // The counter keeps an unmatched FineAttesa from popping a pointer pushed by someone else.
    if (attese_ == 0)
        return;
    --attese_;
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace lvx
