#pragma once

#include "accounting/LibriMisure.h"
#include "quantities/windows/FinestraElencoLavoro.h"

class QComboBox;
class QLabel;

namespace lvx {

class AperturaDocumenti;

// `ConsultaCONT`, "CONT - <job>": the hub of works accounting. It lists the measurements of one book of
// the measured or of the lump-sum works, filtered by section and by the beginning of the item code, with
// the totals of the amounts and labour listed ("LAVORI = ", "MANODOPERA = "). Its toolbar opens the job's
// tables, the contract, the offered prices, the accounting documents (through the opener it is given) and
// the analysis; opening a row hands its book and measurement number to the entry window of the type
// shown, the empty last row the book's first free number. Each layout keeps its own column widths.
class FinestraConsultaCONT : public FinestraElencoLavoro {
    Q_OBJECT
public:
    FinestraConsultaCONT(StatoProgramma& stato, Interazione& interazione, FileIni* ini, std::function<void()> listaArchivi,
                         AperturaDocumenti* documenti, QWidget* parent = nullptr);

    void RicercaDocumenti() override;
    // The book list read again (after an entry window wrote a new book), the choice kept where it can be.
    void aggiornaLibretti();

    QComboBox* listaLibretti() const { return libretti_; }
    QComboBox* listaTipi() const { return tipi_; }
    QComboBox* listaSezioni() const { return sezioni_; }
    QString totaleLavori() const;
    QString totaleManodopera() const;
    TipoLibretto tipo() const;

Q_SIGNALS:
    // Opening a row: the entry window of the type, with the book and measurement number handed over.
    void misuraRichiesta(lvx::TipoLibretto tipo, int libretto, qint64 misura);
    // The toolbar's "EPU" and "Analisi": windows the main window opens or brings forward.
    void prezziOffertiRichiesti();
    void analisiRichiesta();

protected:
    void apri(int riga) override;

private:
    AperturaDocumenti* documenti_;
    QComboBox* libretti_;
    QComboBox* tipi_;
    QComboBox* sezioni_;
    QLabel* lavori_;
    QLabel* manodopera_;
};

} // namespace lvx
