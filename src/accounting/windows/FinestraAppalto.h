#pragma once

#include "input/LegameRecord.h"
#include "state/StatoProgramma.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QTabWidget;

namespace lvx {

class FileIni;
class GestoreCampi;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// `Appalto`, "Informazioni APPALTO": the job's contract on five tabs ("Generale", "Contratto", "Importi",
// "Lavori a misura", "Lavori a corpo"): the parties, the contract references and its variations, the
// amounts, the discount mode and the category tables of both kinds of works, each filled from the bill
// by the coding chosen beside it. "&Memorizza" saves the one "Appalto" row (or adds it); closing with
// changes asks to save them, and refreshes the contract state every accounting window reads. What the
// boxes are bound to, the lists and the categories are in accounting/SchedaAppalto and
// accounting/CategorieAppalto.
class FinestraAppalto : public QDialog {
    Q_OBJECT
public:
    FinestraAppalto(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent = nullptr);
    ~FinestraAppalto() override;

    // Reads the contract into the boxes, lists and grids; false (the error shown) when it cannot be read.
    bool carica();

    // Opens the window modally on the open job.
    static void Appalto(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent);

    enum class Esito { Salvato, Rinunciato, Fallito };
    // "&Memorizza": asks "Vuoi salvare i cambiamenti?", then saves the contract.
    Esito Memorizza();
    // "C&alcolo incidenza sicurezza" of the measured-works tab (corpo false) or of the lump-sum one.
    void incidenzaSicurezza(bool corpo);
    // A choice in the coding list of a category table (corpo: the lump-sum one), as if the user made it.
    void sceltaCodificaCategorie(bool corpo, int posizione);
    // The category tables' context menu entries.
    void duplicaCategoria(bool corpo);
    void eliminaCategoria(bool corpo);
    void calcolaPercentuali(bool corpo);

    bool modificato() const;
    QTabWidget* schede() const { return schede_; }
    // The box of caselleAppalto()[i]: a QLineEdit or QPlainTextEdit, a QComboBox for lists, the grid for
    // grids.
    QWidget* casella(int i) const { return caselle_.value(i); }
    QComboBox* lista(const char* campo) const;
    GrigliaModifica* varianti() const { return varianti_; }
    GrigliaModifica* categorie(bool corpo) const { return corpo ? categorieCorpo_ : categorieMisura_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* creaScheda(int scheda);
    GrigliaModifica* creaGriglia(const char* campo, QWidget* genitore);
    ModelloGriglia* modello(GrigliaModifica* griglia) const;
    QStringList testi() const;
    void caricaGriglia(GrigliaModifica* griglia, const QString& testo);
    bool validaCaselle();
    void salvaImpostazioni();

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    LegameRecord legame_;
    GestoreCampi* gestore_;
    QTabWidget* schede_;
    QList<QWidget*> caselle_; // by caselleAppalto() index
    GrigliaModifica* varianti_ = nullptr;
    GrigliaModifica* categorieMisura_ = nullptr;
    GrigliaModifica* categorieCorpo_ = nullptr;
    QList<int> precedenti_; // the list positions last accepted, by box
    bool modificato_ = false;
    bool caricamento_ = false;
    bool collocata_ = false;
};

} // namespace lvx
