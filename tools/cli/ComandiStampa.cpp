// "stampa computo", "stampa elenco", "stampa confronto" and "stampa qe": a job's reports laid out as
// the program lays them out and written to PDF, without a window. The job (and the earlier version of a variant or of a
// comparison) is opened read-only; its
// number formats are those the program gives it on opening, and the report layouts come from the user's
// settings file, or from the default one the program ships when the user has none yet.
#include "cli/Argomenti.h"
#include "cli/Comandi.h"

#include "archive/Archivio.h"
#include "archive/VerificaVersione.h"
#include "base/FileIni.h"
#include "print/ElencoPagine.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"
#include "quantities/ConfrontoComputo.h"
#include "quantities/StampaSicurezza.h"
#include "quantities/StampaComputo.h"
#include "quantities/StampaElencoPrezzi.h"
#include "state/FormatiLavoro.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace lvx::cli {

namespace {

const QString opzionePagine = QStringLiteral("--pagine");
const QString opzioneSenzaImporti = QStringLiteral("--senza-importi");
const QString opzioneRiferimento = QStringLiteral("--riferimento");

} // namespace

// The user's settings file when there is one (the command never creates it), else the default.
QString percorsoImpostazioni() {
    const QString utente = FileIni::percorsoUtente();
    return QFileInfo::exists(utente) ? utente : QStringLiteral(":/lvx.ini");
}

// The formats a job is printed with: the settings file's, each replaced by the job's own where its
// "Parametri" row sets one (as opening a job does; a read-only job is never written).
Risultato<FormatiNumerici> formatiDelLavoro(Archivio& lavoro, const FileIni& ini) {
    const FormatiNumerici impostazioni = formatiImpostazioni(ini);
    const auto propri = leggiFormatiLavoro(lavoro, impostazioni);
    if (!propri)
        return propri.errore();
    return propri->value_or(impostazioni);
}

// The logo the pages may place, where the program keeps it (the user's data folder); never created here.
QString logo() {
    return stampa::fileLogo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/lvx"));
}

int stampa(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const QString tipo = argomenti.value(0);
    const bool computo = tipo == QLatin1String("computo");
    const bool quadro = tipo == QLatin1String("confronto");
    const bool economico = tipo == QLatin1String("qe");
    if (documentoContabile(tipo))
        return stampaDocumento(argomenti, out, err);
    if (!computo && !quadro && !economico && tipo != QLatin1String("elenco"))
        return erroreUso(err, Errore{Errore::ErroreGenerico,
                                     QStringLiteral("Stampa sconosciuta: '%1' (computo, elenco, confronto, qe, libretto, valutazione, registro, sal, conto-finale, riepilogo, sommario o certificato).")
                                         .arg(tipo)});
    // The comparison prints every page of itself against the reference it needs; the project cost
    // summary is one page: neither takes a page list.
    QList<Opzione> opzioni{opzioneUscita, opzioneSovrascrivi};
    if (!quadro && !economico)
        opzioni << Opzione{opzionePagine, true};
    if (computo)
        opzioni << Opzione{opzioneSenzaImporti};
    if (computo || quadro)
        opzioni << Opzione{opzioneRiferimento, true};
    const auto letti = leggiArgomenti(argomenti.mid(1), opzioni, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    if (quadro && !letti->valore(opzioneRiferimento))
        return erroreUso(err, Errore{Errore::ErroreGenerico,
                                     QStringLiteral("Manca il computo originario da confrontare: --riferimento FILE.LVX")});
    const auto uscita = letti->valore(opzioneUscita.nome);
    if (!uscita || uscita->isEmpty())
        return erroreUso(err, Errore{Errore::ErroreGenerico, QStringLiteral("Manca il file PDF da scrivere: -o FILE.pdf")});
    // A page list the report could not read is a wrong option, found before any work.
    const QString pagine = letti->valore(opzionePagine).value_or(QString());
    if (const auto elenco = stampa::ElencoPagine::leggi(pagine); !elenco)
        return erroreUso(err, elenco.errore());
    const bool sovrascrivi = letti->presente(opzioneSovrascrivi.nome);
    if (const Esito permessa = uscitaPermessa(*uscita, sovrascrivi); !permessa)
        return errore(err, permessa.errore());

    const QString percorso = letti->posizionale(0);
    const auto riferimento = letti->valore(opzioneRiferimento);
    // --sovrascrivi must never turn a job into its own report.
    for (const QString& archivio : {percorso, riferimento.value_or(QString())})
        if (!archivio.isEmpty() && QFileInfo(archivio).canonicalFilePath() == QFileInfo(*uscita).canonicalFilePath())
            return errore(err, Errore{Errore::AccessoNegato,
                                      QStringLiteral("Il PDF non può sostituire il lavoro '%1'.").arg(archivio)});
    auto lavoro = apriLavoroInLettura(percorso);
    if (!lavoro)
        return errore(err, lavoro.errore());
    std::unique_ptr<Archivio> confronto;
    if (riferimento) {
        auto aperto = apriLavoroInLettura(*riferimento);
        if (!aperto)
            return errore(err, aperto.errore());
        confronto = std::move(*aperto);
    }
    const FileIni ini(percorsoImpostazioni());
    const auto formati = formatiDelLavoro(**lavoro, ini);
    if (!formati)
        return errore(err, formati.errore());
    const LavoroInStampa inStampa{**lavoro, QFileInfo(percorso).absoluteFilePath(), *formati, ini};

    stampa::SpoolStampa spool;
    Esito impaginato;
    if (computo) {
        OpzioniComputo o;
        o.pagine = pagine;
        o.senzaImporti = letti->presente(opzioneSenzaImporti);
        impaginato = StampaComputo(spool, inStampa, o, confronto.get());
    } else if (quadro) {
        const auto calcolato = CalcolaQuadro(**lavoro, *confronto, *formati);
        impaginato = calcolato ? StampaQuadro(spool, inStampa, *calcolato) : Esito(calcolato.errore());
    } else if (economico) {
        // The inputs the job keeps; a job whose summary window was never opened has none yet and is
        // printed with the settings file's squads (the job, open read-only, is not touched).
        const auto ingressi = sicurezza::FindTabSicurezza(**lavoro, ini);
        if (!ingressi)
            return errore(err, ingressi.errore());
        impaginato = StampaQuadroEconomico(spool, inStampa, *ingressi);
    } else {
        OpzioniElencoPrezzi o;
        o.pagine = pagine;
        impaginato = StampaElencoPrezzi(spool, inStampa, o);
    }
    if (!impaginato)
        return errore(err, impaginato.errore());
    if (spool.numeroPagine() == 0) {
        err << "Nessuna pagina da stampare" << (pagine.isEmpty() ? QString() : QStringLiteral(" in %1").arg(pagine)) << ".\n";
        return esitoErrore;
    }
    const Esito scritto = scriviUscita(*uscita, sovrascrivi, [&](const QString& pdf) {
        return stampa::EsportaPDF(spool, 1, spool.numeroPagine(), pdf, logo(), stampa::pdfAImpostato(ini));
    });
    if (!scritto)
        return errore(err, scritto.errore());
    out << "Pagine: " << spool.numeroPagine() << "\n";
    out << "PDF: " << *uscita << "\n";
    return esitoOk;
}

} // namespace lvx::cli
