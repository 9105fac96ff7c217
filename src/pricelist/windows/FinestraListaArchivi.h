#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;

namespace lvx {

class Archivio;
class Interazione;
struct StatoProgramma;

// "Lista Archivi" (F3): the tables that can be browsed. A price-list table asks which price list first
// ("Seleziona elenco"); a job table opens at once in the table browser.
class FinestraListaArchivi : public QDialog {
    Q_OBJECT
public:
    FinestraListaArchivi(StatoProgramma& stato, Interazione& interazione, QWidget* principale);

    QListWidget* lista() const { return lista_; }
    // The entry chosen with Enter or a double-click.
    void scegli(int riga);

private:
    StatoProgramma& stato_;
    Interazione& interazione_;
    QListWidget* lista_;
    QList<int> slot_;
};

// "Seleziona elenco": the price lists of the program folder; the chosen one becomes the current lookup
// archive and its table opens in the browser. Closing it puts back the archive that was current.
class FinestraSceltaElenco : public QDialog {
    Q_OBJECT
public:
    FinestraSceltaElenco(StatoProgramma& stato, Interazione& interazione, QString tabella, QWidget* lista,
                         QWidget* principale);
    ~FinestraSceltaElenco() override;

    QListWidget* elenchi() const { return elenchi_; }
    void scegli(int riga);

private:
    StatoProgramma& stato_;
    Interazione& interazione_;
    QString tabella_;
    QListWidget* elenchi_;
    Archivio* precedente_;
};

} // namespace lvx
