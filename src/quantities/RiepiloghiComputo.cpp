/*
 * Gathers and prints the summaries of the bill of quantities. RiepilogoComputo collects figures
 * one line at a time through aggiungiRiga: section totals keyed by the trimmed, upper-cased
 * section code, and, for each coding and each block, a list of sums with one slot per listed code
 * and a last slot for codes outside the list. completaSezioni must run after the lines are in, to
 * fill the public sezioni list with descriptions such as those from descrizioniSezioni.
 * StampaRiepiloghi then prints through PagineRiepilogo, a wrapper over ImpaginatoreCorpo and its
 * spool: first by block, then by section, then one part per coding, with testataPagina drawn at
 * the top of every page.
 */
#include "quantities/RiepiloghiComputo.h"

#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/SpoolStampa.h"

namespace lvx {

namespace {

using sqlElenco::q;
using stampa::ImpaginatoreCorpo;
using stampa::SpoolStampa;

// A share in per cent, in brackets; nothing when the whole is 0.
QString quota(double parte, double totale, const QString& modello) {
    // A zero whole gives an empty string, so no division by zero is ever made. For example, a part
    // of 25 in a whole of 200 gives 12.5, formatted with the model and put in brackets.
    if (totale == 0)
        return {};
    return u'(' + formatta(parte / totale * 100, modello) + u')';
}

// The summaries' lines, in the columns of the page.
class PagineRiepilogo {
public:
    PagineRiepilogo(ImpaginatoreCorpo& corpo, const GeometriaComputo& g, const FormatiNumerici& f,
                    const DatiStampaLavoro& dati)
        : corpo_(corpo), spool_(corpo.spool()), g_(g), f_(f), dati_(dati) {}

    // Starts a part on a page of its own; a coding's title is repeated on every page it takes.
    void nuovaParte(const QString& titolo) {
        // The page callback draws the heading and starts the body at row 7. With a title, it
        // prints the title at row 7 and moves on to row 8. It captures titolo by value, so the
        // text is still there on every later page of the part. It also captures this.
        corpo_.setPagina({[this, titolo](double& riga) {
                              testataPagina(spool_, g_, corpo_.pagina(), dati_);
                              riga = 7;
                              if (!titolo.isEmpty()) {
                                  spool_.StampaTesto(riga, 6, 0, 11, 0, QStringLiteral("100"), titolo);
                                  riga += 1;
                              }
                          },
                          {}});
        // Forces the break, so the new part starts on a fresh page built by the callback above.
        corpo_.interruzione();
    }
    double& riga() { return corpo_.riga(); }
    void riga(int righe) { corpo_.riga() += righe; }
    // Before a line: the page breaks when the line would go past the bottom.
    void spazio() { corpo_.seOltre(g_.l - 3); }
    // A rule in the middle of the next row, which it takes: it never crosses the text above or below.
    void linea(double da, double a, double spessore = 2) {
        // The rule takes a row of its own and is drawn half a row below that row's top.
        riga(1);
        spool_.LineaOrizzontale(riga() + 0.5, da, a, spessore);
    }
    void testo(double colonna, const QString& t) { spool_.StampaSinistra(riga(), colonna, 0, t); }
    void importo(double colonna, double valore) { spool_.StampaDestra(riga(), colonna, 0, formatta(valore, f_.App_Imp_Sta)); }
    void destra(double colonna, const QString& t) { spool_.StampaDestra(riga(), colonna, 0, t); }
    const QString& modello() const { return f_.App_Imp_Sta; }
    double w() const { return g_.w; }

