/*
 * Manages the job archive held in StatoProgramma. The public open commands check for open windows,
 * ask for a path, close the current job and go through apriComeLavoro. That method opens the
 * archive once and, for an existing job, checks its version and may make a backup copy. It then
 * stores the archive and path in the state, updates the recent list and caption, and loads formats
 * and contract data. chiudiLavoro and failed openings reset the caption and panel, and each
 * visible change is announced with lavoroCambiato.
 */
#include "shell/GestioneLavori.h"

#include "archive/Archivio.h"
#include "archive/FileNuovo.h"
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "state/DatiAppalto.h"
#include "state/FormatiLavoro.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/Percorsi.h"
#include "print/EsportazionePdf.h"

#include <QFile>
#include <QFileInfo>

namespace lvx {

namespace {

// Filter in caption|pattern form, shared by the new-job and open dialogs.
const QString filtroLavori = QStringLiteral("Computo (*.LVX)|*.lvx");

// A copy of a file, written as every new file of the program is: beside the target under a private
// name, put in its place only when complete, so an older copy is never left damaged by a failure.
Risultato<void> copiaFile(const QString& origine, const QString& destinazione) {
    auto nuovo = FileNuovo::crea(destinazione, FileNuovo::Destinazione::Sostituisci);
    if (!nuovo)
        return nuovo.errore();
    QFile sorgente(origine);
    QFile copia(nuovo->provvisorio());
    if (!sorgente.open(QIODevice::ReadOnly))
        return Errore{Errore::ErroreDisco, sorgente.errorString() + QLatin1Char('.')};
    if (!copia.open(QIODevice::WriteOnly))
        return Errore{Errore::ErroreDisco, copia.errorString() + QLatin1Char('.')};
    constexpr qint64 bloccoCopia = 1 << 20; // a megabyte at a time: any job size, little memory
    while (!sorgente.atEnd()) {
        const QByteArray blocco = sorgente.read(bloccoCopia);
        // An empty read with an error set is a read failure; an empty read without one just leads
        // to atEnd().
        if (blocco.isEmpty() && sorgente.error() != QFileDevice::NoError)
            return Errore{Errore::ErroreDisco, sorgente.errorString() + QLatin1Char('.')};
        // A short write counts as a failure, so a full disk returns before completa and never puts
        // a truncated copy in place.
        if (copia.write(blocco) != blocco.size())
            return Errore{Errore::ErroreDisco, copia.errorString() + QLatin1Char('.')};
    }
    if (!copia.flush())
        return Errore{Errore::ErroreDisco, copia.errorString() + QLatin1Char('.')};
    // Data is flushed and the file closed before completa puts the provisional file in place of
    // the destination.
    copia.close();
    return nuovo->completa();
}

} // namespace

GestioneLavori::GestioneLavori(StatoProgramma& stato, FileIni& ini, Interazione& interazione, QObject* parent)
    : QObject(parent), stato_(stato), ini_(ini), interazione_(interazione), didascalia_(didascaliaIniziale()) {}

void GestioneLavori::impostaControlloFinestre(std::function<bool()> finestreAperte) {
    finestreAperte_ = std::move(finestreAperte);
}

QString GestioneLavori::didascaliaIniziale() {
    // LVX_VERSIONE is a string macro pasted into the literal.
    return QStringLiteral("Lvx - versione ") + QStringLiteral(LVX_VERSIONE);
}

void GestioneLavori::leggiImpostazioni() {
    const QString main = QStringLiteral("Main");
    stato_.formatiImpostazioni = formatiImpostazioni(ini_);
    // formatiImpostazioni is kept apart as the baseline that apriComeLavoro and chiudiLavoro copy
    // back into formati.
    stato_.formati = stato_.formatiImpostazioni;
    if (const auto b = ini_.leggiIntero(main, QStringLiteral("Backup")))
        stato_.offriBackup = *b == 1;
    stato_.pdfA = stampa::pdfAImpostato(ini_);
    recenti_.leggi(ini_);
    // Emitted so the menu shows the recent list just read.
    Q_EMIT lavoroCambiato();
}

bool GestioneLavori::scriviRecenti() { return recenti_.scrivi(ini_); }

Risultato<QString> GestioneLavori::nomeNuovoLavoro(const QString& scelto) {
    // Without a name of its own the job would become a hidden ".LVX" file.
    if (QFileInfo(scelto).fileName().trimmed().isEmpty())
        return Errore{Errore::FileNonTrovato, QStringLiteral("Indicare il nome del nuovo lavoro.")};
    // Names such as '   ', or a path ending in a folder separator whose file name is empty, are
    // refused above. Anything else becomes percorsoSenzaEstensione plus '.LVX'.
    return percorsoSenzaEstensione(scelto) + QStringLiteral(".LVX");
}

QString GestioneLavori::percorsoBackup(const QString& lavoro) {
    QString copia = percorsoSenzaEstensione(lavoro) + QStringLiteral(".bak");
    // The comparison ignores case. When the stripped name plus '.bak' would name the job itself,
    // '.bak' is appended to the full name instead, so the copy never overwrites the job.
    if (copia.compare(lavoro, Qt::CaseInsensitive) == 0)
        copia = lavoro + QStringLiteral(".bak");
    return copia;
}

Risultato<void> GestioneLavori::creaArchivioLavoro(const QString& percorso) {
    return Archivio::crea(percorso, CreaTabelleBaseComputo);
}

bool GestioneLavori::finestreLibere() {
    // With no check installed, every switch is allowed.
    if (finestreAperte_ && finestreAperte_()) {
        interazione_.messaggio(QStringLiteral("Chiudere finestre aperte prima di selezionale un altro lavoro"));
        return false;
    }
    return true;
}

QString GestioneLavori::creaNuovoLavoro() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Salva;
    r.titolo = QStringLiteral("Indicare codice computo");
    r.filtro = filtroLavori;
    r.cartellaIniziale = stato_.CartellaLavoro;
    const QString scelto = interazione_.ScegliFile(r);
    if (scelto.isEmpty())
        return {};
    const auto nome = nomeNuovoLavoro(scelto);
    if (!nome) {
        interazione_.MostraErrore(nome.errore());
        return {};
    }
    const QString& percorso = *nome;
    // The lambda scopes the waiting indicator to the creation, so it is gone before any error is
    // shown.
    const auto creato = [&] {
        Attesa attesa(interazione_, QStringLiteral("Creazione nuovo computo ") + percorso);
        return creaArchivioLavoro(percorso);
    }();
    if (creato)
        return percorso;
    interazione_.MostraErrore(creato.errore());
    return {};
}

