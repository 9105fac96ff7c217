/*
 * Binds a window's boxes to the fields of one schema table and reads, writes and deletes the
 * record they show. Boxes are declared with aggiungi, key boxes before data boxes, and the first
 * declaration problem is kept; every later operation returns it through controllaDichiarazione.
 * The disposition decides how the record is found: the table's first record for RigaUnica, the key
 * composed from the key boxes for ChiaveComposta, the converted key boxes matched field for field
 * for Diretta. Texts travel as a QStringList indexed by box number, and the hooks in ganci_ run
 * after reading, before writing, after deleting and for the shadow text.
 */
#include "input/LegameRecord.h"

namespace lvx {

namespace {

// The tag and length a box takes from its field.
std::pair<QString, int> etichettaDelCampo(const DefinizioneCampo& c) {
    // Only Text fields take their length from the definition; Memo gets 0, and the other types get
    // fixed widths.
    switch (c.tipo) {
    case TipoCampo::Text: return {QStringLiteral("AOL"), c.dimensione};
    case TipoCampo::Memo: return {QStringLiteral("MOL"), 0};
    case TipoCampo::Integer: return {QStringLiteral("IOL"), 6};
    case TipoCampo::Long: return {QStringLiteral("LOL"), 11};
    case TipoCampo::Single: return {QStringLiteral("SOL"), 7};
    case TipoCampo::Double: return {QStringLiteral("DOL"), 14};
    case TipoCampo::Date: return {QStringLiteral("TOLD"), 10};
    }
    // A type not handled by the switch falls back to an AOL box of length 0.
    return {QStringLiteral("AOL"), 0};
}

Errore chiaveVuota(const QString& testo) { return {LegameRecord::erroreChiaveVuota, testo}; }

} // namespace

LegameRecord::LegameRecord(const TabellaSchema& tabella, Disposizione disposizione)
    : tabella_(tabella), definizione_(tabella.definizione()), disposizione_(disposizione) {
    if (!definizione_)
        erroreDichiarazione_ = Errore{Errore::TabellaNonTrovata,
                                      QStringLiteral("La tabella '%1' non è nello schema.").arg(tabella.nome())};
}

// The box number is the box's position in campi_ and is returned to the caller. A field the table
// lacks still gets a box (AOL, length 0, field index -1), so box numbers stay aligned; only the
// first error is kept.
int LegameRecord::aggiungi(const QString& campo, bool chiave, const QString& tag, int lunghezza) {
    const int box = static_cast<int>(campi_.size());
    const int indice = definizione_ ? definizione_->indiceCampo(campo) : -1;
    if (definizione_ && indice < 0 && !erroreDichiarazione_)
        erroreDichiarazione_ = Errore{Errore::CampoNonTrovato, QStringLiteral("La tabella '%1' non ha il campo '%2'.")
                                                                   .arg(tabella_.nome(), campo)};
    // A key box counts only while no data box precedes it: chiavi_ equals box only if every
    // earlier box was a key. With ("A" key, "B" data, "C" key), chiavi_ stays 1 and this error is
    // recorded.
    if (chiave && chiavi_ != box && !erroreDichiarazione_)
        erroreDichiarazione_ = Errore{Errore::ErroreGenerico,
                                      QStringLiteral("La casella chiave '%1' viene dopo una casella di dati.").arg(campo)};
    auto [etichetta, lunghezzaCampo] = indice >= 0 ? etichettaDelCampo(definizione_->campi[indice])
                                                   : std::pair<QString, int>{QStringLiteral("AOL"), 0};
    // A non-empty tag replaces the field's tag, and a non-negative length replaces its length; a
    // negative length keeps the field's own.
    if (!tag.isEmpty())
        etichetta = tag;
    campi_ << CampoRecord{Etichetta(etichetta), lunghezza >= 0 ? lunghezza : lunghezzaCampo, box};
    indiciCampo_ << indice;
    if (chiave && chiavi_ == box)
        ++chiavi_;
    return box;
}

Risultato<void> LegameRecord::controllaDichiarazione() const {
    if (erroreDichiarazione_)
        return *erroreDichiarazione_;
    if (disposizione_ == Disposizione::RigaUnica) {
        if (chiavi_ > 0)
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("La tabella '%1' ha un solo record: non ha caselle chiave.").arg(tabella_.nome())};
        return {};
    }
    if (chiavi_ == 0)
        return Errore{Errore::ErroreGenerico, QStringLiteral("La finestra della tabella '%1' non ha caselle chiave.")
                                                  .arg(tabella_.nome())};
    if (disposizione_ == Disposizione::Diretta) {
        // The key boxes must be the table's key, field for field.
        QStringList chiaveBox;
        for (int i = 0; i < chiavi_; ++i)
            chiaveBox << definizione_->campi[indiciCampo_[i]].nome;
        // Names are joined with '|' and compared without case, so the order must match too: boxes
        // A,B against key B,A fail.
        if (chiaveBox.join(QLatin1Char('|')).compare(definizione_->chiave.join(QLatin1Char('|')), Qt::CaseInsensitive) != 0)
            return Errore{Errore::CampoNonTrovato,
                          QStringLiteral("Le caselle chiave non sono la chiave della tabella '%1'.").arg(tabella_.nome())};
    } else if (definizione_->chiave.size() != 1) {
        return Errore{Errore::CampoNonTrovato,
                      QStringLiteral("La tabella '%1' non ha una chiave composta in un solo campo.").arg(tabella_.nome())};
    }
    return {};
}

