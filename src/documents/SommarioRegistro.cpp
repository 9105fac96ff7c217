// The register summary.
#include "documents/SommarioRegistro.h"

#include "accounting/LibriMisure.h"
#include "documents/ArredoDocumento.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"
#include "quantities/StampeLavoro.h"

#include <optional>

namespace lvx {

using stampa::SpoolStampa;

namespace {

// Article number, description, register entry number, quantity, amount, labour.
constexpr int colonneSommario = 6;
const QString modelloQuantitaTotale = QStringLiteral("#######0.000");

// Running figures: the quantities on their three decimals, the amounts on the printed-amount pattern.
class SommeSommario {
public:
    explicit SommeSommario(const QString& modelloImporti)
        : modello_(modelloImporti), quantita_(modelloQuantitaDocumento), importo_(modelloImporti),
          manodopera_(modelloImporti) {}

    void aggiungi(const ValoreMisura& v) {
        quantita_ += v.quantita;
        importo_ += v.importo;
        manodopera_ += v.manodopera;
    }
    void aggiungi(const SommeSommario& altre) {
        quantita_ += altre.quantita_;
        importo_ += altre.importo_;
        manodopera_ += altre.manodopera_;
    }
    double importo() const { return importo_.valore(); }
    FigureSommario figure() const { return {quantita_.valore(), importo_.valore(), manodopera_.valore()}; }
    void azzera() { *this = SommeSommario(modello_); }

private:
    QString modello_;
    SommaEsatta quantita_;
    SommaEsatta importo_;
    SommaEsatta manodopera_;
};

// The summary's body pages: the heading, the items, the measurements with their detail lines, the
// subtotals and the totals, and the signatures at the end.
class CorpoSommario : public LettoreSommario, public CorpoDocumento {
public:
    CorpoSommario(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                  const LayoutTabella& layout)
        : CorpoDocumento(spool, contesto, g, layout) {
        corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) { chiudiTabella(riga); }});
    }

    Esito voce(const MisuraContabile& prima) override;
    Esito misura(const MisuraContabile& m) override;
    void totaleLibretto(int libretto, const QVariant& dataUltima, const FigureSommario& finoAlLibretto) override;
    void totaleVoce(const FigureSommario& voce) override;
    // The table closed, the footnote of the general discount, the signatures; nothing when no item was
    // printed.
    void fine();

private:
    void testa(double& riga) {
        intestazione(riga, {corpo_.pagina(), QStringLiteral("SOMMARIO DEL REGISTRO DI CONTABILITA'  (A MISURA)"),
                            c_.titolo()});
    }
    // A new page when the row is past the bottom rows; true when it broke.
    bool spazio() { return corpo_.seOltre(g_.l - 4); }
};

Esito CorpoSommario::voce(const MisuraContabile& prima) {
    if (spool_.errore())
        return spool_.errore();
    double& riga = corpo_.riga();
    // A new item opens with a rule, unless it opens a page.
    if (!spazio()) {
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneSommario), 1);
    }
    riga += 1;
    if (!prima.testi.id.isNull())
        spool_.StampaDestra(riga, b(1) - 0.25, 0, numeroInTesto(prima.testi.id.toDouble()));
    ParagrafiVoce(corpo_, b(1) + 0.25, b(2) - b(1) - 0.5, g_.l - 2, prima.voce, prima.testi);
    spool_.StampaDestra(riga, b(2) - 0.25, 0,
                        QStringLiteral("euro %1 / %2").arg(formatta(prima.prezzo, c_.formati.App_PU_Sta), prima.testi.um));
    return {};
}

Esito CorpoSommario::misura(const MisuraContabile& m) {
    if (spool_.errore())
        return spool_.errore();
    double& riga = corpo_.riga();
    if (c_.opzione) {
        riga += 1;
        RigheSviluppi(corpo_, righeDaSviluppi(m.sviluppi), b(1) + 0.25, b(2) - b(1) - 0.5, g_.l - 2, g_.l - 4, -1);
    }
    // After a page break the line keeps a row between it and the heading.
    if (spazio())
        riga += 1;
    riga += 1;
    if (!m.numeroCont.isNull())
        spool_.StampaDestra(riga, b(3) - 0.25, 0, numeroInTesto(m.numeroCont.toDouble()));
    const QString& modello = c_.formati.App_Imp_Sta;
    spool_.StampaDestra(riga, b(4) - 0.25, 0, formatta(m.valore.quantita, modelloQuantitaDocumento));
    spool_.StampaDestra(riga, b(5) - 0.25, 0, formatta(m.valore.importo, modello));
    spool_.StampaDestra(riga, b(6) - 0.25, 0, formatta(m.valore.manodopera, modello));
    return {};
}

