#pragma once

#include "base/Risultato.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QAbstractItemModel;
class QFormLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace lvx {

class FileIni;
class Interazione;

// What the windows that import a file into a new archive share: the file ("Sfoglia..."), the subclass's
// choices of how it is read, a prefix to drop from the codes (with the proposal of the examination as a
// button), the preview (the examination's counts beside its reports, filtered by kind), the new archive's
// name (proposed by the subclass beside the file; an existing file is never named), "&Importa" and
// "&Chiudi". F5 examines again; Enter in a text box confirms the text and never starts the import. The
// window keeps its place in the settings file. "&Importa" checks the name, builds the archive through
// the subclass and, when it was made, closes the window: percorsoImportato() then gives it.
class FinestraImportazione : public QDialog {
    Q_OBJECT
public:
    // The texts that make one window of this shape.
    struct Aspetto {
        QString titolo;                  // the caption, and the progress dialog's title
        QString sezioneIni;              // where the window keeps its place
        QString titoloFile, filtroFile;  // the dialog choosing the file to import
        QString etichettaNuovo;          // the new archive's label ("&Nuovo elenco prezzi:")
        QString titoloNuovo, filtroNuovo; // the dialog naming the new archive
        QString estensione;              // added to a name without one (".EPU")
        QString nomeNuovo;               // "nuovo elenco prezzi", in the message on a missing name
        QString cosaNuova;               // "un elenco prezzi nuovo", in the message on an existing name
        QStringList conteggi;            // the labels of the counts, in order
        QStringList generi;              // the kinds the reports are filtered on, after "Tutte"
    };

    ~FinestraImportazione() override;

    // Chooses the file as "Sfoglia..." does, without asking, and examines it.
    void impostaFile(const QString& file);
    void impostaDestinazione(const QString& percorso);
    // Builds the archive as "&Importa" does; true when it was made.
    bool importa();

    const QString& percorsoImportato() const { return percorsoImportato_; }
    QTableView* segnalazioni() const { return vistaSegnalazioni_; }

protected:
    FinestraImportazione(Interazione& interazione, FileIni* ini, QString cartellaIniziale, Aspetto aspetto,
                         QWidget* parent);

    // Between the file and the prefix: where the subclass puts its choices of how the file is read.
    QVBoxLayout* areaScelte() const { return areaScelte_; }
    // The table of the reports, made by the subclass.
    void impostaModello(QAbstractItemModel* modello);

    // Reads what the window needs of a newly chosen file; false (the error shown) keeps the file before.
    virtual bool apriFile(const QString& file);
    // The name proposed for the new archive made from file.
    virtual QString nomeProposto(const QString& file) const = 0;
    // Runs the examination with the window's choices (its progress shown), then calls mostraEsame.
    virtual void esamina() = 0;
    // Shows the reports of one kind in the table: 0 all, k the k-th of Aspetto::generi.
    virtual void filtra(int genere) = 0;
    // Why the import cannot be made now, a message for the user; nothing when it can.
    virtual std::optional<QString> nonImportabile() const = 0;
    // Builds the new archive at destinazione, which does not exist; Annullato when the user stopped it.
    virtual Risultato<void> importaIn(const QString& destinazione) = 0;

    // After an examination, or without one (esame false): the counts (in the order of Aspetto::conteggi),
    // the prefix proposed for removal, whether "&Importa" is enabled; the table filtered again.
    void mostraEsame(bool esame, const QList<qint64>& conteggi, const QString& prefissoProposto, bool importabile);

    const QString& file() const { return file_; }
    QString prefisso() const;
    // The kind chosen in the filter (0: all).
    int filtro() const;

    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void keyPressEvent(QKeyEvent* evento) override;

    Interazione& interazione_;
    FileIni* ini_;
    const QString cartellaIniziale_;

private:
    void scegliFile();
    void scegliDestinazione();

    const Aspetto aspetto_;
    QString file_;
    QString percorsoImportato_;
    QString prefissoProposto_;
    bool esame_ = false;
    bool collocata_ = false;

    QLineEdit* casellaFile_;
    QVBoxLayout* areaScelte_;
    QLineEdit* prefisso_;
    QPushButton* usaPrefisso_;
    QList<QLabel*> conteggi_;
    QComboBox* filtroSegnalazioni_;
    QTableView* vistaSegnalazioni_;
    QLineEdit* destinazione_;
    QPushButton* pulsanteImporta_;
};

} // namespace lvx
