#pragma once

#include "quantities/Sicurezza.h"
#include "state/StatoProgramma.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace lvx {

class FileIni;
class GestoreCampi;
class Interazione;

// `Sicurezza`, "Quadro Economico dell'Opera": the safety-cost inputs of the job on the tabs "Tabelle"
// (typology, nature and site, risk, extra conditions, tender discount) and "Squadra tipo" (the two
// typical squads), with the figures they give refreshed at every choice and every box left with a valid
// value; "&Stampa" prints the one-page summary into the preview. Closing asks whether to save. The
// calculations, the table and the printout are in quantities/Sicurezza and quantities/StampaSicurezza.
class FinestraSicurezza : public QDialog {
    Q_OBJECT
public:
    // chiamante: who opened the window, "A Misura" (the hub, and the measured-works tab of the contract
    // window) or "A Corpo" (the contract window's lump-sum tab). The window works the same for both, on
    // the whole bill: the text is only kept as its caller, for the opener to read back.
    FinestraSicurezza(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QString chiamante,
                      std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    // `FindTabSicurezza` into the controls, then the figures; false (the error shown) when the job
    // cannot be read.
    bool carica();

    // Opens the window modally on the open job.
    static void Sicurezza(StatoProgramma& stato, Interazione& interazione, FileIni* ini, const QString& chiamante,
                          std::function<void()> listaArchivi, QWidget* parent);

    // `CalcoloPunteggio`: the job's amounts read again and every figure on both tabs refreshed.
    void CalcoloPunteggio();
    // "&Stampa": empty boxes become "0", then the summary goes to the preview. False when it failed.
    bool Stampa();

    const QString& chiamante() const { return chiamante_; }
    sicurezza::Ingressi ingressi() const;

    QTabWidget* schede() const { return schede_; }
    QComboBox* lista(int i) const { return liste_[static_cast<size_t>(i)]; }
    QCheckBox* condizione(int i) const { return condizioni_[static_cast<size_t>(i)]; }
    QLineEdit* ribasso() const { return ribasso_; }
    QLineEdit* numero(sicurezza::Lavoratore l) const { return numeri_[l]; }
    QLineEdit* costo(sicurezza::Lavoratore l) const { return costi_[l]; }
    QLabel* informazione() const { return informazione_; }
    QLabel* aliquote() const { return aliquote_; }
    QLabel* costoOperaio(sicurezza::Lavoratore l) const { return costiOperai_[l]; }
    QLabel* totaleSquadra(bool edile) const { return edile ? totaleEdile_ : totaleImpianti_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaTabelle();
    QWidget* creaSquadra();
    void imposta(const sicurezza::Ingressi& ingressi);
    QList<QLineEdit*> caselle() const;

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    QString chiamante_;
    std::function<void()> listaArchivi_;
    GestoreCampi* gestore_;
    QTabWidget* schede_;
    std::array<QComboBox*, 4> liste_{};
    std::array<QCheckBox*, 3> condizioni_{};
    QLineEdit* ribasso_;
    std::array<QLineEdit*, sicurezza::numeroLavoratori> numeri_{};
    std::array<QLineEdit*, sicurezza::numeroLavoratori> costi_{};
    std::array<QLabel*, sicurezza::numeroLavoratori> costiOperai_{};
    QLabel* informazione_;
    QLabel* aliquote_;
    QLabel* totaleEdile_ = nullptr;
    QLabel* totaleImpianti_ = nullptr;
    bool caricamento_ = false;
    bool collocata_ = false;
};

} // namespace lvx
