// "stampa libretto|valutazione|registro|sal|conto-finale|riepilogo|sommario|certificato": the accounting
// documents of a contract written to PDF, without a window. The document number N is the one given with --sal, else the last; its texts are
// those stored for N, else the default signatures of the settings file. The job is opened read-only
// unless --timbra asks to write what the printed book (its stamps) or the printed register (the entry
// numbers) leave on the measurements, which the window always writes.
#include "cli/Argomenti.h"
#include "cli/Comandi.h"

#include "archive/VerificaVersione.h"
#include "base/FileIni.h"
#include "documents/ContestoDocumento.h"
#include "documents/CertificatoPagamento.h"
#include "documents/DocumentoLibretto.h"
#include "documents/DocumentoRegistro.h"
#include "documents/DocumentoSal.h"
#include "documents/DocumentoValutazione.h"
#include "documents/RiepiloghiSal.h"
#include "documents/SommarioRegistro.h"
#include "input/Date.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"
#include "state/AperturaDocumenti.h"

#include <QDate>
#include <QFileInfo>

namespace lvx::cli {

namespace {

const QString opzioneSal = QStringLiteral("--sal");
const QString opzioneTimbra = QStringLiteral("--timbra");
const QString opzioneTipo = QStringLiteral("--tipo");
const QString opzioneSviluppi = QStringLiteral("--sviluppi");

enum class Documento { Libretto, Valutazione, Registro, Sal, ContoFinale, Riepilogo, Sommario, Certificato };

// The summaries of "riepilogo --tipo": the variation check and the summaries by financing, labour and
// supplementary code, as the statement window prints them in its modes.
const QList<std::pair<QLatin1String, int>>& tipiRiepilogo() {
    static const QList<std::pair<QLatin1String, int>> tipi{{QLatin1String("var"), modoSal::VariazioniDL},
                                                           {QLatin1String("fin"), modoSal::Finanziamento},
                                                           {QLatin1String("mano"), modoSal::Manodopera},
                                                           {QLatin1String("supp"), modoSal::Supplementare}};
    return tipi;
}

// Each command: its name, its window's kind (its texts and number list), the noun of its number, and
// whether it writes back with --timbra.
struct ComandoDocumento {
    QLatin1String nome;
    Documento documento;
    TipoDocumento tipo;
    QLatin1String numero; // the label of the number printed on success
    QLatin1String sostantivo; // the document the number names, in the error for a missing number
    bool timbra;
};

const QList<ComandoDocumento>& comandiDocumento() {
    static const QList<ComandoDocumento> comandi{
        {QLatin1String("libretto"), Documento::Libretto, TipoDocumento::Libretto, QLatin1String("Libretto"),
         QLatin1String("libretto"), true},
        {QLatin1String("valutazione"), Documento::Valutazione, TipoDocumento::Libretto, QLatin1String("Libretto"),
         QLatin1String("libretto"), false},
        {QLatin1String("registro"), Documento::Registro, TipoDocumento::Registro, QLatin1String("Registro"),
         QLatin1String("registro"), true},
        {QLatin1String("sal"), Documento::Sal, TipoDocumento::Sal, QLatin1String("SAL"), QLatin1String("S.A.L."), false},
        {QLatin1String("conto-finale"), Documento::ContoFinale, TipoDocumento::Sal, QLatin1String("SAL"),
         QLatin1String("S.A.L."), false},
        {QLatin1String("riepilogo"), Documento::Riepilogo, TipoDocumento::Sal, QLatin1String("SAL"),
         QLatin1String("S.A.L."), false},
        {QLatin1String("sommario"), Documento::Sommario, TipoDocumento::Sommario, QLatin1String("Sommario"),
         QLatin1String("sommario"), false},
        // Certificates are numbered as the statements are.
        {QLatin1String("certificato"), Documento::Certificato, TipoDocumento::Sal, QLatin1String("Certificato"),
         QLatin1String("certificato"), false},
    };
    return comandi;
}

const ComandoDocumento* comandoDocumento(const QString& nome) {
    for (const ComandoDocumento& c : comandiDocumento())
        if (nome == c.nome)
            return &c;
    return nullptr;
}

// Certificate N as it was issued: its stored amounts, never brought up to date here (the window does
// that, and saves); the rows the books and the earlier certificates would change are named.
Esito stampaCertificato(Archivio& lavoro, int numero, const FormatiNumerici& formati, stampa::SpoolStampa& spool,
                        QTextStream& err) {
    const auto contratto = leggiCifreContratto(lavoro);
    if (!contratto)
        return contratto.errore();
    const auto certificato = RicercaCertificato(lavoro, numero, *contratto, formati, false);
    if (!certificato)
        return certificato.errore();
    if (certificato->campi.value(campi::stampaCertificati::Importi.indice()).toString().trimmed().isEmpty())
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il certificato n. %1 non è stato emesso: non ha importi memorizzati.").arg(numero)};
    const auto testi = leggiTestiAppaltoCertificato(lavoro, formati.App_Imp_Sta);
    if (!testi)
        return testi.errore();
    if (!certificato->righeDiverse.isEmpty()) {
        QStringList righe;
        for (const int r : certificato->righeDiverse)
            righe << QString::number(r);
        err << "Avviso: il certificato n. " << numero << " è stampato come memorizzato; con i libretti e i certificati "
            << "precedenti di oggi cambierebbero le righe " << righe.join(QStringLiteral(", ")) << " degli importi.\n";
    }
    if (certificato->cifre.avvisoLavori.size() > 0)
        err << "Avviso: " << certificato->cifre.avvisoLavori << "\n";
    return StampaCertificatoPagamento(spool, *certificato, *testi, formati);
}

// What a command asks beyond the number: the window's check box (the final statement, the summary's
// detail lines) and the summary (the statement window's mode).
struct Richiesta {
    int numero = 0;
    bool opzione = false;
    const DefinizioneRiepilogoSal* riepilogo = nullptr;
};

// The statements' documents of number N, their texts those stored for N (else the default signatures).
Esito generaDocumento(const ComandoDocumento& comando, Archivio& lavoro, const Richiesta& richiesta, const FileIni& ini,
                      const FormatiNumerici& formati, stampa::SpoolStampa& spool, QTextStream& err,
                      QList<TimbroMisura>& timbri, QList<NumeroContabile>& numeriContabili) {
    const int numero = richiesta.numero;
    TestiDocumento testi(comando.tipo);
    QStringList mostrati(testoDocumento::Quanti);
    mostrati[testoDocumento::Numero] = QString::number(numero);
    if (const auto letto = testi.ricerca(lavoro, ini, mostrati); !letto)
        return letto.errore();
    // Nobody types a print date here: a number without one is printed with today's.
    if (mostrati[testoDocumento::DataStampa].trimmed().isEmpty())
        mostrati[testoDocumento::DataStampa] = dataInTesto(QDate::currentDate());
    const auto contesto = leggiContestoDocumento(lavoro, numero, mostrati, richiesta.opzione, formati);
    if (!contesto)
        return contesto.errore();
    switch (comando.documento) {
    case Documento::Valutazione: {
        const auto avvisi = StampaValutazioneCorpo(spool, lavoro, *contesto, ini);
        if (!avvisi)
            return avvisi.errore();
        for (const QString& avviso : *avvisi)
            err << "Avviso: " << avviso << "\n";
        return {};
    }
    case Documento::Libretto: {
        auto stampati = StampaLibrettoMisure(spool, lavoro, *contesto, ini);
        if (!stampati)
            return stampati.errore();
        timbri = std::move(*stampati);
        return {};
    }
    case Documento::Registro: {
        auto stampati = StampaRegistroContabilita(spool, lavoro, *contesto, ini);
        if (!stampati)
            return stampati.errore();
        numeriContabili = std::move(*stampati);
        return {};
    }
    case Documento::Riepilogo:
        return StampaRiepilogoSal(spool, lavoro, *contesto, ini, *richiesta.riepilogo);
    case Documento::Sommario:
        return StampaSommarioRegistro(spool, lavoro, *contesto, ini);
    case Documento::Sal:
    case Documento::ContoFinale:
    case Documento::Certificato:
        break;
    }
    return StampaStatoAvanzamento(spool, lavoro, *contesto, ini);
}


} // namespace

bool documentoContabile(const QString& tipo) { return comandoDocumento(tipo) != nullptr; }

int stampaDocumento(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const ComandoDocumento& comando = *comandoDocumento(argomenti.value(0));
    const TipoDocumento tipo = comando.tipo;
    QList<Opzione> opzioni{opzioneUscita, opzioneSovrascrivi, {opzioneSal, true}};
    if (comando.timbra)
        opzioni << Opzione{opzioneTimbra};
    if (comando.documento == Documento::Riepilogo)
        opzioni << Opzione{opzioneTipo, true};
    if (comando.documento == Documento::Sommario)
        opzioni << Opzione{opzioneSviluppi};
    const auto letti = leggiArgomenti(argomenti.mid(1), opzioni, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    Richiesta richiesta;
    // The final statement is the statement with the window's check box set, the detail lines the
    // summary's.
    richiesta.opzione = comando.documento == Documento::ContoFinale ||
                        (comando.documento == Documento::Sommario && letti->presente(opzioneSviluppi));
    if (comando.documento == Documento::Riepilogo) {
        const QString scelto = letti->valore(opzioneTipo).value_or(QString());
        for (const auto& [nome, modo] : tipiRiepilogo())
            if (scelto == nome)
                richiesta.riepilogo = definizioneRiepilogoSal(modo);
        if (!richiesta.riepilogo)
            return erroreUso(err, Errore{Errore::ErroreGenerico,
                                         QStringLiteral("Riepilogo da indicare con --tipo var, fin, mano o supp%1.")
                                             .arg(scelto.isEmpty() ? QString() : QStringLiteral(" (non '%1')").arg(scelto))});
    }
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
    richiesta.numero = numero;
    if (!numeri->contains(numero)) {
        QStringList esistenti;
        for (const int n : *numeri)
            esistenti << QString::number(n);
        return errore(err, Errore{Errore::ErroreGenerico,
                                  QStringLiteral("Il %1 n. %2 non esiste (numeri del lavoro: %3).")
                                      .arg(comando.sostantivo)
                                      .arg(numero)
                                      .arg(esistenti.join(QStringLiteral(", ")))});
    }

    const FileIni ini(percorsoImpostazioni());
    const auto formati = formatiDelLavoro(**lavoro, ini);
    if (!formati)
        return errore(err, formati.errore());
    stampa::SpoolStampa spool;
    QList<TimbroMisura> timbri;
    QList<NumeroContabile> numeriContabili;
    if (comando.documento == Documento::Certificato) {
        if (const Esito stampato = stampaCertificato(**lavoro, numero, *formati, spool, err); !stampato)
            return errore(err, stampato.errore());
    } else if (const Esito stampato = generaDocumento(comando, **lavoro, richiesta, ini, *formati, spool, err, timbri,
                                                      numeriContabili);
               !stampato) {
        return errore(err, stampato.errore());
    }
    // The stamps are written only once the PDF is written too.
    const Esito scritto = scriviUscita(*uscita, sovrascrivi, [&](const QString& pdf) {
        return stampa::EsportaPDF(spool, 1, spool.numeroPagine(), pdf, logo(), stampa::pdfAImpostato(ini));
    });
    if (!scritto)
        return errore(err, scritto.errore());
    if (timbra) {
        const Esito scritti = comando.documento == Documento::Registro ? ScriviNumeriContabili(**lavoro, numeriContabili)
                                                                       : TimbraLibretto(**lavoro, timbri, QDate::currentDate());
        if (!scritti)
            return errore(err, scritti.errore());
    }
    out << comando.numero << ": " << numero << "\n";
    out << "Pagine: " << spool.numeroPagine() << "\n";
    out << "PDF: " << *uscita << "\n";
    return esitoOk;
}

} // namespace lvx::cli
