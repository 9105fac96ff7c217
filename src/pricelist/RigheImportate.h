#pragma once

#include "archive/Archivio.h"
#include "archive/NomiSchema.h"

#include <QString>
#include <QVariant>
#include <optional>

// The rows an import writes into a new price list, and the texts it shapes to their fields: the parts of
// the import that know the archive's field sizes and how a value is written.
namespace lvx::importazione {

inline constexpr int lunghezzaDescrizione = 250; // "Descrizione" of every table, "Desc ridotta" of "Voci"
inline constexpr int lunghezzaUm = 25;

// A text cut to its field: at a blank where one is near the end, with "…" to show the cut.
QString tagliato(const QString& testo, int massimo);

inline QVariant testoONull(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }
inline QVariant numeroONull(const std::optional<double>& n) { return n ? QVariant(*n) : QVariant(); }

struct Testi {
    QString breve, estesa;
};

// The short description for its field and the extended one that keeps everything the short one lost.
struct Descrizioni {
    QString ridotta;
    QString estesa;
};
Descrizioni descrizioniDi(const Testi& t);

// The values of a row of the table, set by field name.
class Riga {
public:
    explicit Riga(const TabellaSchema& tabella);
    Riga& con(const CampoSchema& campo, const QVariant& valore);
    Esito scriviIn(Archivio& archivio) const;

private:
    const TabellaSchema& tabella_;
    QVariantList valori_;
};

// The error of an import the user stopped.
Errore importazioneAnnullata();

} // namespace lvx::importazione
