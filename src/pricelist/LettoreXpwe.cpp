// XPWE files: the price list (PweElencoPrezzi/EPItem) and its chapters (PweDGCapitoliCategorie), read as
// a stream. The bill (PweVociComputo), the price analyses (PweEPAnalisi), the work breakdown (PweDGWBS)
// and every element not named here are passed over.

#include "pricelist/LettoriFormati.h"
#include "pricelist/XmlElenco.h"

#include <algorithm>

namespace lvx {

namespace {

using namespace Qt::StringLiterals;

// Sections passed over whole, whatever they hold.
bool daSaltare(QStringView nome) {
    return nome == "PweVociComputo"_L1 || nome == "PweEPAnalisi"_L1 || nome == "PweDGWBS"_L1;
}

// The level (1 chapter, 2 type, 3 family) of a chapter element; 0 for any other element.
int livelloCapitolo(QStringView nome) {
    if (nome == "DGSuperCapitoliItem"_L1)
        return 1;
    if (nome == "DGCapitoliItem"_L1)
        return 2;
    if (nome == "DGSubCapitoliItem"_L1)
        return 3;
    return 0;
}

// How items refer to a chapter: its level and ID ("2:15"); "" for no chapter (an ID 0 or empty).
QString chiaveCapitolo(int livello, const QString& id) {
    const QString i = id.trimmed();
    if (i.isEmpty() || i == "0"_L1)
        return {};
    return QString::number(livello) + u':' + i;
}

// The children of an EPItem the reader takes: their index in Raccolta::campi, and their names.
enum CampoVoce {
    Tariffa,
    DesRidotta,
    DesBreve,
    DesEstesa,
    UnMisura,
    Prezzo1,
    IncSIC,
    IncMDO,
    IDSpCap,
    IDCap,
    IDSbCap,
    NumeroCampiVoce
};
constexpr const char* nomiCampiVoce[NumeroCampiVoce] = {"Tariffa",  "DesRidotta", "DesBreve", "DesEstesa",
                                                        "UnMisura", "Prezzo1",    "IncSIC",   "IncMDO",
                                                        "IDSpCap",  "IDCap",      "IDSbCap"};

// The children of a chapter element the reader takes, the same way.
enum CampoCapitolo { DesSintetica, DesEstesaCapitolo, Codice, NumeroCampiCapitolo };
constexpr const char* nomiCampiCapitolo[NumeroCampiCapitolo] = {"DesSintetica", "DesEstesa", "Codice"};

template <int N> int campoDi(QStringView nome, const char* const (&nomi)[N]) {
    for (int i = 0; i < N; ++i)
        if (nome == QLatin1String(nomi[i]))
            return i;
    return -1;
}

// An EPItem or chapter as gathered so far: its texts by field.
struct Raccolta {
    int livello = 0; // chapters: 1..3; 0 for an EPItem
    QString id;      // chapters: attribute ID
    qint64 riga = 0;
    int profondita = 0;
    std::array<QString, NumeroCampiVoce> campi; // sized for the larger of the two field lists
};

class LettoreXpwe final : public LettoreElenco {
public:
    // proprio is the device it owns (null when it only profiles a device of the caller); file the one it
    // reads.
    LettoreXpwe(std::unique_ptr<QIODevice> proprio, QIODevice& file)
        : proprio_(std::move(proprio)), flusso_(file) {}

    Risultato<std::optional<ElementoLetto>> prossimo() override {
        for (;;) {
            auto passo = this->passo();
            if (!passo)
                return passo.errore();
            if (*passo || fine_)
                return std::move(*passo);
        }
    }

    qint64 letti() const override { return flusso_.letti(); }
    qint64 dimensione() const override { return flusso_.dimensione(); }

    // Reads up to the first EPItem (or the end): the encoding.
    Risultato<ProfiloFile> profilo() {
        while (!fine_ && !(raccolta_ && raccolta_->livello == 0)) {
            auto passo = this->passo();
            if (!passo)
                return passo.errore();
        }
        ProfiloFile p;
        p.formato = FormatoElenco::Xpwe;
        p.codifica = flusso_.codifica();
        return p;
    }

private:
    Risultato<std::optional<ElementoLetto>> passo() {
        const auto tipo = flusso_.prossimo();
        if (!tipo)
            return tipo.errore();
        const QXmlStreamReader& xml = flusso_.xml();
        switch (*tipo) {
        case QXmlStreamReader::StartElement:
            ++profondita_;
            if (profonditaSaltata_ == 0)
                apri(xml);
            break;
        case QXmlStreamReader::Characters:
            if (campo_ >= 0 && profondita_ == raccolta_->profondita + 1)
                raccolta_->campi[campo_] += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            std::optional<ElementoLetto> letto;
            if (profonditaSaltata_ > 0) {
                if (profondita_ == profonditaSaltata_)
                    profonditaSaltata_ = 0;
            } else if (raccolta_) {
                if (profondita_ == raccolta_->profondita + 1)
                    campo_ = -1;
                else if (profondita_ == raccolta_->profondita) {
                    letto = raccolta_->livello == 0 ? concludiVoce(*raccolta_) : concludiCapitolo(*raccolta_);
                    raccolta_.reset();
                }
            }
            --profondita_;
            return letto;
        }
        case QXmlStreamReader::EndDocument:
            fine_ = true;
            break;
        default:
            break;
        }
        return std::optional<ElementoLetto>{};
    }

