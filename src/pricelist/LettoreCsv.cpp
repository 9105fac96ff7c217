// The reader of price lists published as CSV: a header row naming the columns, then one row per item or
// heading. Which column holds which field comes from the caller's mapping or, failing that, from the
// header words (proponiMappa).
//
// The encoding is judged on the first block read (a UTF-8 byte-order mark settles it); a later row that is
// not well-formed UTF-8 is read, with every row after it, as Windows-1252, so a list that starts in plain
// ASCII and has its first accented letter far down still reads right. The separator is the candidate
// found most often outside quotes in the header row.
//
// Each row with a code gives an item when its price, labour or safety column holds anything (a figure
// the numbers module flags is passed on, flagged, for the importer to judge), otherwise a heading: lists
// put chapter rows among the items. Rows with only blanks are skipped; a row with too few fields for the
// mapped columns, without a code, or repeating the header is discarded with the reason. Chapter, type and
// family columns give a heading the first time each value appears (key "1:<code>", "2:...", "3:...",
// by the text where the level has no code column), before the row that shows it; items carry the keys.

#include "base/Windows1252.h"
#include "pricelist/LettoriFormati.h"
#include "pricelist/SezionatoreCsv.h"

#include <QBuffer>
#include <QHash>
#include <algorithm>
#include <deque>

namespace lvx {

namespace {

enum class Codifica { Utf8, Windows1252 };

QString nomeCodifica(Codifica c) {
    return c == Codifica::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

std::optional<Codifica> codificaDaNome(const QString& nome) {
    QString n = nome.trimmed().toLower();
    n.remove(QLatin1Char('-'));
    if (n == QLatin1String("utf8"))
        return Codifica::Utf8;
    if (n == QLatin1String("windows1252") || n == QLatin1String("cp1252"))
        return Codifica::Windows1252;
    return std::nullopt;
}

// The separators a header row is tried with, in the order that wins a tie (the Italian spreadsheet default
// first).
constexpr char candidati[] = {';', ',', '\t'};

Errore erroreFormato(qint64 riga, const QString& testo) {
    return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("Riga %1: %2").arg(riga).arg(testo)};
}

class LettoreCsv final : public LettoreElenco {
public:
    LettoreCsv(std::unique_ptr<QIODevice> proprio, QIODevice& file)
        : proprio_(std::move(proprio)), file_(file), sezionatore_(file) {}

    // Reads up to the header row: encoding, separator, column names, mapping.
    Esito apri(const OpzioniLettura& opzioni);
    // What a read needs of the mapping: a column for the code and one for the price.
    Esito controllaMappa() const;

    Codifica codifica() const { return codifica_; }
    char separatore() const { return separatore_; }
    const QStringList& colonne() const { return colonne_; }

    Risultato<std::optional<ElementoLetto>> prossimo() override;
    qint64 letti() const override { return sezionatore_.consumati(); }
    qint64 dimensione() const override { return file_.size(); }

private:
    QStringList decodifica(const QList<QByteArray>& campi);
    // Queues what a row gives (headings it opens, then the item or heading or the reason it is discarded);
    // nothing for a blank row.
    void elabora(const SezionatoreCsv::Record& record);
    QString campo(const QStringList& campi, CampoElenco c) const {
        const int i = mappa_[c];
        return i >= 0 && i < campi.size() ? campi[i] : QString();
    }
    NumeroPubblicato numero(const QString& testo, TipoNumero tipo, SeparatoreDecimale& contesto) const;

    std::unique_ptr<QIODevice> proprio_; // the device when the reader owns it
    QIODevice& file_;
    SezionatoreCsv sezionatore_;
    Codifica codifica_ = Codifica::Utf8;
    bool codificaImposta_ = false;
    char separatore_ = ';';
    QStringList colonne_;
    qint64 rigaIntestazione_ = 1;
    MappaColonne mappa_;
    int campiNecessari_ = 0; // a row with fewer fields cannot give every mapped column
    // The decimal separator each figure column has shown so far: price, labour, safety.
    SeparatoreDecimale contestoPrezzo_ = SeparatoreDecimale::Sconosciuto;
    SeparatoreDecimale contestoManodopera_ = SeparatoreDecimale::Sconosciuto;
    SeparatoreDecimale contestoSicurezza_ = SeparatoreDecimale::Sconosciuto;
    // The level keys met so far, case-folded, to the spelling first met: codes compare without case.
    QHash<QString, QString> chiavi_;
    std::deque<ElementoLetto> coda_;
    bool finito_ = false;
    std::optional<Errore> errore_; // the error that ended the read, given again to every later call
};

Esito LettoreCsv::apri(const OpzioniLettura& opzioni) {
    if (Esito e = sezionatore_.avvia(); !e)
        return e;

    if (!opzioni.codifica.isEmpty()) {
        const auto c = codificaDaNome(opzioni.codifica);
        if (!c)
            return Errore{Errore::ErroreGenerico, QStringLiteral("Codifica sconosciuta: %1.").arg(opzioni.codifica)};
        codifica_ = *c;
        codificaImposta_ = true;
    } else {
        // Judged on the first block; a later row that is not UTF-8 still switches the rest to Windows-1252.
        codifica_ = sezionatore_.conBom() || utf8Valido(sezionatore_.davanti(), true) ? Codifica::Utf8
                                                                                       : Codifica::Windows1252;
    }

    const QChar scelto = opzioni.separatore;
    if (!scelto.isNull() && (scelto.unicode() >= 0x80 || scelto == QLatin1Char('"') || scelto == QLatin1Char('\n') ||
                             scelto == QLatin1Char('\r')))
        return Errore{Errore::ErroreGenerico, QStringLiteral("Separatore di colonna non valido: %1.").arg(scelto)};

    const char sceltoByte = scelto.isNull() ? '\0' : static_cast<char>(scelto.unicode());
    auto intestazione = scelto.isNull() ? sezionatore_.prossimo(QByteArrayView(candidati, std::size(candidati)), true)
                                        : sezionatore_.prossimo(QByteArrayView(&sceltoByte, 1));
    if (!intestazione)
        return intestazione.errore();
    if (!*intestazione)
        return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("Riga 1: il file è vuoto.")};
    rigaIntestazione_ = (*intestazione)->riga;

