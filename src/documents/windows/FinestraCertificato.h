#pragma once

#include "documents/CertificatoPagamento.h"
#include "documents/windows/FinestraDocumentoContabile.h"

#include <QHash>
#include <functional>

namespace lvx {

class FileIni;
class GestoreCampi;
class GrigliaModifica;
class Interazione;
class ModelloImportiCertificato;
struct StatoProgramma;

// `StampaCertificato`, "Stampa Certificato di Pagamento": the certificate number, its texts (tab
// "Generale") and its amounts table (tab "IMPORTI"), "&Memorizza", "&Stampa" and "&Chiudi". Choosing a
// number shows its certificate brought up to date with the books and the earlier certificates (an update
// counts as a change); an amount typed in the table recomputes its totals. A changed certificate is
// offered for saving before another number is shown, before printing (what is printed is what is stored,
// so the statements and the next certificates read the amount printed) and when the window closes. Every
// input counts: a text typed alone is never lost on closing, nor printed without being stored.
class FinestraCertificato : public FinestraDocumentoContabile {
    Q_OBJECT
public:
    FinestraCertificato(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                        std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);
    ~FinestraCertificato() override;

    // The input bound to a field of "Stampa Certificati" (nullptr for the fields without one).
    QWidget* dato(const CampoSchema& campo) const { return dati_.value(campo.indice()); }
    GrigliaModifica* griglia() const { return griglia_; }
    bool modificato() const { return modificato_; }

    // `RicercaStampa`: the certificate of the number chosen.
    void RicercaStampa();
    enum class Esito { Salvato, Rinunciato, Fallito };
    // "&Memorizza": asks "Vuoi salvare i cambiamenti?", then stores the certificate shown.
    Esito Memorizza();
    // "&Stampa": the certificate as stored, previewed; a changed one is offered for saving first and not
    // printed unless it is saved.
    void Stampa();

protected:
    void done(int risultato) override;

private:
    void creaCaselle(QWidget* generale);
    void numeroScelto();
    // The certificate as the window holds it: the record's fields from the inputs, the amounts table.
    CertificatoPagamento mostrato() const;
    void mostra(const CertificatoPagamento& certificato);

    QHash<int, QWidget*> dati_; // by field index
    GestoreCampi* gestore_ = nullptr;
    GrigliaModifica* griglia_ = nullptr;
    ModelloImportiCertificato* modello_ = nullptr;
    CertificatoPagamento certificato_; // as loaded: the fields the window has no input for
    int numeroMostrato_ = 0;
    bool modificato_ = false;
};

} // namespace lvx