void GestioneLavori::chiudiLavoro() {
    stato_.DbConfronto.reset();
    stato_.DbLavoro.reset();
    stato_.CodiceLavoro.clear();
    stato_.pool.impostaLavoro(QString());
    stato_.contratto.svuota();
    // Formats go back to the settings baseline, so one job's own formats never carry over to the
    // next.
    stato_.formati = stato_.formatiImpostazioni;
    mostraNessunLavoro();
}

void GestioneLavori::mostraNessunLavoro() {
    didascalia_ = didascaliaIniziale();
    pannelloLavoro_.clear();
    Q_EMIT lavoroCambiato();
}

bool GestioneLavori::controllaVersione(Archivio& archivio) {
    const EsitoVersione esito = VerificaVersione(archivio);
    if (esito.compatibile())
        return true;
    // A file that is not a valid archive shows its own error; a valid archive in an incompatible
    // format gets the fixed warning instead.
    if (esito.stato == EsitoVersione::Stato::FileNonValido)
        interazione_.MostraErrore(esito.errore);
    else
        interazione_.messaggio(messaggioFormatoNonCompatibile, Interazione::Icona::Avviso);
    return false;
}

bool GestioneLavori::offriBackup(const QString& percorso) {
    // Returns true when the offer is off or declined, so opening goes ahead; only a failed copy
    // stops the job from opening.
    if (!stato_.offriBackup || !interazione_.domanda(QStringLiteral("Creare una copia di backup del lavoro?")))
        return true;
    const QString copia = percorsoBackup(percorso);
    const auto copiata = [&] {
        Attesa attesa(interazione_, QStringLiteral("Copia di backup ") + copia);
        return copiaFile(percorso, copia);
    }();
    if (copiata)
        return true;
    interazione_.MostraErrore(Errore{copiata.errore().numero,
                                     QStringLiteral("Impossibile creare la copia di backup '%1': %2 Il lavoro non è stato aperto.")
                                         .arg(copia, copiata.errore().descrizione)});
    return false;
}

