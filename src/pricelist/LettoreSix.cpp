// SIX price lists: units, price levels and products, read as a stream. A product is gathered from its
// start tag to its end tag (its attributes and children come in any order) and yielded there.

#include "pricelist/LettoriFormati.h"
#include "pricelist/XmlElenco.h"

#include <QHash>
#include <algorithm>

namespace lvx {

namespace {

using namespace Qt::StringLiterals;

// A product as gathered so far.
struct ProdottoSix {
    qint64 riga = 0;
    QString codice; // prdId, trimmed
    QString unita;  // unitaDiMisuraId
    QString sicurezza;
    QString manodopera;
    bool descrizioneTrovata = false;
    bool descrizioneItaliana = false;
    QString breve, estesa;
    QList<std::pair<QString, QString>> quotazioni; // (listaQuotazioneId, valore), in file order
};

bool italiana(const QString& lingua) {
    const QString l = lingua.trimmed();
    return l.compare("it"_L1, Qt::CaseInsensitive) == 0 || l.startsWith("it-"_L1, Qt::CaseInsensitive) ||
           l.startsWith("it_"_L1, Qt::CaseInsensitive);
}

// What a price level's other attributes say of it: the one whose name speaks of a description, else the
// first with a value.
QString descrizioneListino(const QXmlStreamAttributes& attributi) {
    QString primo;
    for (const QXmlStreamAttribute& a : attributi) {
        if (a.name() == "listaQuotazioneId"_L1 || a.value().trimmed().isEmpty())
            continue;
        if (a.name().contains("descr"_L1, Qt::CaseInsensitive))
            return a.value().trimmed().toString();
        if (primo.isEmpty())
            primo = a.value().trimmed().toString();
    }
    return primo;
}

class LettoreSix final : public LettoreElenco {
public:
    // proprio is the device it owns (null when it only profiles a device of the caller); file the one it
    // reads.
    LettoreSix(std::unique_ptr<QIODevice> proprio, QIODevice& file, QString listino)
        : proprio_(std::move(proprio)), flusso_(file), listino_(std::move(listino).trimmed()) {}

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

