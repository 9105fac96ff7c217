#pragma once

#include "archive/Archivio.h"
#include "state/StatoProgramma.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The job a report is made of: its open archive, its path (printed on the cover, naming the PDF), its
// number formats and the settings file that holds the report layouts.
struct LavoroInStampa {
    Archivio& lavoro;
    QString percorso;
    FormatiNumerici formati;
    const FileIni& ini;
};

// What the bill-of-quantities report and the price-list report share: the job's data they print, the
// article numbers, the code printed for an item, the revaluation and the cover.

// From the general-data record: the job description, the date (its last revision, else today) as
// "d/M/yyyy", the notes, and the code table, which gives some items a code of its own to print (an item
// code upper-cased → the code to print, possibly blank).
struct DatiStampaLavoro {
    QString descrizione;
    QString data;
    QString note;
    QHash<QString, QString> codiciDiStampa;
};
Risultato<DatiStampaLavoro> leggiDatiStampa(Archivio& lavoro, const QDate& oggi = QDate::currentDate());

// The code printed for an item: the code table's replacement when it has a non-blank one; the code
// whole when the table lists it without one, or when the whole codes are asked (codiceElenco); otherwise
// the code without its first part up to the first "." (01.A02.003 prints A02.003).
QString codiceDiStampa(const QString& voce, const DatiStampaLavoro& dati, bool codiceElenco);

// The descriptions of the job's blocks, by number (a Null description reads as empty).
Risultato<QHash<int, QString>> descrizioniBlocchi(Archivio& lavoro);

// An item of the bill, and its key: section, "-", code, upper-cased (codes compare without regard to case).
struct VoceStampa {
    QString sezione;
    QString voce;
};
QString chiaveVoce(const QString& sezione, const QString& voce);

// The items of the bill (of one block, or of the whole job) in price-list order: an item's article
// number is its position from 1. Items missing from the job's price list come first, by section and
// code, as do ties; every item once.
Risultato<QList<VoceStampa>> articoliComputo(Archivio& lavoro, std::optional<int> blocco);
// The bill's distinct items (of one block, or of the whole job) as an SQL table expression with the
// columns "Sezione" and "Voce", its block bound into parametri. The reports read the items of the job's
// price list they print through it: the bill's key starts with the block, so a lookup from the price-list
// side would scan the bill for every item.
QString vociDistinteComputo(std::optional<int> blocco, QVariantList& parametri);
// Article numbers by item key.
QHash<QString, int> numeriArticolo(const QList<VoceStampa>& articoli);

// The revaluation factor of a percentage typed in a report's options (empty: 1). It is held in double
// precision: in single precision 5 % is 1,0499999523, and 0,50 revalued would round to 0,52 instead of
// 0,53. Nothing when the text is not a number.
std::optional<double> fattoreRivalutazione(const QString& percentuale);

// The cover of a job report: two shadowed boxes, the title (Arial 20 bold) centred on colonnaTitolo at
// row 12, the job description (14 points bold) and the notes (12 points) at one and a half rows a line,
// cut to their rows, the archive path and the date at row 6. The base font (Arial or Arial Narrow 9) is
// set back at the end and the page is turned.
struct Copertina {
    QString titolo;
    QString fontBase;
    double colonnaTitolo = 0;
    double colonnaDestra = 0; // the boxes' right side
    double colonnaData = 0;   // the date ends here
    double larghezzaTesti = 0;
    double ultimaRiga = 0;    // L
    double dimensioneIntestazione = 9; // size of the path and the date
};
void CopertinaLavoro(stampa::SpoolStampa& spool, const Copertina& copertina, const DatiStampaLavoro& dati,
                     const QString& percorsoLavoro);

} // namespace lvx