// The key boxes are the first chiavi_ boxes; the index of the last one is passed.
ChiaveComposta LegameRecord::chiave(const QStringList& testi) const { return ChiaveRecord(campi_, testi, chiavi_ - 1); }

Risultato<std::optional<Record>> LegameRecord::cerca(Archivio& archivio, const QStringList& testi) const {
    if (disposizione_ == Disposizione::RigaUnica)
        return archivio.primoRecord(tabella_.nome());
    if (disposizione_ == Disposizione::ChiaveComposta)
        return archivio.cerca(tabella_, {chiave(testi).chiave});
    QVariantList valori;
    for (int i = 0; i < chiavi_; ++i) {
        // Each key text is converted by its box tag, in box order; for Diretta,
        // controllaDichiarazione has checked that this order is the table's key order.
        auto v = valoreDaCampo(campi_[i].etichetta, testi.value(i));
        if (!v)
            return v.errore();
        valori << *v;
    }
    return archivio.cerca(tabella_, valori);
}

Risultato<LegameRecord::Esito> LegameRecord::LeggiRecord(Archivio& archivio, QStringList& testi) {
    if (auto r = controllaDichiarazione(); !r)
        return r.errore();
    // Padding lets the loops below index every box even when the caller passed fewer texts.
    while (testi.size() < campi_.size())
        testi << QString();
    if (disposizione_ != Disposizione::RigaUnica) {
        const ChiaveComposta k = chiave(testi);
        if (k.errore)
            return k.errore;
        if (k.vuota)
            return Esito::ChiaveVuota;
    }
    memorizza_ = true;
    const auto riga = cerca(archivio, testi);
    if (!riga)
        return riga.errore();
    if (*riga) {
        for (int i = 0; i < campi_.size(); ++i)
            testi[i] = testoPerCampo(campi_[i].etichetta, (*riga)->valore(indiciCampo_[i]), eCampoChiave(i));
    } else {
        // With no record, the key boxes keep what was typed and the data boxes are emptied for a
        // new record.
        for (int i = chiavi_; i < campi_.size(); ++i)
            testi[i].clear();
    }
    // elimina_ follows whether the shown record exists: true after a successful read or a write,
    // false after a miss or a delete.
    elimina_ = riga->has_value();
    if (ganci_.dopoLettura)
        if (auto r = ganci_.dopoLettura(archivio, *riga, testi); !r)
            return r.errore();
    return *riga ? Esito::Trovato : Esito::NonTrovato;
}

