// The payment certificate: its amounts, its figures and its record.
#include "documents/CertificatoPagamento.h"

#include "documents/MisureContabili.h"
#include "input/ImportoInLettere.h"
#include "input/Numeri.h"

#include <cmath>

namespace lvx {

namespace {

namespace sc = campi::stampaCertificati;
namespace r = rigaImporti;

// Column indices of the amounts table: 1 holds the row descriptions, 2 the single amounts
// ("Lavori") and 3 the totals ("Importi"); aliquotaRitenuta is the 0.5% that aggiornaImporti
// applies to G for row 7.
constexpr int descrizione = 1;
constexpr int lavori = 2;
constexpr int totali = 3;
constexpr double aliquotaRitenuta = 0.005;

// Null and the empty string both give the fallback, but a text of only spaces is returned as it
// is, unlike vuoto below.
QString testoOppure(const QVariant& v, const QString& mancante) {
    return v.isNull() || v.toString().isEmpty() ? mancante : v.toString();
}

// Treats whitespace-only text as empty too, so predefinito also overwrites a field that holds only
// blanks.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A stored amount shown with the printed-amount pattern: the cells that are not rules and hold a number
// other than 0.
void riformatta(TabellaTesto& importi, QStringView modello) {
    // Only columns 2 and 3 of rows 1..21 are touched; rule cells, zeros and non-numeric text keep
    // their stored text, so a blank or "0" cell never turns into a formatted zero.
    for (int riga = 1; riga <= r::Quante; ++riga)
        for (const int colonna : {lavori, totali}) {
            const QString testo = importi.cella(colonna, riga);
            if (testo.trimmed().startsWith(QStringLiteral("----")))
                continue;
            if (const auto n = TestoInNumero(testo); n && *n != 0)
                importi.imposta(colonna, riga, formatta(*n, modello));
        }
}

} // namespace

// Every row is first set to three empty cells so the grid has all 21 rows and 3 columns; the
// labels and rules then overwrite their rows. Rows 6, 14, 16 and 20 have no named constant and
// carry only a caption or separator rules.
TabellaTesto modelloImportiCertificato() {
    TabellaTesto t;
    const auto riga = [&t](int n, const char* a, const char* b = "", const char* c = "") {
        t.imposta(descrizione, n, QString::fromUtf8(a));
        t.imposta(lavori, n, QString::fromUtf8(b));
        t.imposta(totali, n, QString::fromUtf8(c));
    };
    for (int n = 1; n <= r::Quante; ++n)
        riga(n, "");
    riga(r::LavoriAMisura, "PER LAVORI A MISURA");
    riga(r::Sommano, "Sommano", "----------------");
    riga(6, "Da cui detraendo:");
    riga(r::Ritenuta, "0.5% per infortuni");
    riga(r::RecuperoAnticipo, "Recupero anticipo");
    riga(r::PrecedentiCertificati, "Prec. certificati");
    riga(r::TotaleDeduzioni, "Totale deduzioni");
    riga(14, "", "----------------", "------------------");
    riga(r::NettoRata, "Importo netto rata");
    riga(16, "", "", "------------------");
    riga(r::Arrotondato, "Importo arrotondato");
    riga(20, "", "", "----------------");
    riga(r::TotaleCredito, "Tot. a credito dell'impresa");
    return t;
}

// Only column 1 is editable, at the deduction captions (7-10), the extra work lines (2-4) and the
// two additions after rounding (18-19); rows 1, 11, 12 and the totals keep their fixed captions.
bool cellaDescrizioneModificabile(int colonna, int riga) {
    return colonna == descrizione && ((riga >= 2 && riga <= 4) || (riga >= 7 && riga <= 10) || riga == 18 || riga == 19);
}

bool cellaImportoModificabile(int colonna, int riga) {
    if (colonna == lavori)
        return (riga >= 1 && riga <= 4) || (riga >= 7 && riga <= 11);
    return colonna == totali && (riga == 18 || riga == 19);
}

// A cell that does not parse as a number counts as 0, so rules and blank cells drop out of every
// sum.
double importoCella(const TabellaTesto& importi, int colonna, int riga) {
    return TestoInNumero(importi.cella(colonna, riga)).value_or(0);
}

// The order matters: rows 5 and 13 are written first, and the net amount is then read back from
// their formatted text, so every total is computed from the figures as printed. Example: column 2
// rows 1-4 = 1000, 0, 0, 0 and rows 7 = 5, 12 = 300 give row 5 = 1000, row 13 = 305, row 15 = 695.
// Row 12 (earlier certificates) is part of the deductions.
double CalcCert(TabellaTesto& importi, QStringView modello) {
    const auto somma = [&](int colonna, std::initializer_list<int> righe) {
        SommaEsatta s(modello);
        for (const int riga : righe)
            s += importoCella(importi, colonna, riga);
        return s.valore();
    };
    const auto scrivi = [&](int riga, double valore) { importi.imposta(totali, riga, formatta(valore, modello)); };
    scrivi(r::Sommano, somma(lavori, {1, 2, 3, 4}));
    scrivi(r::TotaleDeduzioni, somma(lavori, {7, 8, 9, 10, 11, 12}));
    SommaEsatta netto(modello);
    netto += importoCella(importi, totali, r::Sommano);
    netto += -importoCella(importi, totali, r::TotaleDeduzioni);
    scrivi(r::NettoRata, netto.valore());
    // Row 17 copies row 15's text unchanged; the credit then adds the hand-typed amounts of rows
    // 18 and 19 in column 3.
    importi.imposta(totali, r::Arrotondato, importi.cella(totali, r::NettoRata));
    const double credito = somma(totali, {r::Arrotondato, 18, 19});
    scrivi(r::TotaleCredito, credito);
    // Read back from the written cell, so the caller gets the amount rounded as printed rather
    // than the raw sum.
    return importoCella(importi, totali, r::TotaleCredito);
}

// A failure of NettoLavoriMisura is not an error: it leaves lavori empty and keeps its message in
// avvisoLavori, while any failure reading the books or the certificates aborts.
Risultato<CifreCertificato> cifreCertificato(Archivio& lavoro, int numero, const CifreContratto& contratto,
                                             const FormatiNumerici& formati) {
    CifreCertificato cifre;
    // G is the statement's net amount: the same valuation of books 1..N, the same routine.
    const auto sezioni = ImportiSezioniLavori(lavoro, numero, basePrezzoDocumento(contratto), formati);
    if (!sezioni)
        return sezioni.errore();
    if (const auto netto = NettoLavoriMisura(contratto, *sezioni, formati))
        cifre.lavori = netto->netto;
    else
        cifre.avvisoLavori = netto.errore().descrizione;
    auto certificati = certificatiLiquidati(lavoro, numero, false);
    if (!certificati)
        return certificati.errore();
    SommaEsatta precedenti(formati.App_Imp_Sta);
    // Certificates with a Null amount are skipped; each other amount is rounded to the printed
    // pattern before it is added, so P matches the sum of the amounts as shown.
    for (const CertificatoLiquidato& c : *certificati)
        if (!c.importo.isNull())
            precedenti += arrotondaConModello(c.importo.toDouble(), formati.App_Imp_Sta);
    cifre.precedenti = precedenti.valore();
    cifre.certificati = std::move(*certificati);
    return cifre;
}

// Both sides are rounded with the pattern before comparing, so differences below the printed
// decimals leave the table untouched and the function returns false without writing.
bool aggiornaImporti(TabellaTesto& importi, const CifreCertificato& cifre, QStringView modello) {
    const auto diverso = [&](int riga, double valore) {
        return arrotondaConModello(importoCella(importi, lavori, riga), modello) != arrotondaConModello(valore, modello);
    };
    const bool lavoriCambiati = cifre.lavori && diverso(r::LavoriAMisura, *cifre.lavori);
    const bool precedentiCambiati = diverso(r::PrecedentiCertificati, cifre.precedenti);
    if (!lavoriCambiati && !precedentiCambiati)
        return false;
    // The retention is rewritten only when G changes. Example: G = 10000 gives row 7 = 50.
    if (lavoriCambiati) {
        importi.imposta(lavori, r::LavoriAMisura, formatta(*cifre.lavori, modello));
        importi.imposta(lavori, r::Ritenuta, formatta(arrotondaConModello(*cifre.lavori * aliquotaRitenuta, modello), modello));
    }
    // Row 12 is written even when only G changed; rewriting an equal value is harmless.
    importi.imposta(lavori, r::PrecedentiCertificati, formatta(cifre.precedenti, modello));
    CalcCert(importi, modello);
    return true;
}

Risultato<TestiAppaltoCertificato> leggiTestiAppaltoCertificato(Archivio& lavoro, QStringView modello) {
    namespace ca = campi::appalto;
    // A missing contract record is not an error: an empty Record makes every field Null, so the
    // texts fall back to their blanks.
    const auto letto = lavoro.primoRecord(tabelle::Appalto);
    if (!letto)
        return letto.errore();
    const Record riga = letto->value_or(Record{});
    const QString spazio = QStringLiteral("__________");
    const auto importo = [&](const CampoSchema& campo) {
        const QVariant v = riga.valore(campo);
        return v.isNull() ? spazio : formatta(v.toDouble(), modello);
    };
    TestiAppaltoCertificato t;
    t.lavoriDi = riga.valore(ca::LavoriDi).toString();
    t.enteAppaltante = riga.valore(ca::EnteAppaltante).toString();
    const QString ditta = riga.valore(ca::DittaApp).toString();
    const QString sede = riga.valore(ca::SedeDitta).toString();
    // CR LF is inserted only when both the contractor's name and address are present; otherwise
    // whichever exists is used alone.
    t.impresa = ditta.isEmpty() || sede.isEmpty() ? ditta + sede : ditta + QStringLiteral("\r\n") + sede;
    t.contratto = testoOppure(riga.valore(ca::Contratto),
                              QStringLiteral("rep. n. 0000 del 00/00/0000 registrato a ____________ in data 00/00/0000 "
                                             "n. 0000 VOL. _____ MOD. _____ "));
    t.articoloCapitolato = testoOppure(riga.valore(ca::ArticoloCapitolato), spazio);
    t.assicurazione = testoOppure(riga.valore(ca::AssINAIL), spazio);
    t.importoLavori = importo(ca::ImportoLavori);
    t.sommeADisposizione = importo(ca::SommeADisposizione);
    t.importoContratto = importo(ca::ImportoContratto);
    return t;
}

Risultato<CertificatoPagamento> RicercaCertificato(Archivio& lavoro, int numero, const CifreContratto& contratto,
                                                   const FormatiNumerici& formati, bool aggiorna) {
    const QString& modello = formati.App_Imp_Sta;
    CertificatoPagamento c;
    const auto trovato = lavoro.cerca(tabelle::StampaCertificati.nome(), {numero});
    if (!trovato)
        return trovato.errore();
    const int campi = static_cast<int>(tabelle::StampaCertificati.definizione()->campi.size());
    // A new certificate starts from an empty list; the resize gives it one slot per field of the
    // table and the number is always forced to N.
    if (*trovato)
        c.campi = (*trovato)->valori;
    c.campi.resize(campi);
    c.campi[sc::Certificato.indice()] = numero;

    // A stored grid is reformatted with the current pattern before comparison, so a pattern change
    // alone does not count as a change in the amounts.
    if (const QString testo = c.campi[sc::Importi.indice()].toString(); !testo.trimmed().isEmpty()) {
        c.importi = LeggiGriglia(testo);
        riformatta(c.importi, modello);
    } else {
        c.importi = modelloImportiCertificato();
    }
    auto cifre = cifreCertificato(lavoro, numero, contratto, formati);
    if (!cifre)
        return cifre.errore();
    c.cifre = std::move(*cifre);
    // The update runs on a copy so the stored table can be compared with it; each row with at
    // least one differing cell is listed once, thanks to the break.
    TabellaTesto aggiornati = c.importi;
    if (aggiornaImporti(aggiornati, c.cifre, modello)) {
        for (int riga = 1; riga <= r::Quante; ++riga)
            for (int colonna = 1; colonna <= colonneImporti; ++colonna)
                if (aggiornati.cella(colonna, riga) != c.importi.cella(colonna, riga)) {
                    c.righeDiverse << riga;
                    break;
                }
        // With aggiorna false the stored table is kept, yet righeDiverse still names the rows that
        // would change.
        if (aggiorna) {
            c.importi = std::move(aggiornati);
            c.ricalcolato = true;
            c.campi[sc::ImportoCertificato.indice()] = importoCella(c.importi, totali, r::TotaleCredito);
        }
    }

    const auto testi = leggiTestiAppaltoCertificato(lavoro, modello);
    if (!testi)
        return testi.errore();
    // Fills a field only when it is empty or blank, so texts the user has edited survive
    // reloading.
    const auto predefinito = [&](const CampoSchema& campo, const QString& testo) {
        if (vuoto(c.campi[campo.indice()]))
            c.campi[campo.indice()] = testo;
    };
    const QString affidati = QStringLiteral("Visto il contratto ") + testi->contratto +
                             QStringLiteral(" con il quale fu affidato alla predetta impresa l'esecuzione dei suindicati lavori");
    // The general-discount recital quotes the net works amount; the other modes quote the contract
    // amount, the sums at disposal and row 1 of the table as it stands here, i.e. after the update
    // when aggiorna is true.
    if (contratto.modo == ModoRibasso::RibassoGenerale)
        predefinito(sc::Contratto,
                    affidati +
                        QStringLiteral(" per l'aggiudicata somma, al netto del ribasso d'asta pari al .... %, applicato sul "
                                       "totale dei lavori dedotti gli oneri per la sicurezza, per un importo totale netto di "
                                       "euro ") +
                        testi->importoLavori +
                        QStringLiteral("\r\nRisultando dalla contabilità sino ad oggi che l'ammontare dei lavori eseguiti e "
                                       "delle spese fatte (al netto del ribasso d'asta) ascende a quanto sotto indicato:"));
    else
        predefinito(sc::Contratto,
                    affidati + QStringLiteral(" per l'aggiudicata somma di euro ") + testi->importoContratto +
                        QStringLiteral("\r\nVisto l'atto aggiuntivo o di sottomissione in data ____________ N. __________ "
                                       "pari a nette _____________ euro ____________________\r\nNON compresa la somma di "
                                       "euro ") +
                        testi->sommeADisposizione +
                        QStringLiteral(" a disposizione dell'Amministrazione.\r\nRisultando dalla contabilità sino ad oggi "
                                       "che l'ammontare dei lavori eseguiti e delle spese fatte ascende a netti euro ") +
                        formatta(importoCella(c.importi, lavori, r::LavoriAMisura), modello) + QStringLiteral(" e cioè:"));
    predefinito(sc::Certifica, QStringLiteral("che a termine dell'art. ") + testi->articoloCapitolato +
                                   QStringLiteral(" del Capitolato speciale d'Appalto si può pagare all'impresa predetta la rata di "));
    predefinito(sc::Assicurazioni, QStringLiteral("Gli operai dell'impresa sono stati assicurati presso ") + testi->assicurazione);
    predefinito(sc::Dettaglio, QStringLiteral("così disaggregate ai fini della fatturazione e/o imputazione di spesa"));
    return c;
}

// The certified amount is recomputed from row 21 at save time, not taken from the stored field, so
// it always matches the saved grid.
Esito SalvaCertificato(Archivio& lavoro, const CertificatoPagamento& certificato, QStringView modello) {
    QVariantList valori = certificato.campi;
    valori.resize(static_cast<int>(tabelle::StampaCertificati.definizione()->campi.size()));
    valori[sc::Importi.indice()] = ScriviGriglia(certificato.importi, 1, r::Quante, 1, colonneImporti);
    valori[sc::ImportoCertificato.indice()] =
        arrotondaConModello(importoCella(certificato.importi, totali, r::TotaleCredito), modello);
    // Every empty string field becomes Null, matching how RicercaCertificato tests emptiness.
    for (QVariant& v : valori)
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            v = QVariant();
    // The certificate's row, edited when it is there, else added: one write.
    const auto esistente = lavoro.cerca(tabelle::StampaCertificati.nome(), {valori[sc::Certificato.indice()]});
    if (!esistente)
        return esistente.errore();
    // The lookup result decides between editing the existing row and adding a new one.
    return lavoro.aggiungiOModifica(tabelle::StampaCertificati.nome(), *esistente, valori);
}

// The amount is rounded once with the printed pattern; the decimal count is the number of
// characters after the pattern's ".", e.g. 3 for "######0.000".
QString importoCertificatoInLettere(double importo, QStringView modello) {
    const double arrotondato = arrotondaConModello(importo, modello);
    const qsizetype punto = modello.indexOf(u'.');
    const int decimali = punto < 0 ? 2 : static_cast<int>(modello.size() - punto - 1);
    // The decimals are the digits the amount prints with, never a second rounding of their own.
    const QString testo = formatta(std::fabs(arrotondato), QStringLiteral("0.") + QString(decimali, u'0'));
    const qsizetype virgola = testo.indexOf(u',');
    const qint64 interi = virgola < 0 ? testo.toLongLong() : QStringView(testo).left(virgola).toLongLong();
    // Without a comma in the formatted text the decimals are all zeros, as many as the pattern
    // prints.
    const QString cifre = virgola < 0 ? QString(decimali, u'0') : testo.mid(virgola + 1);
    const QString parole = interi == 0 ? QStringLiteral("zero") : ImportoInLettere(interi);
    return (arrotondato < 0 ? QStringLiteral("meno ") : QString()) + parole + QStringLiteral(" / ") + cifre;
}

} // namespace lvx
