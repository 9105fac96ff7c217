#pragma once

#include <QList>
#include <QString>

namespace lvx {

// The accounting documents the accounting browser's print menu opens. The browser knows them only by
// this interface, which the main window implements: the accounting windows never include the documents'
// windows, which sit above them.
enum class DocumentoContabile { Libretto, Registro, Sommario, Sal, Certificato };

// What the progress-statement window prints when opened from the menu (`ModoSAL`): 0 the statement,
// 1 the check of the variations ordered by the works director, 3, 4, 5 the summaries by financing,
// labour and supplementary code. It holds for that one opening only.
namespace modoSal {
inline constexpr int Stato = 0;
inline constexpr int VariazioniDL = 1;
inline constexpr int Finanziamento = 3;
inline constexpr int Manodopera = 4;
inline constexpr int Supplementare = 5;
} // namespace modoSal

// An entry of the print menu: its text, its key (the action's name) and what it opens.
struct VoceStampaContabilita {
    QString testo;
    QString chiave;
    DocumentoContabile documento;
    int modoSAL = modoSal::Stato;
};

// The print menu in its order.
inline const QList<VoceStampaContabilita>& vociStampaContabilita() {
    static const QList<VoceStampaContabilita> voci{
        {QStringLiteral("Libretto delle Misure"), QStringLiteral("Libretto"), DocumentoContabile::Libretto},
        {QStringLiteral("Registro di Contabilità"), QStringLiteral("Registro"), DocumentoContabile::Registro},
        {QStringLiteral("Sommario del Registro di contabilità"), QStringLiteral("Sommario"), DocumentoContabile::Sommario},
        {QStringLiteral("Stato d'Avanzamento Lavori"), QStringLiteral("Sal"), DocumentoContabile::Sal},
        {QStringLiteral("Certificato di Pagamento"), QStringLiteral("Certificato"), DocumentoContabile::Certificato},
        {QStringLiteral("Controllo variazioni ordinate dal D.L."), QStringLiteral("VarDL"), DocumentoContabile::Sal,
         modoSal::VariazioniDL},
        {QStringLiteral("Andamento Finanziamento"), QStringLiteral("AndFin"), DocumentoContabile::Sal,
         modoSal::Finanziamento},
        {QStringLiteral("Andamento Manodopera"), QStringLiteral("AndMdO"), DocumentoContabile::Sal, modoSal::Manodopera},
        {QStringLiteral("Andamento Supplementare"), QStringLiteral("AndSuppl"), DocumentoContabile::Sal,
         modoSal::Supplementare},
    };
    return voci;
}

// What a command whose window or document is not built yet says.
inline QString messaggioNonDisponibile(const QString& funzione) {
    return QStringLiteral("La funzione «%1» non è ancora disponibile in questa versione del programma.").arg(funzione);
}

class AperturaDocumenti {
public:
    virtual ~AperturaDocumenti() = default;
    // Opens the document's window modally; voce is the menu entry chosen (its text names the document
    // where it is not available yet).
    virtual void apriDocumento(const VoceStampaContabilita& voce) = 0;
};

} // namespace lvx
