#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lvx {

class Archivio;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// The list of a price list's priced items with its filters, shared by the browser (`ConsultaEPU`) and
// the item picker (`SelezionaVoce`): section, group, item type, the beginning of the code and the words
// of the descriptions ("Cerca"), the grid of the matching items (at most the display limit, the status
// bar saying how many match when more do), and two status panels: the extended description of the
// current item (a double-click shows it whole) and the count.
// The list follows every change of a filter and every key typed in the code and word boxes; F5 reads it
// again. A double-click or Enter on a row chooses the item (voceScelta).
class PannelloVociElenco : public QWidget {
    Q_OBJECT
public:
    // sezioniProprie: the entries of the caller's section list (the picker), every one a section; empty:
    // the archive's sections, after an empty first entry meaning all (the browser).
    PannelloVociElenco(Archivio& elenco, Interazione& interazione, const QStringList& sezioniProprie = {},
                       QWidget* parent = nullptr);

    // `RicercaDocumenti`: the list, read again with the filters as they are.
    void RicercaDocumenti();

    // The entries of the section and group lists, without the empty "all" entry: what the item and
    // table windows choose from.
    QStringList vociSezioni() const;
    QStringList vociGruppi() const;

    // Section and code of the current row (empty when the list is empty).
    QString sezioneCorrente() const;
    QString codiceCorrente() const;

    QComboBox* listaSezioni() const { return sezione_; }
    QComboBox* listaGruppi() const { return gruppo_; }
    QComboBox* listaTipi() const { return capitolo_; }
    QLineEdit* casellaCodice() const { return codice_; }
    QLineEdit* casellaCerca() const { return cerca_; }
    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }
    QString testoPannello(int pannello) const;

Q_SIGNALS:
    void voceScelta(const QString& sezione, const QString& codice);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void riempiListe();
    void RicercaCapitoli();
    void mostraDescrizione();
    void controllaRicercaPerParole();

    Archivio& elenco_;
    Interazione& interazione_;
    bool sezioniProprie_;
    QComboBox* sezione_;
    QComboBox* gruppo_;
    QComboBox* capitolo_;
    QLineEdit* codice_;
    QLineEdit* cerca_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    QLabel* descrizione_;
    QLabel* conteggio_;
    QString voceDescritta_; // section and code of the item whose description panel 1 shows
    bool caricamento_ = false;
};

} // namespace lvx