    // Reads up to the first product (or the end): encoding and price levels.
    Risultato<ProfiloFile> profilo() {
        while (!fine_ && !prodotto_) {
            auto passo = this->passo();
            if (!passo)
                return passo.errore();
        }
        ProfiloFile p;
        p.formato = FormatoElenco::Six;
        p.codifica = flusso_.codifica();
        p.listini = listini_;
        return p;
    }

private:
    // One token of the file; an element when it closes a product.
    Risultato<std::optional<ElementoLetto>> passo() {
        const auto tipo = flusso_.prossimo();
        if (!tipo)
            return tipo.errore();
        const QXmlStreamReader& xml = flusso_.xml();
        switch (*tipo) {
        case QXmlStreamReader::StartElement:
            ++profondita_;
            apri(xml);
            break;
        case QXmlStreamReader::Characters:
            if (profonditaTesto_ > 0 && profonditaTesto_ == profondita_)
                testo_ += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            std::optional<ElementoLetto> letto;
            if (profonditaTesto_ > 0 && profonditaTesto_ == profondita_) {
                if (prodotto_)
                    prodotto_->manodopera = testo_;
                profonditaTesto_ = 0;
                testo_.clear();
            } else if (prodotto_ && profondita_ == profonditaProdotto_) {
                letto = concludi(*prodotto_);
                prodotto_.reset();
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
        const QXmlStreamAttributes attributi = xml.attributes();
        if (!prodotto_) {
            if (nome == "prodotto"_L1) {
                prodotto_.emplace();
                prodotto_->riga = flusso_.rigaInizio();
                prodotto_->codice = attributoXml(attributi, "prdId"_L1).trimmed();
                prodotto_->unita = attributoXml(attributi, "unitaDiMisuraId"_L1).trimmed();
                prodotto_->sicurezza = attributoXml(attributi, "onereSicurezza"_L1);
                profonditaProdotto_ = profondita_;
            } else if (nome == "unitaDiMisura"_L1) {
                const QString id = attributoXml(attributi, "unitaDiMisuraId"_L1).trimmed();
                if (!id.isEmpty() && !unita_.contains(id))
                    unita_.insert(id, attributoXml(attributi, "simbolo"_L1).trimmed());
            } else if (nome == "listaQuotazione"_L1) {
                const QString id = attributoXml(attributi, "listaQuotazioneId"_L1).trimmed();
                const bool nuovo = std::none_of(listini_.cbegin(), listini_.cend(),
                                                [&](const ListinoSix& l) { return l.id == id; });
                if (!id.isEmpty() && nuovo)
                    listini_.append(ListinoSix{id, descrizioneListino(attributi)});
            }
            return;
        }
        // Inside a product, at any depth (writers wrap its children differently).
        if (nome == "prdDescrizione"_L1) {
            // The Italian text when there is one, else the first.
            const bool it = italiana(attributoXml(attributi, "lingua"_L1));
            if (!prodotto_->descrizioneTrovata || (it && !prodotto_->descrizioneItaliana)) {
                prodotto_->descrizioneTrovata = true;
                prodotto_->descrizioneItaliana = it;
                prodotto_->breve = attributoXml(attributi, "breve"_L1).trimmed();
                prodotto_->estesa = attributoXml(attributi, "estesa"_L1).trimmed();
            }
        } else if (nome == "prdQuotazione"_L1) {
            prodotto_->quotazioni.append({attributoXml(attributi, "listaQuotazioneId"_L1).trimmed(),
                                          attributoXml(attributi, "valore"_L1)});
        } else if (nome == "incidenzaManodopera"_L1) {
            profonditaTesto_ = profondita_;
            testo_.clear();
        }
    }

    ElementoLetto concludi(const ProdottoSix& p) {
        if (p.codice.isEmpty())
            return RigaScartata{p.riga, QStringLiteral("prodotto senza codice")};
        if (p.quotazioni.isEmpty())
            return IntestazioneLetta{p.codice, QString(), 0, p.breve, p.estesa, p.riga};
        // The level asked for; "" the first the file declares, or the product's first when it declares none.
        QString listino = listino_;
        if (listino.isEmpty())
            listino = listini_.isEmpty() ? p.quotazioni.first().first : listini_.first().id;
        const auto q = std::find_if(p.quotazioni.cbegin(), p.quotazioni.cend(),
                                    [&](const auto& q) { return q.first == listino; });
        if (q == p.quotazioni.cend())
            return RigaScartata{
                p.riga, QStringLiteral("prodotto senza prezzo nel listino %1: %2").arg(listino, p.codice)};
        VoceLetta v;
        v.codice = p.codice;
        v.breve = p.breve;
        v.estesa = p.estesa;
        v.um = unita_.value(p.unita);
        v.prezzo = numeri_.leggi(q->second, TipoNumero::Prezzo);
        v.manodopera = numeri_.leggi(p.manodopera, TipoNumero::Percentuale);
        v.sicurezza = numeri_.leggi(p.sicurezza, TipoNumero::Percentuale);
        v.riga = p.riga;
        return v;
    }

    std::unique_ptr<QIODevice> proprio_;
    FlussoXml flusso_;
    const QString listino_;
    QHash<QString, QString> unita_; // unitaDiMisuraId -> simbolo
    QList<ListinoSix> listini_;
    NumeriFile numeri_;
    int profondita_ = 0;
    std::optional<ProdottoSix> prodotto_;
    int profonditaProdotto_ = 0;
    int profonditaTesto_ = 0; // of the element whose text is gathered (incidenzaManodopera); 0 none
    QString testo_;
    bool fine_ = false;
};

} // namespace

Risultato<std::unique_ptr<LettoreElenco>> creaLettoreSix(std::unique_ptr<QIODevice> file,
                                                         const QString& listino) {
    if (Esito pronto = preparaFileXml(file.get()); !pronto)
        return pronto.errore();
    QIODevice& dispositivo = *file;
    return std::unique_ptr<LettoreElenco>(
        std::make_unique<LettoreSix>(std::move(file), dispositivo, listino));
}

Risultato<ProfiloFile> profiloSix(QIODevice& file) {
    if (Esito pronto = preparaFileXml(&file); !pronto)
        return pronto.errore();
    return LettoreSix(nullptr, file, QString()).profilo();
}

} // namespace lvx
