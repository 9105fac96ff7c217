// The XPWE bill read whole into its elements.
#include "quantities/LettoreComputoXpwe.h"

#include "pricelist/XmlElenco.h"

#include <QIODevice>
#include <vector>

namespace lvx {

namespace {

using namespace Qt::StringLiterals;

// The seven kinds of element kept; any other name is either a child whose text is gathered or
// passed over.
enum class Tipo { DatiGenerali, ConfigNumeri, Capitolo, Categoria, Voce, VoceComputo, Riga };

struct Riconosciuto {
    Tipo tipo;
    int livello = 0; // chapters and categories: 0 super, 1, 2 sub
};

// Compares the name exactly, case included, against the fixed table; a name not there gives
// nothing. For example "DGCategorieItem" gives Categoria at level 1, which chiudi uses as the
// index into computo.categorie.
std::optional<Riconosciuto> riconosci(QStringView nome) {
    static const std::pair<QLatin1String, Riconosciuto> nomi[] = {
        {"PweDGDatiGenerali"_L1, {Tipo::DatiGenerali}},  {"PweDGConfigNumeri"_L1, {Tipo::ConfigNumeri}},
        {"DGSuperCapitoliItem"_L1, {Tipo::Capitolo, 0}}, {"DGCapitoliItem"_L1, {Tipo::Capitolo, 1}},
        {"DGSubCapitoliItem"_L1, {Tipo::Capitolo, 2}},   {"DGSuperCategorieItem"_L1, {Tipo::Categoria, 0}},
        {"DGCategorieItem"_L1, {Tipo::Categoria, 1}},    {"DGSubCategorieItem"_L1, {Tipo::Categoria, 2}},
        {"EPItem"_L1, {Tipo::Voce}},                     {"VCItem"_L1, {Tipo::VoceComputo}},
        {"RGItem"_L1, {Tipo::Riga}},
    };
    for (const auto& [n, r] : nomi)
        if (nome == n)
            return r;
    return std::nullopt;
}

// An element being read: what it is, how deep it stands, its texts so far.
struct Aperto {
    Riconosciuto cosa;
    // The depth the element opened at: its fields are its children at exactly one level deeper.
    int profondita = 0;
    ElementoXpwe elemento;
    QString figlio; // the child whose text is being gathered ("" none)
};

} // namespace

// Trims and parses a whole number; empty text, decimals or letters all give 0, so no bit is set.
qint64 flagsXpwe(const QString& testo) {
    bool ok = false;
    const qint64 bit = testo.trimmed().toLongLong(&ok);
    return ok ? bit : 0;
}

Risultato<ComputoXpwe> leggiComputoXpwe(QIODevice& file, const std::function<bool(qint64, qint64)>& avanzamento) {
    constexpr qint64 passoAvanzamento = 4096; // tokens between two reports
    if (Esito pronto = preparaFileXml(&file); !pronto)
        return pronto.errore();
    FlussoXml flusso(file);
    ComputoXpwe computo;
    std::vector<Aperto> aperti;
    int profondita = 0;
    // The depth the price analysis opened at: the skip ends when an end tag at that depth is met.
    int profonditaSaltata = 0; // a price analysis passed over whole; 0 none
    // The VCItem an RGItem belongs to: the last one read or being read, when the RGItem stands inside it.
    int profonditaVoceComputo = 0;

    // Stores a finished element in the slot of its kind. A VCItem was appended to computo.voci
    // when it opened, so its rows could join it as they closed; here it only takes its own texts,
    // and resetting the depth makes any later RGItem outside it a stray.
    const auto chiudi = [&](Aperto&& a) {
        switch (a.cosa.tipo) {
        case Tipo::DatiGenerali:
            computo.datiGenerali = std::move(a.elemento);
            break;
        case Tipo::ConfigNumeri:
            computo.configurazioneNumeri = std::move(a.elemento);
            break;
        case Tipo::Capitolo:
            computo.capitoli[static_cast<size_t>(a.cosa.livello)] << std::move(a.elemento);
            break;
        case Tipo::Categoria:
            computo.categorie[static_cast<size_t>(a.cosa.livello)] << std::move(a.elemento);
            break;
        case Tipo::Voce:
            computo.elenco << std::move(a.elemento);
            break;
        case Tipo::VoceComputo:
            // Its rows were added as they closed: the item takes its own texts.
            computo.voci.last().voce = std::move(a.elemento);
            profonditaVoceComputo = 0;
            break;
        case Tipo::Riga:
            // An RGItem joins the current VCItem only when it stands deeper than it; otherwise it
            // is only counted.
            if (profonditaVoceComputo > 0 && profonditaVoceComputo < a.profondita)
                computo.voci.last().righe << std::move(a.elemento);
            else
                ++computo.righeFuoriVoce;
            break;
        }
    };

    // Tokens are counted from 1, so the first report comes after 4096 tokens, not at the start.
    for (qint64 letti = 1;; ++letti) {
        if (avanzamento && letti % passoAvanzamento == 0 && !avanzamento(flusso.letti(), flusso.dimensione()))
            return Errore{Errore::Annullato, QStringLiteral("Lettura del file interrotta.")};
        const auto tipo = flusso.prossimo();
        if (!tipo)
            return tipo.errore();
        const QXmlStreamReader& xml = flusso.xml();
        if (*tipo == QXmlStreamReader::EndDocument)
            break;
        if (*tipo == QXmlStreamReader::StartElement) {
            ++profondita;
            // Inside a skipped analysis the depth is still tracked so its end can be found, but
            // nothing is recognised, not even an EPItem nested there.
            if (profonditaSaltata > 0)
                continue;
            const QStringView nome = xml.name();
            if (nome == "PweEPAnalisi"_L1) {
                ++computo.analisiPrezzi;
                profonditaSaltata = profondita;
                continue;
            }
            // Recognised elements may nest, an RGItem inside a VCItem, so the open ones are kept
            // as a stack.
            if (const auto cosa = riconosci(nome)) {
                Aperto a{*cosa, profondita, {}, {}};
                a.elemento.id = attributoXml(xml.attributes(), "ID"_L1).trimmed();
                a.elemento.riga = flusso.rigaInizio();
                if (cosa->tipo == Tipo::VoceComputo) {
                    computo.voci << VoceComputoXpwe{};
                    profonditaVoceComputo = profondita;
                }
                aperti.push_back(std::move(a));
                continue;
            }
            // A child of the element being read: its text is gathered; deeper ones are not its own.
            if (!aperti.empty() && profondita == aperti.back().profondita + 1) {
                aperti.back().figlio = nome.toString();
                aperti.back().elemento.campi[aperti.back().figlio].clear();
            }
        } else if (*tipo == QXmlStreamReader::Characters) {
            // Appended, since one child's text may arrive in several Characters tokens.
            if (profonditaSaltata == 0 && !aperti.empty() && !aperti.back().figlio.isEmpty() &&
                profondita == aperti.back().profondita + 1)
                aperti.back().elemento.campi[aperti.back().figlio] += xml.text();
        } else if (*tipo == QXmlStreamReader::EndElement) {
            if (profonditaSaltata > 0) {
                if (profondita == profonditaSaltata)
                    profonditaSaltata = 0;
            } else if (!aperti.empty()) {
                if (profondita == aperti.back().profondita) {
                    Aperto a = std::move(aperti.back());
                    aperti.pop_back();
                    chiudi(std::move(a));
                } else if (profondita == aperti.back().profondita + 1) {
                    // Closing the child ends its gathering, so whitespace between children is not
                    // added to it.
                    aperti.back().figlio.clear();
                }
            }
            // Decreased only after the checks above, which compare against the depth of the
            // element being closed.
            --profondita;
        }
    }
    computo.codifica = flusso.codifica();
    return computo;
}

} // namespace lvx
