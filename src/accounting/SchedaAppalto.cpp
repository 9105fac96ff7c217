/*
 * Describes the boxes of the contract window and maps its list boxes between stored text and list
 * positions. caselleAppalto is the single table of boxes: it gives each box's field, label,
 * section, kind, tag and length, plus an optional hint. legameAppalto turns that table, in the
 * same order, into the one-row binder of the "Appalto" table, and casellaAppalto finds a box's
 * position in that order. The remaining functions build the entries of the discount-mode and
 * coding lists and convert between a stored number and a zero-based list position.
 */
#include "accounting/SchedaAppalto.h"

#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "quantities/DatiGenerali.h"
#include "state/DatiAppalto.h"

#include <cstring>

namespace lvx {

namespace {

using S = SchedaAppalto;
using G = GenereCasella;

// Hint shown on every coding list, whose entries come from the codings set in the general-data
// window.
const char* const suggerimentoCodifica = "Impostare nella finestra Dati Generali";

} // namespace

const std::vector<CasellaAppalto>& caselleAppalto() {
    // Built once on first call, so the returned reference stays valid. The order of entries is the
    // binder's box order and the index casellaAppalto returns, so inserting or moving an entry
    // shifts every later box.
    static const std::vector<CasellaAppalto> caselle = {
        {"Lavori di", " Lavori di", S::Generale, G::Testo, "MOL", 0},
        {"Finanziamento", " Finanziamento", S::Generale, G::Testo, "AOL", 50},
        {"Ente appaltante", " Appaltante", S::Generale, G::Testo, "MOL", 0},
        {"Ditta app", " Impresa", S::Generale, G::Testo, "AOL", 100},
        {"Sede ditta", " Sede", S::Generale, G::Testo, "AOL", 50},
        {"PIVA ditta", " P. IVA", S::Generale, G::Testo, "AOL", 16},
        {"Rappr ditta", " Legale rappr.", S::Generale, G::Testo, "AOL", 50},

        {"Contratto", " Contratto", S::Contratto, G::Testo, "MOL", 0},
        {"Importo contratto", " Importo contratto", S::Contratto, G::Testo, "DOL", 14},
        {"Articolo capitolato", " Articolo contratto", S::Contratto, G::Testo, "AOL", 50},
        {"Ass INAIL", " Assic. INAIL", S::Contratto, G::Testo, "MOL", 0},
        {"Varianti", " Varianti", S::Contratto, G::Griglia, "MOL", 0},

        {"Importo lavori", " Imp. soggetto a ribasso", S::Importi, G::Testo, "DOL", 14},
        {"Anticipazione", " Anticipazione", S::Importi, G::Testo, "DOL", 14},
        {"Somme a disposizione", " Somme a disposizione", S::Importi, G::Testo, "DOL", 14},
        {"Data consegna", " Data consegna", S::Importi, G::Testo, "TOLD+", 10},
        {"Data inizio", " Data inizio", S::Importi, G::Testo, "TOLD+", 10},
        {"Tempo utile", " Tempo utile (gg)", S::Importi, G::Testo, "IOL", 4},
        {"Proroghe", " Sospensioni (gg)", S::Importi, G::Testo, "IOL", 4},
        {"Scadenza", " Scadenza", S::Importi, G::Testo, "TOLD+", 10},
        {"Codifica2", " Codifica finanziamento", S::Importi, G::Lista, "IOL", 2, suggerimentoCodifica},
        {"Codifica3", " Codifica manodopera", S::Importi, G::Lista, "IOL", 2, suggerimentoCodifica},
        {"Codifica4", " Codifica supplementare", S::Importi, G::Lista, "IOL", 2, suggerimentoCodifica},

        {"Misura_lavori_netto", " Importo lavori ribassato", S::LavoriMisura, G::Testo, "DOL", 14},
        {"Misura_manodopera", " Importo manodopera", S::LavoriMisura, G::Testo, "DOL", 14},
        {"Misura_on_sic_sp_gen", " On.Sic. in spese generali", S::LavoriMisura, G::Testo, "DOL", 14},
        {"Misura_costi_sicur", " Costi sicurezza", S::LavoriMisura, G::Testo, "DOL", 14},
        {"Misura_ribasso", " Ribasso aggiudicazione", S::LavoriMisura, G::Testo, "DOL", 7},
        {"Appl_ribasso", " Tipologia appalto", S::LavoriMisura, G::Lista, "AOL", 50,
         "Agisce sul riepilogo SAL a misura (calcolo sicurezza)"},
        {"Codifica", " Codifica collegata", S::LavoriMisura, G::Lista, "IOL", 2, suggerimentoCodifica},
        {"Categorie", " Categorie", S::LavoriMisura, G::Griglia, "MOL", 0},

        {"Base_d_asta1", " Lavori a base d'asta", S::LavoriCorpo, G::Testo, "DOL", 14,
         "Lavori a base d'asta al netto degli oneri di sicurezza"},
        {"Oneri_sicur1", " Oneri per la sicurezza", S::LavoriCorpo, G::Testo, "DOL", 14,
         "Quota oneri sicurezza da aggiungere ad importo lavori"},
        {"Ribasso1", " Ribasso aggiudicazione", S::LavoriCorpo, G::Testo, "DOL", 7},
        {"Codifica1", " Codifica collegata", S::LavoriCorpo, G::Lista, "IOL", 2, suggerimentoCodifica},
        {"Categorie1", " Categorie", S::LavoriCorpo, G::Griglia, "MOL", 0},
    };
    return caselle;
}

// Linear search by exact, case-sensitive byte comparison of the field name; gives -1 for a name
// not in the table.
int casellaAppalto(const char* campo) {
    const auto& caselle = caselleAppalto();
    for (size_t i = 0; i < caselle.size(); ++i)
        if (std::strcmp(caselle[i].campo, campo) == 0)
            return static_cast<int>(i);
    return -1;
}

// Every box is added with false as the second argument, in table order. The field name is read as
// UTF-8 and the tag as Latin-1.
LegameRecord legameAppalto() {
    LegameRecord legame(tabelle::Appalto, LegameRecord::Disposizione::RigaUnica);
    for (const CasellaAppalto& c : caselleAppalto())
        legame.aggiungi(QString::fromUtf8(c.campo), false, QString::fromLatin1(c.tag), c.lunghezza);
    return legame;
}

const QStringList& vociModoRibasso() {
    static const QStringList voci{QStringLiteral("Voci ribassate"), QStringLiteral("Ribasso generale"),
                                  QStringLiteral("Voci al netto sicurezza")};
    return voci;
}

// The stored text is the entry's number 1 to 3: "1" gives 0 and "3" gives 2. Any other text,
// including empty or non-numeric text, gives 2, the last entry.
int posizioneModoRibasso(const QString& testo) {
    if (const auto n = leggiNumero(testo); n && (*n == 1 || *n == 2 || *n == 3))
        return static_cast<int>(*n) - 1;
    return 2;
}

// A coding with no title still takes its place as "-", so each later coding keeps its position.
Risultato<QStringList> vociCodifiche(Archivio& lavoro) {
    const auto codifiche = datiGenerali::leggiCodifiche(lavoro);
    if (!codifiche)
        return codifiche.errore();
    QStringList voci;
    for (const datiGenerali::Codifica& c : *codifiche)
        voci << (c.titolo.isEmpty() ? QStringLiteral("-") : c.titolo);
    // Only trailing "-" entries are dropped. Titles "A", "", "B", "", "" give "A", "-", "B".
    while (!voci.isEmpty() && voci.last() == QLatin1String("-"))
        voci.removeLast();
    return voci;
}

// An empty or blank text is passed as Null. Coding n gives position n - 1 when n is at most voci,
// so "2" with 3 entries gives 1. Otherwise the result is -1, no selection.
int posizioneCodifica(const QString& testo, int voci) {
    const auto n = numeroCodifica(testo.trimmed().isEmpty() ? QVariant() : QVariant(testo.trimmed()));
    return n && *n <= voci ? *n - 1 : -1;
}

// Reverse of posizioneCodifica: position 1 gives "2". Any position of -1 or below gives "0".
QString testoPosizione(int posizione) { return QString::number(std::max(posizione, -1) + 1); }

} // namespace lvx