    // "TOTALE COMPUTO" under a rule, closed by a rule two rows down.
    void totale(double colonna, double valore, const QString& secondo = {}, double colonnaSecondo = 0) {
        // The total takes a break check, a rule, a row with the label and the amounts, and a
        // closing rule. All of it moves the current row down.
        spazio();
        linea(6, w() - 6);
        riga(1);
        testo(8, QStringLiteral("TOTALE COMPUTO"));
        importo(colonna, valore);
        if (!secondo.isEmpty())
            destra(colonnaSecondo, secondo);
        linea(3, w());
    }

private:
    ImpaginatoreCorpo& corpo_;
    SpoolStampa& spool_;
    const GeometriaComputo& g_;
    const FormatiNumerici& f_;
    const DatiStampaLavoro& dati_;
};

QString nomeBlocco(const BloccoRiepilogo& b) { return numeroInTesto(b.blocco) + QStringLiteral(" - ") + b.descrizione; }

// Each block gets one row with its amount at w-14 and its share of the bill's total at w-7, then a
// blank row. The total printed is the one passed in, not a sum made here.
void perBlocco(PagineRiepilogo& p, const RiepilogoComputo& r, double totale) {
    p.linea(3, p.w());
    for (const BloccoRiepilogo& b : r.blocchi) {
        p.spazio();
        p.riga(1);
        p.testo(8, nomeBlocco(b));
        p.importo(p.w() - 14, b.importo);
        p.destra(p.w() - 7, quota(b.importo, totale, p.modello()));
        p.riga(1);
    }
    p.totale(p.w() - 14, totale);
}

// The section name falls back to its code when it has no description. Labour is shown in brackets
// instead of a share. Both totals are summed here from the sections themselves.
void perSezione(PagineRiepilogo& p, const RiepilogoComputo& r) {
    double lavori = 0, manodopera = 0;
    p.riga(1);
    p.linea(3, p.w());
    for (const SezioneRiepilogo& s : r.sezioni) {
        p.spazio();
        p.riga(1);
        p.testo(8, s.descrizione.isEmpty() ? s.sezione : s.descrizione);
        p.importo(p.w() - 14, s.lavori);
        p.destra(p.w() - 7, u'(' + formatta(s.manodopera, p.modello()) + u')');
        lavori += s.lavori;
        manodopera += s.manodopera;
    }
    p.totale(p.w() - 14, lavori, u'(' + formatta(manodopera, p.modello()) + u')', p.w() - 7);
}

// Blocks with no entry in somme(i) are skipped: none of their lines carried a code in this coding.
// Code slots that are zero are not listed, but they still add into sommaBlocco.
void perCodifica(PagineRiepilogo& p, const RiepilogoComputo& r, qsizetype i, double totaleComputo) {
    const CodificaRiepilogo& codifica = r.codifiche()[i];
    const auto& somme = r.somme(i);
    p.nuovaParte(codifica.titolo);
    double totale = 0;
    bool qualcuna = false;
    for (const BloccoRiepilogo& b : r.blocchi) {
        const auto trovate = somme.constFind(b.blocco);
        if (trovate == somme.cend())
            continue;
        // The block's codes in list order, then what its lines carry outside the list.
        QList<std::pair<QString, double>> righe;
        double sommaBlocco = 0;
        for (qsizetype c = 0; c < codifica.codici.size(); ++c) {
            const double s = trovate->at(c);
            if (s != 0)
                righe.append({codifica.codici[c].first + QStringLiteral(" - ") + codifica.codici[c].second, s});
            sommaBlocco += s;
        }
        // The last slot holds the lines whose code is outside the coding's list. It is printed
        // under the nonCodificato text.
        const double fuori = trovate->last();
        if (fuori != 0)
            righe.append({QString::fromLatin1(nonCodificato), fuori});
        sommaBlocco += fuori;
        p.spazio();
        p.riga(1);
        p.testo(8, nomeBlocco(b));
        for (const auto& [testo, s] : righe) {
            p.spazio();
            p.riga(1);
            p.testo(10, testo);
            p.importo(p.w() - 19, s);
            // Two shares: one of the whole bill (totaleComputo) and one of this block
            // (sommaBlocco).
            p.destra(p.w() - 12, quota(s, totaleComputo, p.modello()));
            p.destra(p.w() - 7, quota(s, sommaBlocco, p.modello()));
        }
        // A block whose sums are all zero prints only its name, with no "Totale" row. The final
        // total appears only when at least one block had a non-zero sum.
        if (sommaBlocco != 0) {
            p.linea(p.w() - 30, p.w() - 8, 1);
            p.riga(1);
            p.testo(8, QStringLiteral("Totale"));
            p.importo(p.w() - 19, sommaBlocco);
            qualcuna = true;
        }
        p.riga(1);
        totale += sommaBlocco;
    }
    if (qualcuna)
        p.totale(p.w() - 19, totale);
}

} // namespace

// The title is printed in Arial at row 2 only when definizione is set, and the previous font is
// restored afterwards. The job description is printed as a paragraph from row 4. The page number
// sits right-aligned on row 7, at g.w - 1.
void testataPagina(SpoolStampa& spool, const GeometriaComputo& g, int pagina, const DatiStampaLavoro& dati) {
    if (g.definizione) {
        const QString base = spool.carattere().nome;
        spool.ImpostaFont(QStringLiteral("Arial"));
        spool.StampaTesto(2, 4, 0, 13, 0, QStringLiteral("100"), g.titolo);
        spool.ImpostaFont(base);
    }
    double riga = 4;
    QString descrizione = dati.descrizione;
    spool.StampaParagrafo(4, g.w - 4, riga, 5, descrizione, SpoolStampa::ModoSinistra, 1);
    spool.StampaDestra(7, g.w - 1, 0, QStringLiteral("Pagina n. ") + numeroInTestoConSegno(pagina));
}

// somme_ is given one empty map per coding. For each coding, a 128-entry table maps an ASCII code
// character to its list index. For codes "A" and "B", the table holds 'A'→0 and 'B'→1. Only
// single-character ASCII codes get a slot, and the first one wins when a code repeats. Any other
// code leaves -1.
RiepilogoComputo::RiepilogoComputo(QList<CodificaRiepilogo> codifiche)
    : codifiche_(std::move(codifiche)), somme_(codifiche_.size()) {
    for (const CodificaRiepilogo& c : codifiche_) {
        std::array<int, 128> posizioni;
        posizioni.fill(-1);
        for (qsizetype i = 0; i < c.codici.size(); ++i) {
            const QString& codice = c.codici[i].first;
            if (codice.size() == 1 && codice[0].unicode() < 128 && posizioni[codice[0].unicode()] < 0)
                posizioni[codice[0].unicode()] = static_cast<int>(i);
        }
        posizioni_.append(posizioni);
    }
}

void RiepilogoComputo::aggiungiRiga(int blocco, const QString& sezione, QStringView codici, double importo,
                                    double manodopera) {
    // Sections are merged by their trimmed, upper-cased code. The first spelling seen is the one
    // kept for printing.
    SezioneRiepilogo& s = sezioniRighe_[sezione.trimmed().toUpper()];
    if (s.sezione.isEmpty())
        s.sezione = sezione;
    s.lavori += importo;
    s.manodopera += manodopera;
    for (qsizetype i = 0; i < codifiche_.size(); ++i) {
        // Coding number n reads the character at position n-1 of codici. A string too short, or
        // "_", means the line has no code in that coding.
        const qsizetype k = codifiche_[i].numero - 1;
        const QChar c = k < codici.size() ? codici[k] : QChar(u'_');
        if (c == u'_')
            continue;
        QList<double>& somme = somme_[i][blocco];
        if (somme.isEmpty())
            somme.fill(0, codifiche_[i].codici.size() + 1);
        const int posizione = c.unicode() < 128 ? posizioni_[i][c.unicode()] : -1;
        // An unknown or non-ASCII character goes to the last slot. With codes A and B, a "B" adds
        // to slot 1 and a "Z" adds to slot 2. Only the amount is summed by coding; labour is not.
        somme[posizione < 0 ? somme.size() - 1 : posizione] += importo;
    }
}

// Rebuilds sezioni from nothing, in QMap key order, meaning upper-cased code order. A code with no
// description gets an empty one.
void RiepilogoComputo::completaSezioni(const QHash<QString, QString>& descrizioni) {
    sezioni.clear();
    for (auto i = sezioniRighe_.cbegin(); i != sezioniRighe_.cend(); ++i) {
        SezioneRiepilogo s = i.value();
        s.descrizione = descrizioni.value(i.key());
        sezioni.append(s);
    }
}

Risultato<QHash<QString, QString>> descrizioniSezioni(Archivio& lavoro) {
    auto righe = lavoro.leggiTabella(tabelle::SezioniLavoro);
    if (!righe)
        return righe.errore();
    QHash<QString, QString> descrizioni;
    for (const Record& r : *righe) {
        const QString codice = r.valore(campi::sezioniLavoro::Sezione).toString().trimmed().toUpper();
        // When the table repeats a code, the first record's description is kept.
        if (!descrizioni.contains(codice))
            descrizioni.insert(codice, r.valore(campi::sezioniLavoro::Descrizione).toString());
    }
    return descrizioni;
}

Risultato<QList<SezioneRiepilogo>> riepilogoSezioni(Archivio& lavoro) {
    namespace cc = campi::computo;
    namespace cs = campi::sezioniLavoro;
    // The LEFT JOIN keeps lines whose section is missing from the table; their description comes
    // back null, so it reads as an empty string. Grouping uses the stored code exactly as written.
    // min() picks one description per group.
    const QString sql = QStringLiteral("SELECT c.%1, min(s.%2), sum(c.%3), sum(c.%4) FROM %5 c LEFT JOIN %6 s "
                                       "ON s.%7 = c.%1 GROUP BY c.%1 ORDER BY c.%1")
                            .arg(q(cc::Sezione), q(cs::Descrizione), q(cc::Importo), q(cc::Manodopera),
                                 q(tabelle::Computo), q(tabelle::SezioniLavoro), q(cs::Sezione));
    auto r = lavoro.interroga(sql);
    if (!r)
        return r.errore();
    QList<SezioneRiepilogo> sezioni;
    while (r->next())
        sezioni.append({r->value(0).toString(), r->value(1).toString(), r->value(2).toDouble(), r->value(3).toDouble()});
    return sezioni;
}

void StampaRiepiloghi(ImpaginatoreCorpo& corpo, const GeometriaComputo& g, const FormatiNumerici& formati,
                      const DatiStampaLavoro& dati, const RiepilogoComputo& r) {
    // The base for the block shares and for the coding shares of the whole bill.
    double totale = 0;
    for (const BloccoRiepilogo& b : r.blocchi)
        totale += b.importo;
    PagineRiepilogo p(corpo, g, formati, dati);
    corpo.setRiporto(std::nullopt);
    // The first part has no title: the block and section summaries share its pages.
    p.nuovaParte({});
    perBlocco(p, r, totale);
    perSezione(p, r);
    for (qsizetype i = 0; i < r.codifiche().size(); ++i)
        perCodifica(p, r, i, totale);
}

} // namespace lvx
