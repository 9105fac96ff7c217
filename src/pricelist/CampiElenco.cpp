/*
 * Maps each CampoElenco to a fixed field name and a user label through one table indexed by the
 * enum's value, and finds the field back from a name.
 */
#include "pricelist/LettoreElenco.h"

namespace lvx {

namespace {
struct NomiCampo {
    const char* nome;
    // The label shown to the user; it may hold accented letters, so it is read as UTF-8, while
    // names are read as Latin-1.
    const char* etichetta;
};
// In the order of CampoElenco.
constexpr NomiCampo nomiCampi[numeroCampiElenco] = {
    {"codice", "Codice"},
    {"descrizione", "Descrizione"},
    {"estesa", "Descrizione estesa"},
    {"um", "Unità di misura"},
    {"prezzo", "Prezzo"},
    {"manodopera", "Manodopera %"},
    {"sicurezza", "Sicurezza %"},
    {"capitolo", "Codice capitolo"},
    {"testo_capitolo", "Capitolo"},
    {"tipo", "Codice tipo"},
    {"testo_tipo", "Tipo"},
    {"famiglia", "Codice famiglia"},
    {"testo_famiglia", "Famiglia"},
};
} // namespace

QString nomeCampoElenco(CampoElenco campo) {
    return QString::fromLatin1(nomiCampi[static_cast<int>(campo)].nome);
}

QString etichettaCampoElenco(CampoElenco campo) {
    return QString::fromUtf8(nomiCampi[static_cast<int>(campo)].etichetta);
}

// Only names are matched, never labels, ignoring case and blanks around the name: " Prezzo "
// matches "prezzo" at index 4 of the table and gives the field with that value; an unknown name
// gives nothing.
std::optional<CampoElenco> campoElencoDaNome(QStringView nome) {
    for (int i = 0; i < numeroCampiElenco; ++i)
        if (nome.trimmed().compare(QLatin1String(nomiCampi[i].nome), Qt::CaseInsensitive) == 0)
            return static_cast<CampoElenco>(i);
    return std::nullopt;
}

} // namespace lvx
