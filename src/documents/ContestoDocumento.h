#pragma once

#include "accounting/ContrattoAppalto.h"
#include "archive/Archivio.h"
#include "documents/TestiDocumento.h"
#include "state/StatoProgramma.h"

#include <QString>
#include <QStringList>

namespace lvx {

namespace stampa {
class SpoolStampa;
}

// What every accounting document is printed from: the document number N and the window's texts, its
// check box, the contract (texts and figures, from the one contract reader), the works kind and the
// number formats. Each document's generator takes it with the job archive and the spool.

// The contract's texts as the covers and headings print them; a Null field reads as empty.
struct TestiContratto {
    QString lavoriDi;       // the object of the works
    QString enteAppaltante; // the contracting authority
    QString impresa;        // contractor and its address, on two lines (either may be missing)
    QString contratto;
};

struct ContestoDocumento {
    int numero = 0;      // N
    QStringList testi;   // the window's ten texts (testoDocumento), shown, saved or not
    bool opzione = false; // the window's check box
    CifreContratto contratto;
    TestiContratto testiContratto;
    // The coding whose codes mark the lump-sum categories (Codifica1); 0 when there is none: Null, 0 or
    // a number past the ten codings.
    int codificaCorpo = 0;
    // The category tables and codings of the contract, as the accounting windows load them.
    DatiContratto tabelle;
    FormatiNumerici formati;

    // 0 no works amounts, 1 lump-sum works only, 2 both, 3 measured works only.
    int tipoLavori() const { return contratto.tipoLavori(); }
    bool ribassoGenerale() const { return contratto.modo == ModoRibasso::RibassoGenerale; }
    // The print date (input 1) as the documents print it, dd/mm/yyyy.
    QString dataStampa() const;
    QString titolo() const { return testi.value(testoDocumento::Titolo); }
    FirmeDocumento firme() const { return firmeDaTesti(testi); }
    // The layout section of a document: the one for the general discount (its "_109" form) in that mode.
    QString sezioneLayout(const QString& normale, const QString& conRibassoGenerale) const {
        return ribassoGenerale() ? conRibassoGenerale : normale;
    }
};

// Reads the contract for a document of number N with the window's texts and check box.
Risultato<ContestoDocumento> leggiContestoDocumento(Archivio& lavoro, int numero, QStringList testi, bool opzione,
                                                    const FormatiNumerici& formati);

// The page geometry of every accounting document, in rows and columns of the base font (Arial 7, not
// bold): L the last body row, C the right column, X the centre column.
struct GeometriaDocumento {
    double l = 0;
    double c = 0;
    double x = 0;
};

// Sets the base font and the row and column units on the spool (height and width of "M") and gives the
// geometry of its printable area.
GeometriaDocumento impostaBaseDocumento(stampa::SpoolStampa& spool);

} // namespace lvx
