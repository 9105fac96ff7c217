// "stampa libretto" and "stampa valutazione": the accounting documents of a contract written to PDF, without a window. The
// document number N is the one given with --sal, else the last; its texts are those stored for N, else the
// default signatures of the settings file. The job is opened read-only unless --timbra asks to write the
// stamps the printed book leaves on its measurements, which the window always writes.
#include "cli/Argomenti.h"
#include "cli/Comandi.h"

#include "archive/VerificaVersione.h"
#include "base/FileIni.h"
#include "documents/ContestoDocumento.h"
#include "documents/DocumentoLibretto.h"
#include "documents/DocumentoValutazione.h"
#include "input/Date.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"

#include <QDate>
#include <QFileInfo>

namespace lvx::cli {

namespace {

const QString opzioneSal = QStringLiteral("--sal");
const QString opzioneTimbra = QStringLiteral("--timbra");

} // namespace

bool documentoContabile(const QString& tipo) {
    return tipo == QLatin1String("libretto") || tipo == QLatin1String("valutazione");
}

int stampaDocumento(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const TipoDocumento tipo = TipoDocumento::Libretto;
    const bool valutazione = argomenti.value(0) == QLatin1String("valutazione");
    QList<Opzione> opzioni{opzioneUscita, opzioneSovrascrivi, {opzioneSal, true}};
    // Only the measured-works book stamps what it prints.
    if (!valutazione)
        opzioni << Opzione{opzioneTimbra};
    const auto letti = leggiArgomenti(argomenti.mid(1), opzioni, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    const auto uscita = letti->valore(opzioneUscita.nome);
    if (!uscita || uscita->isEmpty())
        return erroreUso(err, Errore{Errore::ErroreGenerico, QStringLiteral("Manca il file PDF da scrivere: -o FILE.pdf")});
    std::optional<int> richiesto;
    if (const auto sal = letti->valore(opzioneSal)) {
        const auto n = leggiIntero(*sal, 1, 9999);
        if (!n)
            return erroreUso(err, n.errore());
        richiesto = static_cast<int>(*n);
    }
    const bool sovrascrivi = letti->presente(opzioneSovrascrivi.nome);
    if (const Esito permessa = uscitaPermessa(*uscita, sovrascrivi); !permessa)
        return errore(err, permessa.errore());
    const QString percorso = letti->posizionale(0);
    if (QFileInfo(percorso).canonicalFilePath() == QFileInfo(*uscita).canonicalFilePath())
        return errore(err, Errore{Errore::AccessoNegato, QStringLiteral("Il PDF non può sostituire il lavoro '%1'.").arg(percorso)});
    const bool timbra = letti->presente(opzioneTimbra);
    auto lavoro = apriLavoroVerificato(percorso, timbra ? Archivio::Modo::LetturaScrittura : Archivio::Modo::SolaLettura);
    if (!lavoro)
        return errore(err, lavoro.errore());

    const auto numeri = numeriDocumento(**lavoro, tipo);
    if (!numeri)
        return errore(err, numeri.errore());
    if (numeri->isEmpty())
        return errore(err, Errore{Errore::ErroreGenerico, QStringLiteral("Il lavoro '%1' non ha libretti delle misure.").arg(percorso)});
    const int numero = richiesto.value_or(numeri->last());
    if (!numeri->contains(numero))
        return errore(err, Errore{Errore::ErroreGenerico, QStringLiteral("Il libretto n. %1 non esiste.").arg(numero)});

    const FileIni ini(percorsoImpostazioni());
    const auto formati = formatiDelLavoro(**lavoro, ini);
    if (!formati)
        return errore(err, formati.errore());
    TestiDocumento testi(tipo);
    QStringList mostrati(testoDocumento::Quanti);
    mostrati[testoDocumento::Numero] = QString::number(numero);
    if (const auto letto = testi.ricerca(**lavoro, ini, mostrati); !letto)
        return errore(err, letto.errore());
    // Nobody types a print date here: a number without one is printed with today's.
    if (mostrati[testoDocumento::DataStampa].trimmed().isEmpty())
        mostrati[testoDocumento::DataStampa] = dataInTesto(QDate::currentDate());
    const auto contesto = leggiContestoDocumento(**lavoro, numero, mostrati, false, *formati);
    if (!contesto)
        return errore(err, contesto.errore());

    stampa::SpoolStampa spool;
    QList<TimbroMisura> timbri;
    if (valutazione) {
        const auto avvisi = StampaValutazioneCorpo(spool, **lavoro, *contesto, ini);
        if (!avvisi)
            return errore(err, avvisi.errore());
        for (const QString& avviso : *avvisi)
            err << "Avviso: " << avviso << "\n";
    } else {
        auto stampati = StampaLibrettoMisure(spool, **lavoro, *contesto, ini);
        if (!stampati)
            return errore(err, stampati.errore());
        timbri = std::move(*stampati);
    }
    // The stamps are written only once the PDF is written too.
    const Esito scritto = scriviUscita(*uscita, sovrascrivi, [&](const QString& pdf) {
        return stampa::EsportaPDF(spool, 1, spool.numeroPagine(), pdf, logo(), stampa::pdfAImpostato(ini));
    });
    if (!scritto)
        return errore(err, scritto.errore());
    if (timbra)
        if (const Esito timbrato = TimbraLibretto(**lavoro, timbri, QDate::currentDate()); !timbrato)
            return errore(err, timbrato.errore());
    out << "Libretto: " << numero << "\n";
    out << "Pagine: " << spool.numeroPagine() << "\n";
    out << "PDF: " << *uscita << "\n";
    return esitoOk;
}

} // namespace lvx::cli
