#pragma once

#include "archive/Archivio.h"
#include "input/CampiInput.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lvx {

// Binds the input boxes of a record window to one table of the schema registry. A window declares its
// boxes by field name, in tab order, key boxes first; each box takes its type tag and length from the
// field (Text(n) "AOL" n, Memo "MOL", Integer "IOL" 6, Long "LOL" 11, Single "SOL" 7, Double "DOL" 14,
// Date "TOLD" 10) unless the window gives its own. The window then gets from here key composition, read,
// save and delete, with the enabled state of "&Memorizza" and "&Elimina", and hooks for what is its own.
//
// Two layouts exist. ChiaveComposta: the key boxes compose the text kept in the table's first key field
// (the measurement books: book and measurement number), and every box is also stored in its own field.
// Diretta: the key boxes are the table's key fields. RigaUnica: a table that holds one record for the
// whole job (the contract) and has no key boxes: reading gives its first row, saving edits that row or
// adds it when the table is empty.
//
// Every save and delete runs in one transaction together with its hooks: it all lands or nothing does.
class LegameRecord {
public:
    enum class Disposizione { ChiaveComposta, Diretta, RigaUnica };

    // What a window adds to the generic read, save and delete. Each hook is optional.
    struct Ganci {
        // After a read: riga is the record found (nothing when the key has none); the hook may complete
        // the texts (a derived box). An error is shown and the texts stay as read.
        std::function<Risultato<void>(Archivio&, const std::optional<Record>& riga, QStringList& testi)> dopoLettura;
        // Before a write, inside its transaction: cross-field checks ("this section exists") and values
        // the window derives. valori is the whole row in field order. An error refuses the save.
        std::function<Risultato<void>(Archivio&, const QStringList& testi, QVariantList& valori)> primaDellaScrittura;
        // After a delete, inside the same transaction: the rows that depend on the one deleted.
        std::function<Risultato<void>(Archivio&, const Record& eliminato)> dopoEliminazione;
        // The companion label of box i for the texts the boxes hold ("" for none).
        std::function<QString(Archivio&, int box, const QStringList& testi)> ombra;
    };

    LegameRecord(const TabellaSchema& tabella, Disposizione disposizione);

    // Declares the next box, bound to the named field; tag and lunghezza override the field's own
    // (lunghezza < 0: the field's). A name the table lacks, or a key box after a data box, makes every
    // later operation fail with an error naming it. Returns the box's index.
    int aggiungi(const QString& campo, bool chiave = false, const QString& tag = {}, int lunghezza = -1);
    Ganci& ganci() { return ganci_; }

    const QString& tabella() const { return tabella_.nome(); }
    const QList<CampoRecord>& campi() const { return campi_; }
    int numeroCampi() const { return static_cast<int>(campi_.size()); }
    bool eCampoChiave(int box) const { return box >= 0 && box < chiavi_; }
    // The field of the table box i is bound to.
    int campoDi(int box) const { return indiciCampo_.value(box, -1); }

    bool memorizzaAbilitato() const { return memorizza_; }
    bool eliminaAbilitato() const { return elimina_; }

    ChiaveComposta chiave(const QStringList& testi) const;

    enum class Esito { ChiaveVuota, Trovato, NonTrovato };
    // `LeggiRecord`: the record of the key in testi. Found: every box takes its field; not found: the
    // boxes after the key are emptied. Then the read hook.
    Risultato<Esito> LeggiRecord(Archivio& archivio, QStringList& testi);
    // `ScriviRecord`: adds or updates the record of the key. Refused, with nothing written, when the key
    // is empty (error number erroreChiaveVuota), a box does not hold what its field takes, the write hook
    // refuses or the archive does.
    Risultato<void> ScriviRecord(Archivio& archivio, const QStringList& testi);
    // `CancellaRecord`: deletes the record of the key (and, through the hook, what depends on it) and
    // empties every box. Refused when the key is empty or has no record (erroreChiaveVuota: the window
    // beeps) or the archive refuses.
    Risultato<void> CancellaRecord(Archivio& archivio, QStringList& testi);
    // The companion label of box i, from the hook.
    QString ombra(Archivio& archivio, int box, const QStringList& testi) const;

    // Empty key, or no record to delete: the window only beeps.
    static constexpr int erroreChiaveVuota = -1;

private:
    Risultato<void> controllaDichiarazione() const;
    // The key a save or a delete acts on: refused when the declaration is wrong, the key does not fit its
    // boxes or is empty (erroreChiaveVuota).
    Risultato<ChiaveComposta> chiaveDaUsare(const QStringList& testi) const;
    Risultato<std::optional<Record>> cerca(Archivio& archivio, const QStringList& testi) const;

    const TabellaSchema& tabella_;
    const DefinizioneTabella* definizione_;
    Disposizione disposizione_;
    QList<CampoRecord> campi_;
    QList<int> indiciCampo_;
    int chiavi_ = 0;
    std::optional<Errore> erroreDichiarazione_;
    Ganci ganci_;
    bool memorizza_ = false;
    bool elimina_ = false;
};

} // namespace lvx