Risultato<ChiaveComposta> LegameRecord::chiaveDaUsare(const QStringList& testi) const {
    if (auto r = controllaDichiarazione(); !r)
        return r.errore();
    if (disposizione_ == Disposizione::RigaUnica)
        return ChiaveComposta{QString(), false, {}};
    ChiaveComposta k = chiave(testi);
    if (k.errore)
        return k.errore;
    if (k.vuota)
        return chiaveVuota(QStringLiteral("Il codice del record è vuoto."));
    return k;
}

Risultato<void> LegameRecord::ScriviRecord(Archivio& archivio, const QStringList& testi) {
    const auto k = chiaveDaUsare(testi);
    if (!k)
        return k.errore();
    Archivio::Transazione transazione(archivio);
    if (!transazione.avvio())
        return transazione.avvio();
    const auto esistente = cerca(archivio, testi);
    if (!esistente)
        return esistente.errore();
    // An existing record keeps the values of fields no box shows; a new one starts from null
    // values, one per table field.
    QVariantList valori = *esistente ? (*esistente)->valori : QVariantList(definizione_->campi.size());
    if (disposizione_ == Disposizione::ChiaveComposta)
        valori[definizione_->indiceCampo(definizione_->chiave.first())] = k->chiave;
    for (int i = 0; i < campi_.size(); ++i) {
        const int campo = indiciCampo_[i];
        QString testo = testi.value(i);
        // Key text of text fields is stored uppercase, so "ab12" is written as "AB12" and found
        // again the same way.
        if (eCampoChiave(i) && definizione_->campi[campo].eTesto())
            testo = testo.toUpper();
        // A text box shorter than its field (a memo kept to 400 characters) holds no more than its length,
        // whatever put the text there.
        const TipoDato tipo = campi_[i].etichetta.tipo();
        if (!eCampoChiave(i) && (tipo == TipoDato::Testo || tipo == TipoDato::Multiriga) &&
            campi_[i].lunghezzaMassima > 0 && testo.size() > campi_[i].lunghezzaMassima)
            return Errore{Errore::CampoTroppoPiccolo, QStringLiteral("Il testo di '%1' ha %2 caratteri: ne sono ammessi al massimo %3.")
                                                          .arg(definizione_->campi[campo].nome)
                                                          .arg(testo.size())
                                                          .arg(campi_[i].lunghezzaMassima)};
        auto v = valoreDaCampo(campi_[i].etichetta, testo);
        if (!v)
            return v.errore();
        valori[campo] = *v;
    }
    // The hook sees the converted values before they are written; an error from it returns before
    // aggiungiOModifica and commit.
    if (ganci_.primaDellaScrittura)
        if (auto r = ganci_.primaDellaScrittura(archivio, testi, valori); !r)
            return r;
    if (auto r = archivio.aggiungiOModifica(tabella_, *esistente, valori); !r)
        return r;
    if (auto r = transazione.commit(); !r)
        return r;
    elimina_ = true;
    return {};
}

Risultato<void> LegameRecord::CancellaRecord(Archivio& archivio, QStringList& testi) {
    if (const auto k = chiaveDaUsare(testi); !k)
        return k.errore();
    Archivio::Transazione transazione(archivio);
    if (!transazione.avvio())
        return transazione.avvio();
    const auto riga = cerca(archivio, testi);
    if (!riga)
        return riga.errore();
    // A missing record is reported with the empty-key error code, with its own message.
    if (!*riga)
        return chiaveVuota(QStringLiteral("Il record non esiste."));
    if (auto r = archivio.elimina(tabella_, (*riga)->id); !r)
        return r;
    // The hook runs after the row is deleted but before the commit, inside the same transaction.
    if (ganci_.dopoEliminazione)
        if (auto r = ganci_.dopoEliminazione(archivio, **riga); !r)
            return r;
    if (auto r = transazione.commit(); !r)
        return r;
    // The texts are cleared only after a successful commit, so a failed delete leaves the window
    // showing the record.
    for (QString& t : testi)
        t.clear();
    elimina_ = false;
    return {};
}

QString LegameRecord::ombra(Archivio& archivio, int box, const QStringList& testi) const {
    // Without an ombra hook every box has an empty shadow text.
    return ganci_.ombra ? ganci_.ombra(archivio, box, testi) : QString();
}

} // namespace lvx
