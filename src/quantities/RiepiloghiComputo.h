#pragma once

#include "print/ImpaginatoreCorpo.h"
#include "quantities/StampeLavoro.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

// The parts of the bill-of-quantities report shared by its detail (StampaComputo.cpp) and its summaries:
// the page geometry, the page heading and the figures the summaries are made of.

namespace lvx {

struct GeometriaComputo {
    double w = 0; // right edge, in columns
    double l = 0; // last usable row
    QString titolo;
    bool definizione = true; // the title at the top of every page
};

// The heading of every page: the title (with "Stampa definizione elaborato"), the job description and
// "Pagina n.".
void testataPagina(stampa::SpoolStampa& spool, const GeometriaComputo& g, int pagina, const DatiStampaLavoro& dati);

// A coding that has a title and a code list: its codes (upper-cased) with their descriptions, in list order.
struct CodificaRiepilogo {
    int numero = 0; // 1-10
    QString titolo;
    QList<std::pair<QString, QString>> codici;
};

struct BloccoRiepilogo {
    int blocco = 0;
    QString descrizione;
    double importo = 0; // as printed: revalued when the report revalues
};

struct SezioneRiepilogo {
    QString sezione;
    QString descrizione;
    double lavori = 0;
    double manodopera = 0;
};

// The figures of the summaries, gathered during the detail pass: the amount of each block, the stored
// amount of each line by block and by its code in each coding, and the sections of the whole job.
class RiepilogoComputo {
public:
    explicit RiepilogoComputo(QList<CodificaRiepilogo> codifiche);

    // A measurement line: its block, its ten codes (one character each, "_" for none) and its amount.
    void aggiungiRiga(int blocco, const QString& codici, double importo);

    const QList<CodificaRiepilogo>& codifiche() const { return codifiche_; }
    // The sums of coding i (index in codifiche()) by block, then by code.
    const QMap<int, QHash<QString, double>>& somme(qsizetype i) const { return somme_[i]; }

    QList<BloccoRiepilogo> blocchi; // blocks with an amount other than 0, in block order
    QList<SezioneRiepilogo> sezioni;

private:
    QList<CodificaRiepilogo> codifiche_;
    QList<QMap<int, QHash<QString, double>>> somme_;
};

// The sections of the whole job with their stored amounts and labour; lines whose section the job's
// table lacks are counted under their own code.
Risultato<QList<SezioneRiepilogo>> riepilogoSezioni(Archivio& lavoro);

// The summaries by block and by section, then one by each coding, each on pages of their own.
void StampaRiepiloghi(stampa::ImpaginatoreCorpo& corpo, const GeometriaComputo& g, const FormatiNumerici& formati,
                     const DatiStampaLavoro& dati, const RiepilogoComputo& riepilogo);

// The text of a code that is not in its coding's list, under which such lines are summed.
inline constexpr const char* nonCodificato = "non codificato";

} // namespace lvx
