#pragma once

#include "accounting/LibriMisure.h"
#include "state/StatoProgramma.h"

#include <QWidget>

class QComboBox;

namespace lvx {

class FileIni;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// `Analisi`, "Analisi - <job>": the measured (or lump-sum) works of one book or of all books, by book,
// section and item, against the codes of one of the three codings linked to measurements (financing,
// labour, supplementary): each code's amount and labour, with a totals row. "Copia" puts the table on the
// clipboard as text. Choosing another book, type or coding, or F5, builds it again. Size, state and the
// column widths of each coding and type are kept in the settings file. A child of the main window.
class FinestraAnalisi : public QWidget {
    Q_OBJECT
public:
    FinestraAnalisi(StatoProgramma& stato, Interazione& interazione, FileIni* ini, std::function<void()> listaArchivi,
                    QWidget* parent = nullptr);

    // `RicercaDocumenti`: the table for the choices made.
    void RicercaDocumenti();
    // "Copia": the whole table, headings and totals included, on the clipboard.
    void Copia();

    QComboBox* listaLibretti() const { return libretti_; }
    QComboBox* listaTipi() const { return tipi_; }
    QComboBox* listaCodifiche() const { return codifiche_; }
    ModelloGriglia* modello() const { return modello_; }
    GrigliaModifica* griglia() const { return griglia_; }

Q_SIGNALS:
    void nonDisponibile(const QString& funzione);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The settings section and key prefix of the widths of the layout shown.
    QString sezioneLarghezze() const;
    void scriviLarghezze();

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    std::function<void()> listaArchivi_;
    QComboBox* libretti_;
    QComboBox* tipi_;
    QComboBox* codifiche_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    // The layout whose widths the grid shows: coding position and type name (empty before the first).
    int codificaMostrata_ = -1;
    QString tipoMostrato_;
    bool collocata_ = false;
};

} // namespace lvx