    QList<QByteArray> nomi;
    if (!scelto.isNull()) {
        separatore_ = sceltoByte;
        nomi = std::move((*intestazione)->campi);
    } else {
        // The candidate found most often outside quotes; the header is then split again by it alone, since a
        // quote opens a field only after the real separator.
        const auto& conta = (*intestazione)->conteggi;
        size_t migliore = 0;
        for (size_t i = 1; i < std::size(candidati); ++i)
            if (conta[i] > conta[migliore])
                migliore = i;
        separatore_ = candidati[migliore];
        QBuffer riletto(&(*intestazione)->grezzo);
        riletto.open(QIODevice::ReadOnly);
        SezionatoreCsv daCapo(riletto);
        if (auto r = daCapo.prossimo(QByteArrayView(&separatore_, 1)); r && *r)
            nomi = std::move((*r)->campi);
        else
            nomi = std::move((*intestazione)->campi);
    }
    for (const QString& nome : decodifica(nomi))
        colonne_.append(nome.trimmed());

    mappa_ = opzioni.colonne ? *opzioni.colonne : proponiMappa(colonne_);
    for (int& c : mappa_.colonna)
        c = std::max(c, -1);
    campiNecessari_ = *std::max_element(mappa_.colonna.begin(), mappa_.colonna.end()) + 1;
    return {};
}

Esito LettoreCsv::controllaMappa() const {
    for (CampoElenco c : {CampoElenco::Codice, CampoElenco::Prezzo})
        if (mappa_[c] < 0)
            return erroreFormato(rigaIntestazione_, QStringLiteral("nessuna colonna indica il campo \"%1\" (colonne: %2).")
                                                        .arg(etichettaCampoElenco(c), colonne_.join(QStringLiteral(", "))));
    return {};
}

QStringList LettoreCsv::decodifica(const QList<QByteArray>& campi) {
    if (!codificaImposta_ && codifica_ == Codifica::Utf8) {
        for (const QByteArray& c : campi)
            if (!utf8Valido(c)) {
                codifica_ = Codifica::Windows1252; // for this row and the rest of the file
                break;
            }
    }
    QStringList testi;
    testi.reserve(campi.size());
    for (const QByteArray& c : campi)
        testi.append(codifica_ == Codifica::Utf8 ? QString::fromUtf8(c) : windows1252::decodifica(c));
    return testi;
}

NumeroPubblicato LettoreCsv::numero(const QString& testo, TipoNumero tipo, SeparatoreDecimale& contesto) const {
    NumeroPubblicato n = leggiNumeroPubblicato(testo, tipo, contesto);
    if (n.separatore != SeparatoreDecimale::Sconosciuto)
        contesto = n.separatore;
    return n;
}

Risultato<std::optional<ElementoLetto>> LettoreCsv::prossimo() {
    while (coda_.empty()) {
        if (errore_)
            return *errore_;
        if (finito_)
            return std::optional<ElementoLetto>();
        auto record = sezionatore_.prossimo(QByteArrayView(&separatore_, 1));
        if (!record) {
            errore_ = record.errore();
            return *errore_;
        }
        if (!*record) {
            finito_ = true;
            return std::optional<ElementoLetto>();
        }
        elabora(**record);
    }
    ElementoLetto elemento = std::move(coda_.front());
    coda_.pop_front();
    return std::optional<ElementoLetto>(std::move(elemento));
}

void LettoreCsv::elabora(const SezionatoreCsv::Record& record) {
    QStringList campi = decodifica(record.campi);
    bool vuota = true;
    for (QString& c : campi) {
        c = c.trimmed();
        vuota = vuota && c.isEmpty();
    }
    if (vuota)
        return;
    const auto scarta = [&](const QString& motivo) { coda_.push_back(RigaScartata{record.riga, motivo}); };
    const int attesi = std::max(campiNecessari_, static_cast<int>(colonne_.size()));
    if (campi.size() < campiNecessari_)
        return scarta(QStringLiteral("riga con %1 campi invece di %2").arg(campi.size()).arg(attesi));
    if (campi.size() == colonne_.size() &&
        std::equal(campi.begin(), campi.end(), colonne_.begin(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }))
        return scarta(QStringLiteral("riga d'intestazione ripetuta"));

    const QString codice = campo(campi, CampoElenco::Codice);
    if (codice.isEmpty())
        return scarta(QStringLiteral("riga senza codice"));

    // The chapter, type and family the row names: each new one becomes a heading before the row.
    static constexpr std::array<std::pair<CampoElenco, CampoElenco>, 3> livelli = {{
        {CampoElenco::CodiceCapitolo, CampoElenco::TestoCapitolo},
        {CampoElenco::CodiceTipo, CampoElenco::TestoTipo},
        {CampoElenco::CodiceFamiglia, CampoElenco::TestoFamiglia},
    }};
    std::array<QString, 3> chiaviRiga;
    for (size_t l = 0; l < livelli.size(); ++l) {
        const auto [colonnaCodice, colonnaTesto] = livelli[l];
        const QString codiceLivello = campo(campi, colonnaCodice);
        const QString testo = campo(campi, colonnaTesto);
        // Tied by code; by text where the file has no code column for the level.
        const QString nome = mappa_[colonnaCodice] >= 0 ? codiceLivello : testo;
        if (nome.isEmpty())
            continue;
        const QString chiave = QString::number(l + 1) + QLatin1Char(':') + nome;
        const QString piegata = chiave.toCaseFolded();
        if (const auto vista = chiavi_.constFind(piegata); vista != chiavi_.cend()) {
            chiaviRiga[l] = *vista;
            continue;
        }
        chiavi_.insert(piegata, chiave);
        chiaviRiga[l] = chiave;
        IntestazioneLetta intestazione;
        intestazione.codice = codiceLivello;
        intestazione.chiave = chiave;
        intestazione.livello = static_cast<int>(l) + 1;
        intestazione.breve = testo;
        intestazione.riga = record.riga;
        coda_.push_back(std::move(intestazione));
    }

    const QString prezzo = campo(campi, CampoElenco::Prezzo);
    const QString manodopera = campo(campi, CampoElenco::Manodopera);
    const QString sicurezza = campo(campi, CampoElenco::Sicurezza);
    if (prezzo.isEmpty() && manodopera.isEmpty() && sicurezza.isEmpty()) {
        // A code that prices nothing: a chapter row between the items.
        IntestazioneLetta intestazione;
        intestazione.codice = codice;
        intestazione.breve = campo(campi, CampoElenco::Descrizione);
        intestazione.estesa = campo(campi, CampoElenco::Estesa);
        intestazione.riga = record.riga;
        coda_.push_back(std::move(intestazione));
        return;
    }
    VoceLetta voce;
    voce.codice = codice;
    voce.breve = campo(campi, CampoElenco::Descrizione);
    voce.estesa = campo(campi, CampoElenco::Estesa);
    voce.um = campo(campi, CampoElenco::Um);
    voce.prezzo = numero(prezzo, TipoNumero::Prezzo, contestoPrezzo_);
    voce.manodopera = numero(manodopera, TipoNumero::Percentuale, contestoManodopera_);
    voce.sicurezza = numero(sicurezza, TipoNumero::Percentuale, contestoSicurezza_);
    voce.livelli = std::move(chiaviRiga);
    voce.riga = record.riga;
    coda_.push_back(std::move(voce));
}

} // namespace

