#pragma once

#include "base/Risultato.h"
#include "input/ModelloGriglia.h"
#include "pricelist/VociElenco.h"
#include "state/StatoProgramma.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;

namespace lvx {

class Archivio;
class FileIni;
class GrigliaModifica;
class Interazione;

// What the job's list windows share (the bill of quantities "LVX" and the job's price list "EPU
// computo"): a toolbar, a row of filter lists ("code - description" entries after an empty "all" one)
// and the item-code box, a read-only grid whose rows a double-click or Enter opens, a status bar; F5
// reads the list again, F3 opens the archive list; size, state and column widths kept in the settings
// file. A child of the main window.
class FinestraElencoLavoro : public QWidget {
    Q_OBJECT
public:
    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }
    QLineEdit* casellaVoce() const { return voce_; }

    // `RicercaDocumenti`: the list for the filters set.
    virtual void RicercaDocumenti() = 0;
    // Opens row r (the empty last row: a new one) in its window, modally; the list is read again
    // afterwards, with the same row current and the same rows in view.
    void apriRiga(int riga);

Q_SIGNALS:
    // A command whose window is not part of this version: the main window says so.
    void nonDisponibile(const QString& funzione);

protected:
    // sezioneIni: the settings section of its size, state and widths; titolo: after the job's path.
    FinestraElencoLavoro(StatoProgramma& stato, Interazione& interazione, FileIni* ini, std::function<void()> listaArchivi,
                         const QString& sezioneIni, const QString& titolo, QWidget* parent);

    using VociFiltro = Risultato<QStringList> (*)(Archivio&);
    // A filter list with its caption, filled by voci; choosing an entry reads the list again.
    QComboBox* aggiungiFiltro(const char* didascalia, const char* nome, VociFiltro voci);
    // A list of fixed entries (no empty "all" one), the first chosen; choosing an entry reads the list again.
    QComboBox* aggiungiLista(const char* didascalia, const char* nome, const QStringList& voci);
    // A toolbar button for one of the job's tables ("Blocchi", "Sezioni", "Gruppi"): the filters and the
    // list are read again when its window closes.
    void aggiungiTabella(const QString& tabella);
    // Ends the building: the item-code box, the grid with its layout and starting widths (characters),
    // the status bar; then the filters are filled. The widths the user set are kept under the keys
    // prefissoLarghezze + column number; a list whose first column is data shows no row numbers
    // (senzaNumeroRiga: its layout's column 0 is hidden, and the keys count from the next one).
    void completa(const LayoutGriglia& layout, const QList<int>& larghezze,
                  const QString& prefissoLarghezze = QStringLiteral("Richieste"), bool senzaNumeroRiga = false);
    // Another layout for the grid (a list that shows one of several kinds of rows): the widths of the
    // layout shown are kept under their keys, the new layout takes its own.
    void cambiaDisposizione(const LayoutGriglia& layout, const QList<int>& larghezze, const QString& prefissoLarghezze);
    void caricaFiltri();
    static QStringList vociSenzaVuota(const QComboBox* lista);
    // The rows read, and the empty last row.
    void mostraRighe(const QList<QStringList>& righe);

    // What opening row r means in each window.
    virtual void apri(int riga) = 0;

    // The status-bar label of the current item's extended description, which the window fills; a
    // double-click on it shows the whole text, captioned with the row's item code.
    QLabel* aggiungiDescrizioneEstesa();
    QLabel* estesa() const { return estesa_; }
    // Row r's item (section and code in columns 1 and 2) in the item window in the given mode, modally,
    // with the section and group lists' entries; a read-only job only says so (soloLettura).
    void apriVoce(int riga, ModoElenco modo, const QComboBox* sezioni, const QComboBox* gruppi, const QString& soloLettura);

    QToolBar* barra() const { return barra_; }
    QStatusBar* barraStato() const { return barraStato_; }

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    std::function<void()> listaArchivi_;

private:
    QString sezioneIni_;
    QString prefissoLarghezze_;
    bool senzaNumeroRiga_ = false;
    QToolBar* barra_;
    QHBoxLayout* filtri_;
    QList<std::pair<QComboBox*, VociFiltro>> liste_;
    QLineEdit* voce_ = nullptr;
    GrigliaModifica* griglia_ = nullptr;
    ModelloGriglia* modello_ = nullptr;
    QStatusBar* barraStato_ = nullptr;
    QLabel* estesa_ = nullptr;
    bool collocata_ = false;
};

} // namespace lvx