void CorpoSommario::totaleLibretto(int libretto, const QVariant& dataUltima, const FigureSommario& finoAlLibretto) {
    double& riga = corpo_.riga();
    spazio();
    riga += 1;
    spool_.LineaOrizzontale(riga + 0.5, b(3), b(6), 1);
    riga += 1;
    const QString& modello = c_.formati.App_Imp_Sta;
    spool_.StampaDestra(riga, b(2) - 0.25, 0,
                        QStringLiteral("%1  Totale al S.A.L. %2").arg(dataInTesto(dataDaArchivio(dataUltima))).arg(libretto));
    spool_.StampaDestra(riga, b(4) - 0.25, 0, formatta(finoAlLibretto.quantita, modelloQuantitaTotale));
    spool_.StampaDestra(riga, b(5) - 0.25, 0, formatta(finoAlLibretto.importo, modello));
    spool_.StampaDestra(riga, b(6) - 0.25, 0, formatta(finoAlLibretto.manodopera, modello));
}

void CorpoSommario::totaleVoce(const FigureSommario& voce) {
    double& riga = corpo_.riga();
    spazio();
    riga += 1;
    const QString& modello = c_.formati.App_Imp_Sta;
    spool_.StampaDestra(riga, b(2) - 0.25, 0, QStringLiteral("Totale art. arrotondato"));
    spool_.StampaDestra(riga, b(5) - 0.25, 0, formatta(voce.importo, modello));
    spool_.StampaDestra(riga, b(6) - 0.25, 0, formatta(voce.manodopera, modello));
}

void CorpoSommario::fine() {
    if (!corpo_.paginaInCorso())
        return;
    // The table's closing, the footnote and the signatures stay together on a page.
    spazio();
    corpo_.setPagina({});
    double& riga = corpo_.riga();
    stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
    firmeFinali(riga);
}

} // namespace

Esito PercorriSommario(Archivio& lavoro, const ContestoDocumento& c, LettoreSommario& lettore) {
    const QString& modello = c.formati.App_Imp_Sta;
    SommeSommario libretto(modello); // the item's measurements in the current book
    SommeSommario voce(modello);     // the item's books closed so far
    std::optional<QString> voceCorrente;
    int librettoCorrente = 0;
    QVariant dataCorrente;
    const auto chiudiLibretto = [&] {
        voce.aggiungi(libretto);
        lettore.totaleLibretto(librettoCorrente, dataCorrente, voce.figure());
        libretto.azzera();
    };
    // The item's last book closes when it has an amount, its total follows when the item has one; both
    // figures start again for the next item whatever was printed.
    const auto chiudiVoce = [&] {
        if (libretto.importo() != 0)
            chiudiLibretto();
        if (voce.importo() != 0)
            lettore.totaleVoce(voce.figure());
        libretto.azzera();
        voce.azzera();
    };

    LetturaMisure lettura;
    lettura.ultimo = c.numero;
    lettura.ordine = OrdineMisure::Articolo;
    lettura.base = basePrezzoDocumento(c.contratto);
    auto fatto = PercorriMisureContabili(lavoro, lettura, c.formati, [&](const MisuraContabile& m) -> Esito {
        const QString chiave = chiaveVoce(m.sezione.trimmed(), m.voce.trimmed());
        if (voceCorrente != chiave) {
            if (voceCorrente)
                chiudiVoce();
            voceCorrente = chiave;
            if (auto fatto = lettore.voce(m); !fatto)
                return fatto;
        } else if (m.libretto != librettoCorrente) {
            chiudiLibretto();
        }
        librettoCorrente = m.libretto;
        dataCorrente = m.dataMisura;
        libretto.aggiungi(m.valore);
        return lettore.misura(m);
    });
    if (!fatto)
        return fatto;
    if (voceCorrente)
        chiudiVoce();
    return {};
}

Esito StampaSommarioRegistro(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini) {
    const auto layout =
        layoutDocumento(ini, c.sezioneLayout(sezioneSommario, sezioneSommario109), colonneSommario);
    if (!layout)
        return layout.errore();
    if (!spool.ApriStampa())
        return spool.errore();
    const GeometriaDocumento g = impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    CopertinaDocumento(spool, c, g,
                       {QStringLiteral("SOMMARIO DEL REGISTRO DI CONTABILITA' N. %1").arg(c.numero),
                        QStringLiteral("per lavori a tutto il %1").arg(c.dataStampa()), true, c.ribassoGenerale(), {}});
    CorpoSommario corpo(spool, c, g, *layout);
    if (auto fatto = PercorriSommario(lavoro, c, corpo); !fatto)
        return fatto;
    corpo.fine();
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx
