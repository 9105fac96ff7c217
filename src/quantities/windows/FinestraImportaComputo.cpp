/*
 * Sets up the XPWE bill-of-quantities import on the shared import dialog. aspetto gives the texts,
 * the count captions and the report kinds, and the constructor installs a report model labelled by
 * kind. esamina runs the examination under a progress dialog and keeps its result in esame_.
 * mostraEsame feeds the counts, the proposed prefix and importability to the base, filtra narrows
 * the reports by kind, and nonImportabile says why nothing can be imported yet. importaIn builds
 * the job from esame_, so it needs an examination to be held.
 */
#include "quantities/windows/FinestraImportaComputo.h"

#include "base/Interazione.h"
#include "base/Percorsi.h"
#include "base/windows/AvanzamentoDialogo.h"
#include "base/windows/ModelloSegnalazioni.h"

namespace lvx {

namespace {

const QString titolo = QStringLiteral("Importa computo XPWE");

using Genere = SegnalazioneXpwe::Genere;
// The number of kinds, counting the enumerators from 0 through NonRiportato.
constexpr int generi = static_cast<int>(Genere::NonRiportato) + 1;

FinestraImportazione::Aspetto aspetto() {
    FinestraImportazione::Aspetto a;
    a.titolo = titolo;
    a.sezioneIni = QStringLiteral("Importa computo");
    a.titoloFile = QStringLiteral("Selezionare il computo da importare");
    a.filtroFile = QStringLiteral("Computi XPWE (*.xpwe *.xml)|*.xpwe;*.xml|Tutti i file (*)|*");
    a.etichettaNuovo = QStringLiteral("&Nuovo lavoro:");
    a.titoloNuovo = QStringLiteral("Nome del nuovo lavoro");
    a.filtroNuovo = QStringLiteral("Lavori (*.LVX)|*.lvx");
    a.estensione = QStringLiteral(".LVX");
    a.nomeNuovo = QStringLiteral("nuovo lavoro");
    a.cosaNuova = QStringLiteral("un lavoro nuovo");
    // An empty report is passed only for its captions; the values are ignored, and mostraEsame
    // later takes the values in the same order.
    for (const auto& [etichetta, valore] : conteggiComputoXpwe({}))
        a.conteggi << etichetta;
    for (int g = 0; g < generi; ++g)
        a.generi << nomeGenere(static_cast<Genere>(g));
    return a;
}

// The step of an import as the progress dialog shows it.
class AvanzamentoFinestra {
public:
    explicit AvanzamentoFinestra(QWidget* parent) : dialogo_(parent, titolo) {}
    // The phase only picks the text; the done and total counts and the dialog's answer pass
    // through unchanged.
    bool operator()(FaseComputoXpwe fase, qint64 fatte, qint64 totale) {
        return dialogo_(fase == FaseComputoXpwe::Lettura ? QStringLiteral("Lettura del file...")
                                                         : QStringLiteral("Scrittura del nuovo lavoro..."),
                        fatte, totale);
    }

private:
    AvanzamentoDialogo dialogo_;
};

} // namespace

FinestraImportaComputo::FinestraImportaComputo(Interazione& interazione, FileIni* ini, QString cartellaIniziale,
                                               QWidget* parent)
    : FinestraImportazione(interazione, ini, std::move(cartellaIniziale), aspetto(), parent) {
    // Each report is labelled with the name of its kind.
    modello_ = new ModelloSegnalazioni<SegnalazioneXpwe>([](const SegnalazioneXpwe& s) { return nomeGenere(s.genere); }, this);
    impostaModello(modello_);
    resize(900, 650);
    // With no examination yet, the preview shows the counts of an empty report and nothing
    // importable.
    mostraEsame();
}

FinestraImportaComputo::~FinestraImportaComputo() = default;

QString FinestraImportaComputo::nomeProposto(const QString& file) const {
    return nomeNuovoArchivio(file, QStringLiteral(".LVX"));
}

void FinestraImportaComputo::esamina() {
    // With no file chosen there is nothing to examine.
    if (file().isEmpty())
        return;
    // The list lets go of the reports before they go: the progress dialog repaints the window meanwhile.
    modello_->imposta(nullptr, std::nullopt);
    // The previous examination is dropped before the new one, so a failed or cancelled examination
    // leaves none.
    esame_.reset();
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Esame del computo"));
    // std::ref passes the one progress object by reference, so the dialog shown is the one
    // updated.
    auto esame = esaminaComputoXpwe(file(), {prefisso()}, std::ref(avanzamento));
    if (esame)
        esame_ = std::move(*esame);
    else if (esame.errore().numero != Errore::Annullato)
        interazione_.MostraErrore(esame.errore());
    mostraEsame();
}

void FinestraImportaComputo::mostraEsame() {
    const ResocontoComputoXpwe vuoto;
    // Without an examination an empty report supplies zero counts and no proposed prefix.
    const ResocontoComputoXpwe& r = esame_ ? esame_->resoconto : vuoto;
    QList<qint64> conteggi;
    for (const auto& [etichetta, valore] : conteggiComputoXpwe(r))
        conteggi << valore;
    FinestraImportazione::mostraEsame(esame_.has_value(), conteggi, r.prefissoProposto, r.importabile());
}

// Index 0 means every kind; index n shows kind n - 1, so 1 shows Genere 0.
void FinestraImportaComputo::filtra(int genere) {
    modello_->imposta(esame_ ? &esame_->resoconto.segnalazioni : nullptr,
                      genere > 0 ? std::optional<Genere>(static_cast<Genere>(genere - 1)) : std::nullopt);
}

std::optional<QString> FinestraImportaComputo::nonImportabile() const {
    if (!esame_)
        return QStringLiteral("Scegliere il computo da importare.");
    // Codes that are too long are checked first and block the import even when the file has
    // measurements.
    if (esame_->resoconto.quante(Genere::CodiceLungo) > 0)
        return QStringLiteral("Alcuni codici superano i 20 caratteri: indicare il prefisso da togliere perché entrino "
                              "tutti, poi importare.");
    if (!esame_->resoconto.importabile())
        return QStringLiteral("Il file non contiene misure da importare.");
    return std::nullopt;
}

Risultato<void> FinestraImportaComputo::importaIn(const QString& destinazione) {
    // Progress and the wait indication cover the build; esame_ must hold an examination here.
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Importazione del computo"));
    return importaComputoXpwe(*esame_, destinazione, std::ref(avanzamento));
}

} // namespace lvx
