#pragma once

#include "print/ImpaginatoreCorpo.h"
#include "quantities/StampeLavoro.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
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

    // A measurement line: its block, its section, its ten codes (one character each, "_" for none),
    // its amount and labour.
    void aggiungiRiga(int blocco, const QString& sezione, QStringView codici, double importo, double manodopera);
    // The sections the lines added up to, by code, with their descriptions (code upper-cased → text).
    void completaSezioni(const QHash<QString, QString>& descrizioni);

    const QList<CodificaRiepilogo>& codifiche() const { return codifiche_; }
    // The sums of coding i (index in codifiche()) by block: one per code of its list, in list order, then
    // the sum of the codes outside the list.
    const QMap<int, QList<double>>& somme(qsizetype i) const { return somme_[i]; }

    QList<BloccoRiepilogo> blocchi; // blocks with an amount other than 0, in block order
    QList<SezioneRiepilogo> sezioni;

private:
    QList<CodificaRiepilogo> codifiche_;
    // Per coding, the place of each code character in its list (-1: outside the list).
    QList<std::array<int, 128>> posizioni_;
    QList<QMap<int, QList<double>>> somme_;
    QMap<QString, SezioneRiepilogo> sezioniRighe_;
};

// The sections of the whole job with their stored amounts and labour; lines whose section the job's
// table lacks are counted under their own code.
Risultato<QList<SezioneRiepilogo>> riepilogoSezioni(Archivio& lavoro);
// The descriptions of the job's sections, by code upper-cased.
Risultato<QHash<QString, QString>> descrizioniSezioni(Archivio& lavoro);

// The summaries by block and by section, then one by each coding, each on pages of their own.
void StampaRiepiloghi(stampa::ImpaginatoreCorpo& corpo, const GeometriaComputo& g, const FormatiNumerici& formati,
                     const DatiStampaLavoro& dati, const RiepilogoComputo& riepilogo);

// The text of a code that is not in its coding's list, under which such lines are summed.
inline constexpr const char* nonCodificato = "non codificato";

} // namespace lvx
