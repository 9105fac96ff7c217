#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

namespace lvx {

class Archivio;
class FileIni;
class Interazione;
class PannelloVociElenco;

// `ConsultaEPU`: the browser of the price list opened from the main toolbar, a child window of the main
// window. Its list leads to the item window (double-click or Enter) and its toolbar to the
// classification tables and to the import of a published list; F3 opens the archive list. Closing it ends the browsing of the price list: the
// main window then closes the archive (chiusa is emitted once the window has written its settings).
class FinestraConsultaEPU : public QWidget {
    Q_OBJECT
public:
    FinestraConsultaEPU(Archivio& elenco, Interazione& interazione, FileIni* ini, std::function<void()> listaArchivi,
                        QWidget* parent = nullptr);

    PannelloVociElenco* pannello() const { return pannello_; }
    // The item window on the current row (mode "EPU"), modally.
    void apriVoce(const QString& sezione, const QString& codice);
    // The classification table window of one of "Sezioni", "Gruppi", "Capitoli", "Tipi", modally.
    void apriTabella(const QString& tabella);

    // Makes what browsing needs and the price list lacks (its indexes, the word index of "Cerca"), with a
    // progress dialog the user may stop. Browsing works without them: a failure is shown, nothing more.
    static void prepara(Archivio& elenco, Interazione& interazione, QWidget* parent);

Q_SIGNALS:
    void chiusa();
    // The toolbar's "Importa...": the user asks to import a published list into a new archive.
    void importaRichiesto();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    Archivio& elenco_;
    Interazione& interazione_;
    FileIni* ini_;
    std::function<void()> listaArchivi_;
    PannelloVociElenco* pannello_;
    bool collocata_ = false;
};

// `SelezionaVoce`: the item picker of measurement entry, modal, over the same list. Its sections are the
// caller's (every entry a section, sceltaCorrente selected); the chosen item's section and code are given
// back to the caller, who decides what to do with them.
class FinestraSelezionaVoce : public QDialog {
    Q_OBJECT
public:
    struct Scelta {
        QString sezione;
        QString codice;
    };

    FinestraSelezionaVoce(Archivio& elenco, const QStringList& sezioni, int sceltaCorrente, Interazione& interazione,
                          FileIni* ini, QWidget* parent = nullptr);

    PannelloVociElenco* pannello() const { return pannello_; }
    const std::optional<Scelta>& scelta() const { return scelta_; }

    // Shows the picker; the item chosen, or nothing when it was closed without a choice.
    static std::optional<Scelta> seleziona(Archivio& elenco, const QStringList& sezioni, int sceltaCorrente,
                                           Interazione& interazione, FileIni* ini, QWidget* parent);

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;

private:
    Interazione& interazione_;
    FileIni* ini_;
    PannelloVociElenco* pannello_;
    std::optional<Scelta> scelta_;
    bool collocata_ = false;
};

} // namespace lvx
