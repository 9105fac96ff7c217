#pragma once

#include "accounting/LibriMisure.h"
#include "state/StatoProgramma.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lvx {

class FileIni;
class GestoreCampi;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// The entry window of the measurement books: "Libretto delle misure" for the measured works and
// "Misurazioni contabilità a corpo" for the lump-sum works, one class on either table. The key is the
// book and the measurement number; the item is chosen by its article number in the offered prices or by
// section and code; the detail lines' expressions are valued as they are committed; the quantity, amount
// and labour shown are the valuation's (LibriMisure), recomputed whenever a key or an item is loaded.
// Category and codes are checked against the contract's tables. "&Memorizza" saves through the record
// binder, which stores the valuation; a save that cannot store keeps the measurement and its changes,
// whether started by the button, by a key box or by closing (the window stays open); only No discards.
// "&Ricalcola" values the whole book again, "&Duplica misure" (lump-sum works) copies the last book into
// a new one. A child of the main window, not modal.
class FinestraLibretto : public QWidget {
    Q_OBJECT
public:
    FinestraLibretto(StatoProgramma& stato, Interazione& interazione, FileIni* ini, TipoLibretto tipo,
                     std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);
    ~FinestraLibretto() override;

    TipoLibretto tipo() const { return tipo_; }

    // The hand-over from the accounting browser: the measurement shown is first offered for saving (a
    // save that fails keeps it, and the hand-over is refused: false); then the key boxes take the book
    // and number and that measurement is loaded.
    bool consegna(int libretto, qint64 misura);

    // `XLetturaDati`: the measurement of the key in the key boxes (an empty or zero number counts 1).
    void XLetturaDati();
    enum class Esito { Salvato, Rinunciato, Fallito };
    // Saving with its question ("Vuoi memorizzare i cambiamenti?").
    Esito Memorizza();
    void Elimina();
    void Ricalcola();
    void DuplicaMisure();
    // What happens to unsaved changes before another measurement is shown or the window closes: saved
    // with the question, or discarded on No. False when the save failed: the changes stay.
    bool lasciaMisura();
    // "&Chiudi" and Esc.
    void chiudi();

    bool modificato() const;
    // The box of a caselleMisura index (nullptr for the detail lines, which are the grid).
    QWidget* casella(int indice) const { return caselle_.value(indice); }
    QLineEdit* casellaArticolo() const { return articolo_; }
    QComboBox* listaSezioni() const { return sezioni_; }
    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }
    // The six figures under the grid: unit, quantity, offered unit price, amount, labour per unit, labour.
    enum Cifra { UM, Quantita, PrezzoOfferto, Importo, ManodoperaUnitaria, Manodopera };
    QLabel* cifra(Cifra c) const { return cifre_[static_cast<size_t>(c)]; }
    QLabel* descrizione(int riga) const { return descrizioni_[static_cast<size_t>(riga)]; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLineEdit* nuovaRiga(int indice, const char* nome, int lunghezza);
    // The save itself, without the question: refused without an offered price.
    Esito scrivi();
    QStringList testi() const;
    void impostaTesti(const QStringList& testi);
    void casellaEntrata(QWidget* casella);
    void casellaLasciata(QWidget* casella);
    void chiaveLasciata();
    // The key boxes back to the measurement shown.
    void ripristinaChiave();
    // `MostraPrezzoOfferto` and `RicercaNumero`: the item of section and code, its figures and its number.
    void mostraVoce();
    // `CalcolaTotaliMisura`.
    void calcolaTotali();
    void articoloLasciato();
    void sezioneScelta(int indice);
    // The section list's entry of a section code (none for an empty or unknown code), chosen quietly.
    void mostraSezione(const QString& codice);
    void controllaCodice(int indice);
    void valutaRiga(int riga);
    void svuota();
    void primoNumeroUtile();
    void aggiornaPulsanti();
    // The tables the category and the three codes are checked against.
    const TabellaTesto& tabellaCodici(int indice) const;
    QLabel* ombra(int indice) const;

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    TipoLibretto tipo_;
    std::function<void()> listaArchivi_;
    LegameRecord legame_;
    GestoreCampi* gestore_;
    QList<QWidget*> caselle_; // by caselleMisura index; nullptr for Sviluppi
    QLineEdit* articolo_;
    QComboBox* sezioni_;
    std::array<QLabel*, 2> descrizioni_{};
    std::array<QLabel*, 4> ombre_{}; // category, Codifica2, 3, 4
    std::array<QLabel*, 6> cifre_{};
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    QPushButton* memorizza_;
    QPushButton* elimina_;
    QPushButton* ricalcola_;
    QPushButton* duplica_ = nullptr;

    std::optional<std::pair<int, qint64>> mostrata_; // the key of the measurement shown
    std::optional<VoceOfferta> voce_;                // its item
    bool modificato_ = false;                        // a box changed since it was loaded or saved
    bool caricamento_ = false;
    QString testoAllIngresso_; // what the box being edited held when it got the focus
    QString ultimaData_;       // the date of the last measurement saved here
    bool collocata_ = false;
};

} // namespace lvx
