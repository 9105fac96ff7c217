/*
 * Writes one report as a series of page files and replays them afterwards. ApriStampa makes the
 * run's private folder and opens page 0, NuovaPagina closes the current page file and opens the
 * next, and ChiudiStampa closes the last one. Between these calls the font setters and drawing
 * calls go through scrivi or scriviTesto, which drop everything while output is off or the spool
 * has stopped. The first failure is kept in errore_ by ferma, which also closes the writer, so
 * inCorso turns false and later writes are skipped until ApriStampa starts again. RiproduciPagina
 * reads pages only once the writer is closed.
 */
#include "print/SpoolStampa.h"

#include "input/Numeri.h"
#include "print/ErroriStampa.h"
#include "print/RiproduzionePagina.h"

#include <QDir>
#include <QFile>

namespace lvx::stampa {

// An empty base folder falls back to the system's temporary folder, so ApriStampa always has a
// parent folder to make its own folder in.
SpoolStampa::SpoolStampa(const FormatoPagina& formato, const QString& cartellaBase)
    : formato_(formato), cartellaBase_(cartellaBase.isEmpty() ? QDir::tempPath() : cartellaBase) {}

SpoolStampa::~SpoolStampa() {
    // Closes a page file left open before the members go; the QTemporaryDir in cartella_ then
    // removes the folder together with its pages.
    scrittore_.chiudi();
}

// ---------------------------------------------------------------------------------------------------
// Spool control

bool SpoolStampa::ApriStampa() {
    // The writer is closed first, so no file of the old folder is still open when that folder is
    // removed below.
    scrittore_.chiudi();
    // Everything of the previous run is reset: no error, no page (-1, so percorsoPagina answers
    // empty for every page until the folder exists) and output on.
    errore_ = {};
    pagina_ = -1;
    uscita_ = true;
    // A folder of its own for every run: nothing of another run or another program is ever touched, and
    // the pages of the previous run go away with the previous folder.
    cartella_.reset();
    // QTemporaryDir replaces the trailing XXXXXX with a unique part, so two runs in the same base
    // folder get different folders.
    auto cartella =
        std::make_unique<QTemporaryDir>(QDir(cartellaBase_).filePath(QStringLiteral("lvx-stampa-XXXXXX")));
    // On failure cartella_ stays empty and pagina_ stays -1, so the spool has no pages and
    // percorsoPagina returns empty.
    if (!cartella->isValid()) {
        ferma(erroreFileStampa,
              QStringLiteral("Impossibile creare la cartella temporanea della stampa in «%1»: %2")
                  .arg(QDir::toNativeSeparators(cartellaBase_), cartella->errorString()));
        return false;
    }
    QFile::setPermissions(cartella->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cartella_ = std::move(cartella);
    // pagina_ must be 0 and cartella_ must be set before apriPagina: percorsoPagina refuses a page
    // above pagina_ or without a folder, and would hand the writer an empty path.
    pagina_ = 0;
    return apriPagina();
}

bool SpoolStampa::apriPagina() {
    // The page-start record is not written here but left pending, so it is written by the first
    // drawing record or by ScriviTestaPagina, with the state in force at that moment.
    if (!scrittore_.apri(percorsoPagina(pagina_))) {
        ferma(erroreFileStampa, scrittore_.errore());
        return false;
    }
    testaDaScrivere_ = true;
    return true;
}

void SpoolStampa::ScriviTestaPagina() {
    // Skipped while output is off; testaDaScrivere_ then stays set, so the header is written
    // before the first drawing once output is on again.
    if (!uscita_ || !inCorso())
        return;
    // The flag is cleared before writing, so a failed write does not retry the header on every
    // later record; ferma has stopped the spool by then anyway.
    testaDaScrivere_ = false;
    if (!scrittore_.scrivi(testa()))
        ferma(erroreFileStampa, scrittore_.errore());
}

bool SpoolStampa::NuovaPagina() {
    // A stopped spool answers false at once, which is the generator's signal to stop.
    if (errore_)
        return false;
    // While output is off the current page file simply goes on, and with no page open there is
    // nothing to break; true keeps the generator running.
    if (!uscita_ || !inCorso())
        return true;
    // pagina_ is the index of the open page, so with a limit of 3 the pages 0, 1 and 2 may be
    // open, and a break on page 2 (2 + 1 >= 3) stops the report instead of opening a fourth.
    if (pagina_ + 1 >= pagineMassime) {
        ferma(erroreLimitePagine,
              QStringLiteral("La stampa supera il limite di %1 pagine ed è stata interrotta.")
                  .arg(formatta(pagineMassime, u"#,##0")));
        return false;
    }
    // A page that cannot be closed stops the report before the counter moves on.
    if (!scrittore_.chiudi()) {
        ferma(erroreFileStampa, scrittore_.errore());
        return false;
    }
    // pagina_ grows before apriPagina, since percorsoPagina accepts no page above it.
    ++pagina_;
    if (!apriPagina())
        return false;
    // The new page states its units and font at once; returning !errore_ reports a failed header
    // write.
    ScriviTestaPagina();
    return !errore_;
}

bool SpoolStampa::ChiudiStampa() {
    // After a stop the report is incomplete: the answer is false and the page files written so far
    // stay in the folder.
    if (errore_)
        return false;
    // With no open page (never opened, or already closed) there is nothing to close.
    if (!inCorso())
        return true;
    if (!scrittore_.chiudi()) {
        ferma(erroreFileStampa, scrittore_.errore());
        return false;
    }
    // A last page that draws nothing (a generator's page break after its last line) is no page.
    if (scrittore_.recordDisegno() == 0) {
        // The file is removed and pagina_ steps back, so numeroPagine and percorsoPagina no longer
        // see it; a report whose only page draws nothing ends with pagina_ -1 and 0 pages.
        QFile::remove(percorsoPagina(pagina_));
        --pagina_;
    }
    return true;
}

void SpoolStampa::ferma(int numero, const QString& descrizione) {
    // Only the first failure is kept; later failures do not overwrite it.
    if (!errore_)
        errore_ = {numero, descrizione};
    // Closing the writer makes inCorso false, which every write operation checks, so nothing more
    // is written.
    scrittore_.chiudi();
}

QString SpoolStampa::percorsoPagina(int pagina) const {
    // Valid only for pages 0 to pagina_ of a run whose folder exists; page 7, for instance, gives
    // ~ZRK0007.Tmp, with the number zero-padded to at least four digits.
    if (!cartella_ || pagina < 0 || pagina > pagina_)
        return {};
    return cartella_->filePath(QStringLiteral("~ZRK%1.Tmp").arg(pagina, 4, 10, QLatin1Char('0')));
}

void SpoolStampa::setUscitaPagina(bool attiva) {
    // Whatever changes while nothing is written, the page file must state it again before it draws.
    if (!attiva)
        testaDaScrivere_ = true;
    // Turning output on again leaves the flag set, so scrivi writes the pending header before the
    // next drawing.
    uscita_ = attiva;
}

// ---------------------------------------------------------------------------------------------------
// Records

TestaPagina SpoolStampa::testa() const {
    // Built from the current state on each call, so a deferred header reflects every change made
    // while output was off.
    return {static_cast<float>(unitaRiga_),
            static_cast<float>(unitaColonna_),
            carattere_.nome,
            static_cast<float>(carattere_.dimensione),
            carattere_.grassetto,
            carattere_.sottolineato,
            carattere_.corsivo};
}

void SpoolStampa::scrivi(const RecordPagina& record) {
    // The setters have already updated carattere_ when their record arrives here, so while output
    // is off only the record is lost, not the state.
    if (!uscita_ || !inCorso())
        return;
    // A page starts by stating its units and font: a page whose first page-start record was left out,
    // or that resumes after pages not output, gets one before its first drawing.
    if (testaDaScrivere_ && disegna(record))
        ScriviTestaPagina();
    // ScriviTestaPagina may have stopped the spool, hence the second inCorso check before the
    // record itself is written.
    if (inCorso() && !scrittore_.scrivi(record))
        ferma(erroreFileStampa, scrittore_.errore());
}

template <class Testo>
void SpoolStampa::scriviTestoCome(int codice, double riga, double colonna, double terzo, Testo testo) {
    // Same checks as scrivi; a text always draws, so a pending header is written without asking
    // disegna.
    if (!uscita_ || !inCorso())
        return;
    if (testaDaScrivere_)
        ScriviTestaPagina();
    if (inCorso() && !scrittore_.scriviTesto(codice, float(riga), float(colonna), float(terzo), testo))
        ferma(erroreFileStampa, scrittore_.errore());
}

void SpoolStampa::scriviTesto(int codice, double riga, double colonna, double terzo, QByteArrayView testo) {
    scriviTestoCome(codice, riga, colonna, terzo, testo);
}

void SpoolStampa::scriviTesto(int codice, double riga, double colonna, double terzo, QStringView testo) {
    scriviTestoCome(codice, riga, colonna, terzo, testo);
}

double SpoolStampa::altezzaTesto(const QString&) const {
    // Every text measures the same height, the line height of the current font, whatever the
    // argument.
    return carattere_.altezzaRiga();
}

void SpoolStampa::ImpostaFont(const QString& nome) {
    // The state changes first and unconditionally, so measuring keeps following the font even when
    // scrivi writes nothing.
    carattere_.nome = nome;
    scrivi(RecordFont{nome});
}

void SpoolStampa::ImpostaDimensione(double punti) {
    carattere_.dimensione = punti;
    scrivi(RecordDimensione{static_cast<float>(punti)});
}

void SpoolStampa::ImpostaGrassetto(bool attivo) {
    carattere_.grassetto = attivo;
    scrivi(RecordGrassetto{attivo});
}

void SpoolStampa::ImpostaSottolineato(bool attivo) {
    carattere_.sottolineato = attivo;
    scrivi(RecordSottolineato{attivo});
}

void SpoolStampa::StampaTesto(double riga, double colonna, double larghezza, double dimensione,
                              int allineamento, const QString& stile, const QString& testo) {
    scrivi(RecordTesto{float(riga), float(colonna), float(larghezza), float(dimensione), allineamento, stile,
                       testo});
}

// The three text records the reports write most are written directly: the same lines as their
// RecordPagina would give.
void SpoolStampa::StampaSinistra(double riga, double colonna, double larghezza, const QString& testo) {
    scriviTesto(codiceSinistra, riga, colonna, larghezza, QStringView(testo));
}

void SpoolStampa::StampaDestra(double riga, double colonna, double spostamento, const QString& testo) {
    scriviTesto(codiceDestra, riga, colonna, spostamento, QStringView(testo));
}

void SpoolStampa::StampaCentro(double riga, double colonna, double larghezza, const QString& testo) {
    scriviTesto(codiceCentro, riga, colonna, larghezza, QStringView(testo));
}

void SpoolStampa::StampaNumero(double riga, double colonna, const QString& testo) {
    scrivi(RecordNumero{float(riga), float(colonna), testo});
}

void SpoolStampa::StampaNumero(double riga, double colonna, double valore) {
    // The value is turned into the program's number text first, so both forms write the same
    // record.
    StampaNumero(riga, colonna, numeroInTesto(valore));
}

void SpoolStampa::StampaImmagine(double alto, double sinistra, double larghezza, double altezza,
                                 const QString& file) {
    scrivi(RecordImmagine{float(alto), float(sinistra), float(larghezza), float(altezza), file});
}

void SpoolStampa::StampaRiquadro(double riga1, double colonna1, double riga2, double colonna2,
                                 double spessore, int ombra) {
    scrivi(
        RecordRiquadro{float(riga1), float(colonna1), float(riga2), float(colonna2), float(spessore), ombra});
}

void SpoolStampa::LineaOrizzontale(double riga, double colonna1, double colonna2, double spessore) {
    scrivi(RecordLineaOrizzontale{float(riga), float(colonna1), float(colonna2), float(spessore)});
}

void SpoolStampa::LineaVerticale(double colonna, double riga1, double riga2, double spessore) {
    scrivi(RecordLineaVerticale{float(colonna), float(riga1), float(riga2), float(spessore)});
}

// ---------------------------------------------------------------------------------------------------
// Replay

Esito SpoolStampa::RiproduciPagina(int pagina, DispositivoStampa& dispositivo) const {
    // numeroPagine is 0 while writing, so this case gets its own message instead of the
    // empty-report one.
    if (inCorso())
        return Errore{errorePaginaAssente,
                      QStringLiteral("La stampa è ancora in corso: le pagine non sono complete.")};
    const QString file = percorsoPagina(pagina);
    // An empty path covers any page out of range; the message counts from 1, so index 5 of a
    // 3-page report reads as page 6, pages 1 to 3.
    if (file.isEmpty())
        return Errore{errorePaginaAssente,
                      numeroPagine() == 0
                          ? QStringLiteral("La stampa non contiene alcuna pagina.")
                          : QStringLiteral("La pagina %1 non fa parte della stampa (pagine da 1 a %2).")
                                .arg(pagina + 1)
                                .arg(numeroPagine())};
    // The qualified name reaches the namespace's reader of a page file, not this member of the
    // same name.
    return stampa::RiproduciPagina(file, dispositivo);
}

} // namespace lvx::stampa
