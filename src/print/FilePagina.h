#pragma once

#include "print/RecordPagina.h"

#include <QFile>
#include <QList>
#include <QString>
#include <optional>

namespace lvx::stampa {

// One page file being written, record by record. It counts the records that draw something, so that
// an empty page is recognised by its content and not by the size of its file.
class ScrittorePagina {
public:
    // Creates (or empties) the file; false with errore() set when it cannot.
    bool apri(const QString& percorso);
    bool aperto() const { return file_.isOpen(); }
    // False once a write has failed; the file stays open until chiudi().
    bool scrivi(const RecordPagina& record);
    // Writes out what is pending and closes the file; false when anything failed.
    bool chiudi();

    int recordDisegno() const { return disegni_; }
    const QString& errore() const { return errore_; }

private:
    bool fallisci(const QString& azione);

    QFile file_;
    int disegni_ = 0;
    bool fallito_ = false;
    QString errore_;
};

// The records of a page file in order, the lines the readers ignore left out; nullopt with the reason
// in errore when the file cannot be read.
std::optional<QList<RecordPagina>> leggiPagina(const QString& percorso, QString* errore = nullptr);

} // namespace lvx::stampa
