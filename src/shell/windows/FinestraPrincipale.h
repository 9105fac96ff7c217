#pragma once

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "accounting/LibriMisure.h"
#include "shell/ElencoRecenti.h"
#include "state/AperturaDocumenti.h"
#include "state/StatoProgramma.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QAction;

namespace lvx {

class GestioneLavori;
class Interazione;
class InterazioneQt;
class FinestraGuida;
class FinestraConsultaEPU;
class FinestraConsultaLVX;
class FinestraEpuComputo;
class FinestraPrezziOfferti;
class FinestraConsultaCONT;
class FinestraAnalisi;
class FinestraLibretto;

// The main frame: every other window opens inside it. It owns the program state and wires the menus and
// the toolbar to the job lifecycle; the work itself is done in core.
class FinestraPrincipale : public QMainWindow, public AperturaDocumenti {
    Q_OBJECT
public:
    // interazione: the boxes and dialogs to use (tests give scripted ones); by default the real ones.
    explicit FinestraPrincipale(const QString& percorsoIni, std::unique_ptr<Interazione> interazione = nullptr,
                                QWidget* parent = nullptr);
    ~FinestraPrincipale() override;

    StatoProgramma& stato() { return stato_; }
    GestioneLavori& gestione() { return *gestione_; }
    Interazione& interazione();
    FileIni& ini() { return ini_; }
    QMdiArea* areaFinestre() const { return area_; }

    // Status bar panel 1 (see Interazione::MostraStato) and the other panels.
    QString testoPannello(int pannello) const;

    // Opens the file named on the command line: a price list (".EPU") in its browser, else a job.
    bool apriAllAvvio(const QString& percorso);
    // A file handed over by a later start of the program (a double-click in the file manager): the window
    // comes forward; a price list opens in its browser, a job once the open windows have closed with
    // their own save questions. An empty path only brings the window forward.
    void apriConsegnato(const QString& percorso);

    // Ends the program as the toolbar's "Uscita" does: open windows still ask to save their changes,
    // but the settings file is left as it was.
    void terminaSenzaImpostazioni();
    void MostraGuida(int tipo);
    // F3 from any window: the archive list, unless it is open already.
    void apriListaArchivi();
    // "&?" "Prova di &stampa": a one-page test sheet through the preview, printer and PDF export.
    void provaDiStampa();
    // The toolbar's "EPU": the price-list browser, brought to the front when open; else a price list is
    // chosen, opened and browsed.
    void apriElencoPrezzi();
    // Opens this price-list archive in the browser, closing the one being browsed first.
    void apriElencoPrezzi(const QString& percorso);
    // "Importa elenco prezzi...": a published list into a new archive, then browsed.
    void importaComputoXpwe();
    void importaElencoPrezzi();
    FinestraConsultaEPU* consultaEpu() const;
    // The toolbar's "LVX": the bill-of-quantities window of the open job (asking for a job when none is
    // open), brought to the front when open.
    void apriComputo();
    FinestraConsultaLVX* consultaLvx() const;
    FinestraConsultaCONT* consultaCont() const;
    FinestraLibretto* libretto(TipoLibretto tipo) const;
    // The hub's "EPU": the job's price-list window, brought to the front when open.
    void apriEpuComputo();
    // The "&Computo" menu: the job's blocks, sections and groups ("Blocchi", "Sezioni", "Gruppi") and its
    // general data; each first asks for a job when none is open.
    void apriTabellaLavoro(const QString& tabella);
    void apriDatiGenerali();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void creaMenu();
    void creaBarraStrumenti();
    void creaBarraStato();
    void aggiornaLavoro();
    bool chiudiFinestreFiglie();
    void scriviImpostazioni();
    void comandoNonDisponibile(const QString& funzione);
    // True when a job is open, after asking for one when none was.
    bool lavoroPronto();
    // "Contab": the accounting browser, brought to the front when open.
    void apriContabilita();
    void apriPrezziOfferti();
    void apriAnalisi();
    // The entry window of a type of book, opened or brought forward, with the measurement handed over.
    void apriLibretto(TipoLibretto tipo, int libretto, qint64 misura);
    // The accounting documents of the browser's print menu; none is part of this version yet.
    void apriDocumento(const VoceStampaContabilita& voce) override;
    // A list window of the job as a child of the main window, or the one already open brought forward.
    template <class Finestra>
    void apriFiglia(QPointer<Finestra>& aperta);

    FileIni ini_;
    StatoProgramma stato_;
    std::unique_ptr<Interazione> interazione_;
    std::unique_ptr<GestioneLavori> gestione_;
    QMdiArea* area_ = nullptr;
    FinestraGuida* guida_ = nullptr;
    QPointer<QWidget> listaArchivi_;
    QPointer<FinestraConsultaEPU> consultaEpu_;
    QPointer<FinestraConsultaLVX> consultaLvx_;
    QPointer<FinestraEpuComputo> epuComputo_;
    QPointer<FinestraPrezziOfferti> prezziOfferti_;
    QPointer<FinestraConsultaCONT> consultaCont_;
    QPointer<FinestraAnalisi> analisi_;
    std::array<QPointer<FinestraLibretto>, 2> libretti_; // measured, lump-sum
    std::array<QLabel*, 4> pannelli_{};
    std::array<QAction*, ElencoRecenti::massimo> recenti_{};
    QAction* separatoreRecenti_ = nullptr;
    bool scriviImpostazioniUscendo_ = true;
};

} // namespace lvx
