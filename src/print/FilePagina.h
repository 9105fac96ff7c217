#pragma once

#include "base/Risultato.h"
#include "print/RecordPagina.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <functional>

namespace lvx::stampa {

// The largest page file the spool writes and the readers accept. A dense page is some tens of
// kilobytes; a file anywhere near this size is not a page the spool made (a damaged or foreign file),
// and reading it would only take memory.
inline constexpr qint64 dimensioneMassimaPagina = 16 * 1024 * 1024;

// One page file being written, record by record. The records are gathered in memory and written in
// large blocks (a whole page at once, in practice), the file being created when the page opens, so
// that a folder that cannot take the page is known at once. It counts the records that draw
// something, so that an empty page is recognised by its content and not by the size of its file.
class ScrittorePagina {
public:
    // Creates (or empties) the file; false with errore() set when it cannot.
    bool apri(const QString& percorso);
    bool aperto() const { return file_.isOpen(); }
    // False once a write has failed; the file stays open until chiudi().
    bool scrivi(const RecordPagina& record);
    // A text record 21, 22 or 23 whose text is in Windows-1252 (see aggiungiRecordTesto).
    bool scriviTesto(int codice, float riga, float colonna, float terzo, QByteArrayView testo);
    bool scriviTesto(int codice, float riga, float colonna, float terzo, QStringView testo);
    // Writes out what is pending and closes the file; false when anything failed.
    bool chiudi();

    int recordDisegno() const { return disegni_; }
    const QString& errore() const { return errore_; }

private:
    bool dopoRecord(bool disegno);
    bool svuota();
    bool fallisci(const QString& azione);

    QFile file_;
    RigheRecord blocco_; // records not yet written
    qint64 scritti_ = 0; // bytes of the file already written
    int disegni_ = 0;
    bool fallito_ = false;
    QString errore_;
};

// Reads a page file in one block and hands its records to azione in order, the lines the readers
// ignore left out. When the file cannot be read or is larger than any page file
// (dimensioneMassimaPagina) the error (erroreFileStampa) names the file and says why, and azione has
// not been called.
Esito scorriPagina(const QString& percorso, const std::function<void(const RecordPagina&)>& azione);

// The records of a page file in order, the lines the readers ignore left out; the error of scorriPagina
// when the file cannot be read.
Risultato<QList<RecordPagina>> leggiPagina(const QString& percorso);

} // namespace lvx::stampa