Risultato<std::unique_ptr<LettoreElenco>> creaLettoreCsv(std::unique_ptr<QIODevice> file, const OpzioniLettura& opzioni) {
    if (!file)
        return Errore{Errore::FileNonTrovato, QStringLiteral("Nessun file da leggere.")};
    QIODevice& dispositivo = *file;
    auto lettore = std::make_unique<LettoreCsv>(std::move(file), dispositivo);
    if (Esito e = lettore->apri(opzioni); !e)
        return e.errore();
    if (Esito e = lettore->controllaMappa(); !e)
        return e.errore();
    return std::unique_ptr<LettoreElenco>(std::move(lettore));
}

Risultato<ProfiloFile> profiloCsv(QIODevice& file) {
    const qint64 inizio = file.pos();
    LettoreCsv lettore(nullptr, file);
    const Esito aperto = lettore.apri(OpzioniLettura{});
    if (!file.isSequential())
        file.seek(inizio);
    if (!aperto)
        return aperto.errore();
    ProfiloFile profilo;
    profilo.formato = FormatoElenco::Csv;
    profilo.codifica = nomeCodifica(lettore.codifica());
    profilo.separatore = QLatin1Char(lettore.separatore());
    profilo.colonne = lettore.colonne();
    profilo.mappaProposta = proponiMappa(profilo.colonne);
    return profilo;
}

} // namespace lvx
