#pragma once

#include "archive/Archivio.h"
#include "input/CampiInput.h"

#include <QString>
#include <QStringList>

namespace lvx {

class Archivio;

// Binds the input boxes of a record window to one table: the window declares its boxes (tag, length,
// tab position) and how they map onto fields, and gets key composition, read, save and delete from here,
// with the enabled state of "&Memorizza" and "&Elimina".
//
// Two layouts exist. ChiaveComposta: field 0 holds the composed key and box i is field i + 1 (the
// measurement books). Diretta: box i is field i and the key boxes are the table's key fields.
class LegameRecord {
public:
    enum class Disposizione { ChiaveComposta, Diretta };

    LegameRecord(QString tabella, QList<CampoRecord> campi, int ultimaPosizioneChiave, Disposizione disposizione);

    const QString& tabella() const { return tabella_; }
    const QList<CampoRecord>& campi() const { return campi_; }
    bool eCampoChiave(int box) const { return campi_[box].posizioneTab <= ultimaPosizioneChiave_; }
    int campoDi(int box) const { return disposizione_ == Disposizione::ChiaveComposta ? box + 1 : box; }

    bool memorizzaAbilitato() const { return memorizza_; }
    bool eliminaAbilitato() const { return elimina_; }

    ChiaveComposta chiave(const QStringList& testi) const;

    enum class Esito { ChiaveVuota, Trovato, NonTrovato, Errore };
    // `LeggiRecord`: the record of the key in testi. Found: every box takes its field; not found: the
    // boxes after the key are emptied. The error (Errore) is in errore.
    Esito LeggiRecord(Archivio& archivio, QStringList& testi, Errore* errore);
    // `ScriviRecord`: adds or updates the record of the key. False with the reason when the key is empty,
    // a box does not hold what its field takes, or the archive refuses the row; nothing is written then.
    bool ScriviRecord(Archivio& archivio, const QStringList& testi, Errore* errore);
    // `CancellaRecord`: deletes the record of the key and empties every box. False when the key is empty
    // or has no record (the window beeps) or the archive refuses.
    bool CancellaRecord(Archivio& archivio, QStringList& testi, Errore* errore);

    // Empty key: the error the window shows (only a beep in the classic windows).
    static constexpr int erroreChiaveVuota = -1;

private:
    std::optional<Record> cerca(Archivio& archivio, const QStringList& testi, Errore* errore) const;
    std::optional<QVariantList> chiaveDiretta(const DefinizioneTabella& t, const QStringList& testi, Errore* errore) const;

    QString tabella_;
    QList<CampoRecord> campi_;
    int ultimaPosizioneChiave_;
    Disposizione disposizione_;
    bool memorizza_ = false;
    bool elimina_ = false;
};

} // namespace lvx