bool GestioneLavori::apriComeLavoro(const QString& percorso, const QString& prefisso, Apertura apertura) {
    // The file is opened and checked once; an existing job's version is read from the open archive, and
    // its backup copy is made from the file before anything is written to it.
    auto archivio = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    // Callers have already closed the current job, so the caption and panel are reset to show no
    // job.
    if (!archivio) {
        mostraNessunLavoro();
        interazione_.MostraErrore(archivio.errore());
        return false;
    }
    // A new job skips both checks. For an existing one the backup is made only after the version
    // passes, and either failure discards the archive just opened.
    if (apertura == Apertura::Esistente && (!controllaVersione(**archivio) || !offriBackup(percorso))) {
        mostraNessunLavoro();
        return false;
    }
    // State is written only after every check, so a refused file never becomes the current job.
    stato_.DbLavoro = std::move(*archivio);
    stato_.CodiceLavoro = percorso;
    stato_.pool.impostaLavoro(percorso);
    pannelloLavoro_ = QStringLiteral("Codice lavoro: ") + percorso;
    didascalia_ = prefisso + percorso;
    // The path becomes the first recent entry; the list reaches the settings file only through
    // scriviRecenti.
    recenti_.AggiornaRecent(percorso);
    stato_.CartellaLavoro = QFileInfo(percorso).absolutePath();
    // Every job starts from the settings file's formats, then takes its own.
    stato_.formati = stato_.formatiImpostazioni;
    // Emitted before the job's formats and contract are read. Their failures are reported but do
    // not undo the opening, which still returns true.
    Q_EMIT lavoroCambiato();
    LeggiParametri();
    CaricaDatiAppalto();
    return true;
}

bool GestioneLavori::LeggiParametri() {
    if (!stato_.DbLavoro)
        return false;
    Archivio& db = *stato_.DbLavoro;
    // The result is an error, an empty value when the job has no stored formats, or the job's own
    // formats.
    const auto delLavoro = leggiFormatiLavoro(db, stato_.formati);
    if (!delLavoro) {
        interazione_.MostraErrore(delLavoro.errore());
        return false;
    }
    if (*delLavoro) {
        stato_.formati = **delLavoro;
        return true;
    }
    if (db.solaLettura())
        return true; // the formats apply for this session; a read-only job is never written
    // A writable job with no stored formats receives the current ones, which are the settings
    // baseline just copied in apriComeLavoro.
    if (auto r = scriviFormatiLavoro(db, stato_.formati); !r) {
        interazione_.MostraErrore(r.errore());
        return false;
    }
    return true;
}

bool GestioneLavori::CaricaDatiAppalto() {
    if (!stato_.DbLavoro)
        return false;
    // Qualified call to the free function, which fills stato_.contratto from the archive; this
    // member only reports its error.
    const auto caricati = lvx::CaricaDatiAppalto(*stato_.DbLavoro, stato_.contratto);
    if (caricati)
        return true;
    interazione_.MostraErrore(caricati.errore());
    return false;
}

bool GestioneLavori::nuovoLavoro() {
    if (!finestreLibere())
        return false;
    const QString percorso = creaNuovoLavoro();
    if (percorso.isEmpty())
        return false;
    // The current job is closed only after the new archive exists, so a cancelled or failed
    // creation leaves it open.
    chiudiLavoro();
    return apriComeLavoro(percorso, QStringLiteral("LVX - "), Apertura::Nuovo);
}

bool GestioneLavori::apriLavoroEsistente() {
    if (!finestreLibere())
        return false;
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Apri;
    r.titolo = QStringLiteral("Selezionare codice computo");
    r.filtro = filtroLavori;
    r.deveEsistere = true;
    const QString percorso = interazione_.ScegliFile(r);
    if (percorso.isEmpty())
        return false;
    // apriFile has no open-window check of its own; here that check has already run before the
    // dialog.
    return apriFile(percorso);
}

bool GestioneLavori::apriFile(const QString& percorso) {
    chiudiLavoro();
    return apriComeLavoro(percorso, QStringLiteral("LVX - "), Apertura::Esistente);
}

bool GestioneLavori::apriRecente(int voce) {
    if (!finestreLibere())
        return false;
    const QString percorso = recenti_.percorso(voce);
    if (percorso.isEmpty())
        return false;
    // Existence is checked before chiudiLavoro, so a missing recent file leaves the current job
    // open.
    if (!QFileInfo::exists(percorso)) {
        interazione_.messaggio(QStringLiteral("Archivio < ") + percorso + QStringLiteral(" > non trovato"),
                               Interazione::Icona::Errore);
        return false;
    }
    chiudiLavoro();
    return apriComeLavoro(percorso, QStringLiteral("Lvx - "), Apertura::Esistente);
}

} // namespace lvx
