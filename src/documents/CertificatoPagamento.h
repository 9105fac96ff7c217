#pragma once

#include "accounting/ContrattoAppalto.h"
#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "documents/DocumentoSal.h"
#include "state/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <optional>

namespace lvx {

namespace stampa {
class SpoolStampa;
}

// The payment certificate of progress statement N, table "Stampa Certificati": its texts and its
// amounts table. The table starts from the measured works of books 1..N at their net amount (G, the
// statement's own), deducts the retention for accident insurance, the advance recovered and the earlier
// certificates (P), and ends with the amount due to the contractor, which is stored as the certificate's
// certified amount for the statements and the next certificates. No widgets: the window shows and edits
// what these give.

namespace testiCertificato {
inline const QString domandaSalva = QStringLiteral("Vuoi salvare i cambiamenti?");
} // namespace testiCertificato

// The rows of the amounts table that the computation fills or reads. The table's columns are 1
// (description), 2 ("Lavori", the single amounts) and 3 ("Importi", the totals), rows 1-21.
namespace rigaImporti {
inline constexpr int LavoriAMisura = 1;
inline constexpr int Sommano = 5;
inline constexpr int Ritenuta = 7;
inline constexpr int RecuperoAnticipo = 11;
inline constexpr int PrecedentiCertificati = 12;
inline constexpr int TotaleDeduzioni = 13;
inline constexpr int NettoRata = 15;
inline constexpr int Arrotondato = 17;
inline constexpr int TotaleCredito = 21;
inline constexpr int Quante = 21;
} // namespace rigaImporti
inline constexpr int colonneImporti = 3;

// The amounts table of a new certificate.
TabellaTesto modelloImportiCertificato();
// The cells the user may type in: descriptions (rows 2-4, 7-10, 18-19 of column 1) and amounts (rows 1-4
// and 7-11 of column 2, rows 18-19 of column 3).
bool cellaDescrizioneModificabile(int colonna, int riga);
bool cellaImportoModificabile(int colonna, int riga);
// The number a cell holds: blank, a rule ("----") or a text that is not a number count 0.
double importoCella(const TabellaTesto& importi, int colonna, int riga);

// `CalcCert`: the totals of the table (rows 5, 13, 15, 17, 21 of column 3) from the numbers in its cells,
// each an exact sum of the figures shown, written with the printed-amount pattern; gives the amount due
// (row 21).
double CalcCert(TabellaTesto& importi, QStringView modelloImporti);

// The figures of certificate N from the books and the earlier certificates.
struct CifreCertificato {
    // G: the net amount of the measured works of books 1..N for the contract's mode (the statement's);
    // nothing when the contract's figures do not allow the safety share to be worked out.
    std::optional<double> lavori;
    QString avvisoLavori; // why G is missing
    double precedenti = 0; // P: the exact sum of the certified amounts before N
    QList<CertificatoLiquidato> certificati; // those before N, in number order
};
Risultato<CifreCertificato> cifreCertificato(Archivio& lavoro, int numero, const CifreContratto& contratto,
                                             const FormatiNumerici& formati);

// When G or P differ from rows 1 and 12 at the printed precision: row 1 takes G, row 7 the retention
// G x 0,005, row 12 P, and the totals are computed again; true then (the certificate has changed). An
// unchanged certificate keeps a retention typed by hand. Without G, row 1 and the retention keep what
// they hold.
bool aggiornaImporti(TabellaTesto& importi, const CifreCertificato& cifre, QStringView modelloImporti);

// The contract's texts as the certificate prints and quotes them (missing ones with their blanks to fill
// in by hand).
struct TestiAppaltoCertificato {
    QString lavoriDi;
    QString enteAppaltante;
    QString impresa; // contractor, CR LF, address
    QString contratto;
    QString articoloCapitolato;
    QString assicurazione;
    QString importoLavori;
    QString sommeADisposizione;
    QString importoContratto;
};
Risultato<TestiAppaltoCertificato> leggiTestiAppaltoCertificato(Archivio& lavoro, QStringView modelloImporti);

// A certificate as the window shows it: the record's fields (campi::stampaCertificati order; Null as an
// invalid QVariant), its amounts table, its figures, whether loading changed it.
struct CertificatoPagamento {
    QVariantList campi;
    TabellaTesto importi;
    CifreCertificato cifre;
    bool ricalcolato = false;  // loading brought the amounts up to date: the certificate has changed
    QList<int> righeDiverse;   // the rows that the books and the earlier certificates change
};

// `RicercaStampa` of the certificate window: certificate N as stored (or a new one), its amounts brought
// up to date with the books and the earlier certificates (unless aggiorna is false: the command line
// prints a certificate as it was issued, naming the rows that would change), the default texts in its
// empty recitals, certifying sentence, insurance and breakdown.
Risultato<CertificatoPagamento> RicercaCertificato(Archivio& lavoro, int numero, const CifreContratto& contratto,
                                                   const FormatiNumerici& formati, bool aggiorna = true);

// Saves the certificate under its number (its row edited, or added): the amounts table as grid text
// (rows 1-21, columns 1-3) and the amount due as "Importo certificato"; an empty text is stored as Null.
Esito SalvaCertificato(Archivio& lavoro, const CertificatoPagamento& certificato, QStringView modelloImporti);

// The amount due as the certifying sentence writes it: the words of its whole euros ("zero" for none,
// "meno " before a negative amount), " / " and the digits of its decimals as printed (two when the
// pattern has none): 1234,56 gives "milleduecentotrentaquattro / 56".
QString importoCertificatoInLettere(double importo, QStringView modelloImporti);

// The one-page certificate ("CERTIFICATO DI PAGAMENTO"): the parties and the works, the box of the earlier
// certificates, the recitals, the amounts, the certifying sentence with the amount in words, the
// insurance and the signatures. The spool is opened and closed here; nothing is split over pages: the
// earlier certificates that do not fit their box are summed on its first line.
Esito StampaCertificatoPagamento(stampa::SpoolStampa& spool, const CertificatoPagamento& certificato,
                                 const TestiAppaltoCertificato& testi, const FormatiNumerici& formati);

} // namespace lvx