    void apri(const QXmlStreamReader& xml) {
        const QStringView nome = xml.name();
        if (daSaltare(nome)) {
            profonditaSaltata_ = profondita_;
            return;
        }
        if (raccolta_) {
            // Only the item's own children; what they hold further down is not its text.
            if (profondita_ != raccolta_->profondita + 1)
                return;
            campo_ =
                raccolta_->livello == 0 ? campoDi(nome, nomiCampiVoce) : campoDi(nome, nomiCampiCapitolo);
            if (campo_ >= 0)
                raccolta_->campi[campo_].clear(); // a repeated child: the last one counts
            return;
        }
        const int livello = livelloCapitolo(nome);
        if (livello == 0 && nome != "EPItem"_L1)
            return;
        raccolta_.emplace();
        raccolta_->livello = livello;
        raccolta_->id = attributoXml(xml.attributes(), "ID"_L1).trimmed();
        raccolta_->riga = flusso_.rigaInizio();
        raccolta_->profondita = profondita_;
        campo_ = -1;
    }

    ElementoLetto concludiCapitolo(const Raccolta& r) {
        if (r.id.isEmpty())
            return RigaScartata{r.riga,
                                QStringLiteral("capitolo senza ID: %1").arg(r.campi[Codice].trimmed())};
        return IntestazioneLetta{
            r.campi[Codice].trimmed(),       QString::number(r.livello) + u':' + r.id, r.livello,
            r.campi[DesSintetica].trimmed(), r.campi[DesEstesaCapitolo].trimmed(),     r.riga};
    }

    ElementoLetto concludiVoce(const Raccolta& r) {
        VoceLetta v;
        v.codice = r.campi[Tariffa].trimmed();
        if (v.codice.isEmpty())
            return RigaScartata{r.riga, QStringLiteral("voce di elenco senza tariffa")};
        v.breve = r.campi[DesRidotta].trimmed();
        if (v.breve.isEmpty())
            v.breve = r.campi[DesBreve].trimmed();
        v.estesa = r.campi[DesEstesa].trimmed();
        v.um = r.campi[UnMisura].trimmed();
        v.prezzo = numeri_.leggi(r.campi[Prezzo1], TipoNumero::Prezzo);
        v.sicurezza = numeri_.leggi(r.campi[IncSIC], TipoNumero::Percentuale);
        v.manodopera = numeri_.leggi(r.campi[IncMDO], TipoNumero::Percentuale);
        v.livelli = {chiaveCapitolo(1, r.campi[IDSpCap]), chiaveCapitolo(2, r.campi[IDCap]),
                     chiaveCapitolo(3, r.campi[IDSbCap])};
        v.riga = r.riga;
        return v;
    }

    std::unique_ptr<QIODevice> proprio_;
    FlussoXml flusso_;
    NumeriFile numeri_;
    int profondita_ = 0;
    int profonditaSaltata_ = 0; // of the section passed over; 0 none
    std::optional<Raccolta> raccolta_;
    int campo_ = -1; // the child of raccolta_ whose text is gathered
    bool fine_ = false;
};

} // namespace

Risultato<std::unique_ptr<LettoreElenco>> creaLettoreXpwe(std::unique_ptr<QIODevice> file) {
    if (Esito pronto = preparaFileXml(file.get()); !pronto)
        return pronto.errore();
    QIODevice& dispositivo = *file;
    return std::unique_ptr<LettoreElenco>(std::make_unique<LettoreXpwe>(std::move(file), dispositivo));
}

Risultato<ProfiloFile> profiloXpwe(QIODevice& file) {
    if (Esito pronto = preparaFileXml(&file); !pronto)
        return pronto.errore();
    return LettoreXpwe(nullptr, file).profilo();
}

} // namespace lvx
