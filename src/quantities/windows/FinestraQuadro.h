#pragma once

#include "quantities/ConfrontoComputo.h"

#include <QDialog>
#include <functional>

class QTableView;
class QPushButton;

namespace lvx {

class FileIni;
class Interazione;
struct StatoProgramma;

// `Quadro`, "Quadro Comparativo": the comparison of the open job with the reference version open as
// DbConfronto, as a read-only grid of 11 columns (even rows shaded light yellow; widths and headings
// from the settings section "Quadro", widths written back at closing). F2, Enter or a double-click zoom
// the current cell, F3 opens the archive list, "&Stampa" lays the comparison out and previews it,
// "&Chiudi" or Esc closes. The comparison is made once, before the window opens.
class FinestraQuadro : public QDialog {
    Q_OBJECT
public:
    // Makes the comparison and shows the window modally; a comparison that fails shows its error and
    // opens nothing.
    static void Quadro(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                       std::function<void()> listaArchivi, QWidget* parent);

    FinestraQuadro(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QuadroComparativo quadro,
                   std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);
    ~FinestraQuadro() override;

    QTableView* griglia() const { return griglia_; }
    const QuadroComparativo& quadro() const { return quadro_; }
    // The cell zoom on the current cell, modally, the column's heading as caption.
    void zoom();
    // "&Stampa": the report into the preview; false when it fails (the error is shown).
    bool Stampa();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    QuadroComparativo quadro_;
    std::function<void()> listaArchivi_;
    QTableView* griglia_;
    QPushButton* chiudi_;
    bool collocata_ = false;
};

} // namespace lvx
