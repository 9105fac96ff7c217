// The mapping proposed for the header row of a CSV price list. Headers are read as words, without regard
// to case or accents, with '_', '.', blanks and other marks alike and letters apart from digits
// ("codice_pug2026" is "codice pug 2026", "livello1" is "livello 1"). Each column gives the fields it may
// hold with a score, the more specific the higher ("DESCRIZIONE_CAPITOLO" is the chapter's text far more
// than a description); the best scores are taken first, each column and each field at most once, and on
// a tie the column further left.

#include "pricelist/LettoriFormati.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace lvx {

namespace {

class Parole {
public:
    explicit Parole(const QString& intestazione) {
        const QString scomposto = intestazione.normalized(QString::NormalizationForm_KD);
        QString parola;
        int tipo = 0; // 1 letters, 2 digits
        const auto chiudi = [&] {
            if (!parola.isEmpty())
                parole_.append(parola);
            parola.clear();
            tipo = 0;
        };
        for (const QChar c : scomposto) {
            if (c.isMark())
                continue; // the accent of a decomposed letter
            if (c.isLetter() || c.isDigit()) {
                const int questo = c.isLetter() ? 1 : 2;
                if (tipo != questo)
                    chiudi();
                parola.append(c.toLower());
                tipo = questo;
            } else {
                chiudi();
                if (c == QChar(0x20AC))
                    parole_.append(QStringLiteral("euro"));
                else if (c == QLatin1Char('%'))
                    parole_.append(QStringLiteral("%"));
            }
        }
        chiudi();
    }

    bool ha(std::initializer_list<const char*> alternative) const {
        for (const char* a : alternative)
            if (parole_.contains(QLatin1String(a)))
                return true;
        return false;
    }

    // The level a "livello 2" / "liv2" header names, 0 when none.
    int livelloNumerato() const {
        for (qsizetype i = 0; i + 1 < parole_.size(); ++i)
            if (parole_[i] == QLatin1String("livello") || parole_[i] == QLatin1String("liv")) {
                bool ok = false;
                const int n = parole_[i + 1].toInt(&ok);
                return ok ? n : 0;
            }
        return 0;
    }

private:
    QStringList parole_;
};

struct Candidato {
    int punteggio;
    int colonna;
    CampoElenco campo;
};

constexpr std::array<std::pair<CampoElenco, CampoElenco>, 3> campiLivello = {{
    {CampoElenco::CodiceCapitolo, CampoElenco::TestoCapitolo},
    {CampoElenco::CodiceTipo, CampoElenco::TestoTipo},
    {CampoElenco::CodiceFamiglia, CampoElenco::TestoFamiglia},
}};

// The fields one header may name, with their scores.
void candidati(const QString& intestazione, int colonna, std::vector<Candidato>& esito) {
    const Parole p(intestazione);
    const auto proponi = [&](CampoElenco campo, int punteggio) { esito.push_back({punteggio, colonna, campo}); };

    const bool testo = p.ha({"descrizione", "descrizioni", "desc", "descr", "des", "testo", "denominazione", "titolo",
                             "declaratoria"});
    const bool codice = p.ha({"codice", "codici", "cod", "tariffa", "articolo", "art"});

    int livello = p.livelloNumerato();
    if (livello == 0) {
        if (p.ha({"capitolo", "capitoli", "cap"}))
            livello = 1;
        else if (p.ha({"sottocapitolo", "tipologia", "tipo", "paragrafo"}))
            livello = 2;
        else if (p.ha({"famiglia", "sottoparagrafo"}))
            livello = 3;
    }
    if (livello >= 1 && livello <= 3) {
        const auto [campoCodice, campoTesto] = campiLivello[static_cast<size_t>(livello - 1)];
        if (testo) {
            proponi(campoTesto, 30);
        } else if (codice) {
            proponi(campoCodice, 30);
        } else {
            // "CAPITOLO" alone: its code, unless another column is that ("COD_CAPITOLO").
            proponi(campoCodice, 25);
            proponi(campoTesto, 20);
        }
        return;
    }
    if (livello != 0)
        return; // "livello4": deeper than the three levels an item has

    if (p.ha({"manodopera", "mdo"}) || (p.ha({"mano"}) && p.ha({"opera"})))
        return proponi(CampoElenco::Manodopera, 30);
    if (p.ha({"sicurezza"}))
        return proponi(CampoElenco::Sicurezza, 30);
    if (p.ha({"um", "udm", "simbolo", "misura"}) || (p.ha({"u"}) && p.ha({"m"})))
        return proponi(CampoElenco::Um, 30);
    if (p.ha({"declaratoria"}) || (testo && p.ha({"estesa", "esteso", "completa", "lunga", "integrale", "dettagliata"})))
        return proponi(CampoElenco::Estesa, 30);
    if (testo) {
        const bool breve = p.ha({"breve", "ridotta", "sintetica", "sintesi", "corta", "sommaria"});
        proponi(CampoElenco::Descrizione, breve ? 22 : 20);
        if (!breve)
            proponi(CampoElenco::Estesa, 5); // a second description column beside a short one
        return;
    }
    if (codice)
        return proponi(CampoElenco::Codice, p.ha({"totale", "completo", "intero"}) ? 22 : 20);
    if (p.ha({"prezzo", "prezzi", "importo", "euro"}) || (p.ha({"totale"}) && p.ha({"generale"})))
        return proponi(CampoElenco::Prezzo, p.ha({"lordo", "unitario", "generale"}) ? 22 : 20);
    if (p.ha({"totale"}))
        return proponi(CampoElenco::Prezzo, 10);
    if (p.ha({"voce"}))
        return proponi(CampoElenco::Codice, 5);
}

} // namespace

MappaColonne proponiMappa(const QStringList& colonne) {
    std::vector<Candidato> tutti;
    for (int i = 0; i < colonne.size(); ++i)
        candidati(colonne[i], i, tutti);
    std::stable_sort(tutti.begin(), tutti.end(), [](const Candidato& a, const Candidato& b) {
        return a.punteggio != b.punteggio ? a.punteggio > b.punteggio : a.colonna < b.colonna;
    });
    MappaColonne mappa;
    std::vector<bool> presa(static_cast<size_t>(colonne.size()), false);
    for (const Candidato& c : tutti) {
        if (mappa[c.campo] >= 0 || presa[static_cast<size_t>(c.colonna)])
            continue;
        mappa[c.campo] = c.colonna;
        presa[static_cast<size_t>(c.colonna)] = true;
    }
    return mappa;
}

} // namespace lvx
