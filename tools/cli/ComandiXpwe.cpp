// Whole bills of quantities in XPWE, without a window: "importa-computo" (another program's bill into a
// new job) and "esporta-computo" (a job's bill as an XPWE file).
#include "cli/Argomenti.h"
#include "cli/Comandi.h"

#include "quantities/EsportazioneComputoXpwe.h"
#include "quantities/ImportazioneComputoXpwe.h"

#include <QFileInfo>

namespace lvx::cli {

// "importa-computo": an XPWE bill into a new job. The examination is printed as the window shows it;
// --prova stops there. The job is never written over an existing file, and not at all while a code does
// not fit its field.
int importaComputo(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const Opzione opzioneProva{QStringLiteral("--prova")};
    const Opzione opzionePrefisso{QStringLiteral("--togli-prefisso"), true};
    const auto letti = leggiArgomenti(argomenti, {opzioneUscita, opzioneProva, opzionePrefisso}, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    const QString file = letti->posizionale(0);
    const QString destinazione = letti->valore(opzioneUscita.nome).value_or(QString());
    const bool prova = letti->presente(opzioneProva.nome);
    if (destinazione.isEmpty() && !prova)
        return erroreUso(err, Errore{Errore::ErroreGenerico, QStringLiteral("Manca il nuovo lavoro: -o NUOVO.LVX")});
    // Refused before the examination: nothing is read for a job that would not be written.
    if (!prova && QFileInfo::exists(destinazione))
        return errore(err, Errore{Errore::DatabaseEsistente,
                                  QStringLiteral("Il file %1 esiste già: l'importazione non sostituisce mai un file.")
                                      .arg(destinazione)});
    const auto esame = esaminaComputoXpwe(file, {letti->valore(opzionePrefisso.nome).value_or(QString())});
    if (!esame)
        return errore(err, esame.errore());
    const ResocontoComputoXpwe& r = esame->resoconto;
    out << "Codifica: " << r.codifica << "\n";
    for (const auto& [etichetta, valore] : conteggiComputoXpwe(r))
        out << etichetta << ": " << valore << "\n";
    if (!r.prefissoProposto.isEmpty())
        out << "Prefisso comune dei codici troppo lunghi: " << r.prefissoProposto << " (--togli-prefisso "
            << r.prefissoProposto << ")\n";
    for (const SegnalazioneXpwe& s : r.segnalazioni)
        out << "riga " << s.riga << "\t" << nomeGenere(s.genere) << "\t" << s.codice << "\t" << s.motivo << "\n";
    if (r.quante(SegnalazioneXpwe::Genere::CodiceLungo) > 0) {
        err << "Alcuni codici superano i 20 caratteri: nessun lavoro creato finché un prefisso da togliere "
               "(--togli-prefisso) non li fa entrare tutti.\n";
        return esitoErrore;
    }
    if (r.righe == 0) {
        err << "Il file non contiene misure da importare.\n";
        return esitoErrore;
    }
    if (prova)
        return esitoOk;
    if (const auto importato = importaComputoXpwe(*esame, destinazione); !importato)
        return errore(err, importato.errore());
    out << "Importate " << r.righe << " righe di " << r.vociLavoro << " voci in " << destinazione << "\n";
    return esitoOk;
}

// "esporta-computo": the job is opened read-only and never changed; the counts of what was written and
// what the file cannot carry are printed.
int esportaComputo(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const auto letti = leggiArgomenti(argomenti, {opzioneUscita, opzioneSovrascrivi}, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    const auto uscita = letti->valore(opzioneUscita.nome);
    if (!uscita || uscita->isEmpty())
        return erroreUso(err, Errore{Errore::ErroreGenerico, QStringLiteral("Manca il file XPWE da scrivere: -o FILE.xpwe")});
    const bool sovrascrivi = letti->presente(opzioneSovrascrivi.nome);
    const QString lavoro = letti->posizionale(0);
    if (QFileInfo(lavoro).canonicalFilePath() == QFileInfo(*uscita).canonicalFilePath() && QFileInfo::exists(lavoro))
        return errore(err, Errore{Errore::AccessoNegato,
                                  QStringLiteral("Il file XPWE non può sostituire il lavoro '%1'.").arg(lavoro)});

    ResocontoEsportazioneXpwe resoconto;
    const Esito scritto = scriviUscita(*uscita, sovrascrivi, [&](const QString& percorso) -> Esito {
        auto esportato = esportaComputoXpwe(lavoro, percorso);
        if (!esportato)
            return esportato.errore();
        resoconto = std::move(*esportato);
        return {};
    });
    if (!scritto)
        return errore(err, scritto.errore());
    out << "Voci dell'elenco: " << resoconto.voci << "\n";
    out << "Voci del computo: " << resoconto.vociComputo << "\n";
    out << "Righe di misura: " << resoconto.righe << "\n";
    for (const QString& frase : std::as_const(resoconto.nonRiportato))
        out << "Non riportato: " << frase << "\n";
    out << "XPWE: " << *uscita << "\n";
    return esitoOk;
}

} // namespace lvx::cli
