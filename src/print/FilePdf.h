#pragma once

#include "archive/FileNuovo.h"
#include "print/CompressioneFlate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QFile;

namespace lvx::pdf {

// The file under a PDF being written: numbered objects with their byte offsets, the cross-reference
// table and the trailer. With object streams on, the objects that are not streams (page, font and
// resource dictionaries) are gathered into compressed object streams and the cross-reference is itself
// a compressed stream: a long document loses most of the bytes of its page dictionaries and table. The file is written beside its target under a temporary name and takes the
// target's name only when complete, so a failure leaves neither a half file nor a damaged older one.
// The bytes are gathered in memory and go to the file in large blocks. After the first write error
// every further write is skipped and the error is kept for chiudi().
class FilePdf {
public:
    FilePdf();
    ~FilePdf();
    FilePdf(const FilePdf&) = delete;
    FilePdf& operator=(const FilePdf&) = delete;

    enum class Struttura { Tabella, FlussiOggetti };
    bool apri(const QString& percorso, Struttura struttura = Struttura::Tabella);
    bool aperto() const;
    // Writes the bytes followed by CR LF; scriviDati writes them as they are.
    void scrivi(QByteArrayView riga);
    void scriviDati(QByteArrayView byte);
    // Bytes written so far, from the start of the file.
    qint64 posizione() const { return posizione_; }

    // The next free object number, reserved for an object written later.
    int riserva();
    // Records the current offset as the object's and writes its opening line; fineOggetto its closing.
    void iniziaOggetto(int numero);
    void fineOggetto();
    // A whole object that is not a stream: into the current object stream when they are on, else
    // written at once.
    void oggetto(int numero, QByteArrayView corpo);

    // Writes the last object stream, the cross-reference table and the trailer (with the document's identifier, hexadecimal,
    // when given), then gives the file its name.
    bool chiudi(int info, int radice, const QByteArray& identificatore = {});
    // Drops the unfinished file; the target is left as it was.
    void scarta();

    // The reason of the last failure, in Italian for the error box.
    const QString& errore() const { return errore_; }

private:
    void scriviBlocco(QByteArrayView byte, QByteArrayView seguito);
    void svuota();
    void avviaScrittura();
    void fallisci(const QString& azione);
    void scriviFlussoOggetti();
    void scriviTabella(const QByteArray& chiusura);
    void scriviFlussoRiferimenti(const QByteArray& chiusura);

    // Where an object is: at a byte offset, or at a position inside an object stream.
    struct Posizione {
        qint64 scarto = -1; // -1 while not yet written, and for an object inside a stream
        int flusso = 0;     // the object stream's number, 0 when none
        int indice = 0;
    };

    std::optional<FileNuovo> nuovo_; // the private temporary the PDF is written into
    std::unique_ptr<QFile> file_;
    QByteArray blocco_;   // the room of one block; its first usati_ bytes are not yet in the file
    qsizetype usati_ = 0;
    qint64 inviati_ = 0; // bytes given to the file
    qint64 avviati_ = 0; // bytes the system was asked to start writing to the disk
    QString percorso_;
    qint64 posizione_ = 0;
    QList<Posizione> posizioni_; // by object number - 1
    // The object stream being gathered: its objects' numbers and offsets, and their bodies.
    std::unique_ptr<CompressoreFlate> compressore_; // only with object streams
    QByteArray indiceFlusso_;
    QByteArray corpiFlusso_;
    QList<int> oggettiFlusso_;
    QString errore_;
};

} // namespace lvx::pdf
