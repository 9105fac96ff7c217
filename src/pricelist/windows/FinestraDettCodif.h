#pragma once

#include <QDialog>
#include <QString>

namespace lvx {

class FileIni;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// What the coding detail editor hands back: the code list as grid text, and whether it differs from the
// list it was given (the caller then counts its own form as changed).
struct EsitoDettCodif {
    QString codici;
    bool modificato = false;
};

// "Dettaglio Codifiche": the code list of one coding edited in a grid of 36 lines (line number, code,
// description); the caption is the coding's title. The window never touches an archive: "Conferma"
// hands the edited list back through esito(); Esc, "Annulla" and the window frame give back the list it
// was given, after asking when the grid holds edits. Codes are one character, a digit or a letter, stored
// upper-cased. Column widths and headings come from the settings section "Dettaglio Codifiche" (keys
// "colonna" and "Titolo" followed by the column number); the widths are written back on closing.
class FinestraDettCodif : public QDialog {
    Q_OBJECT
public:
    FinestraDettCodif(const QString& titolo, const QString& codici, Interazione& interazione, FileIni* ini,
                      QWidget* parent = nullptr);

    // What the caller takes after exec(): after "Conferma" the edited list (the received text exactly as
    // it came when nothing changed), otherwise the received text, not modified.
    EsitoDettCodif esito() const { return esito_; }
    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }

    // Opens the editor modally and gives the result.
    static EsitoDettCodif DettCodif(const QString& titolo, const QString& codici, Interazione& interazione,
                                    FileIni* ini, QWidget* parent);

    void done(int risultato) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The grid's lines as grid text.
    QString testoGriglia() const;
    void colloca();
    void salvaLarghezze();

    Interazione& interazione_;
    FileIni* ini_;
    QString ricevuti_;       // the list as it came
    QString ricevutiLetti_;  // the same as the grid shows it, written back: the measure of a change
    EsitoDettCodif esito_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    bool collocata_ = false;
};

} // namespace lvx
