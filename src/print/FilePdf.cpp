#include "print/FilePdf.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace lvx::pdf {

namespace {

// The bytes gathered before they go to the file.
constexpr qsizetype dimensioneBlocco = 256 * 1024;

QString causa(QFileDevice::FileError errore) {
    switch (errore) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("permesso negato");
    case QFileDevice::OpenError:
        return QStringLiteral("la cartella non esiste o non è scrivibile");
    case QFileDevice::ResourceError:
        return QStringLiteral("spazio su disco esaurito");
    case QFileDevice::RenameError:
        return QStringLiteral(
            "il file esistente non può essere sostituito (forse è aperto in un altro programma)");
    case QFileDevice::WriteError:
        return QStringLiteral("errore di scrittura (disco pieno o file protetto)");
    default:
        return QStringLiteral("errore del file");
    }
}

} // namespace

FilePdf::FilePdf() = default;

FilePdf::~FilePdf() {
    scarta();
}

bool FilePdf::apri(const QString& percorso) {
    scarta();
    errore_.clear();
    percorso_ = percorso;
    posizione_ = 0;
    scarti_.clear();
    usati_ = 0;
    inviati_ = 0;
    avviati_ = 0;
    blocco_.resize(dimensioneBlocco);
    // Written as every new file of the program is: into a private temporary beside the target, given
    // the target's name only when complete.
    auto nuovo = FileNuovo::crea(percorso, FileNuovo::Destinazione::Sostituisci);
    if (!nuovo) {
        errore_ = QStringLiteral("Impossibile creare il file PDF «%1»: %2")
                      .arg(QDir::toNativeSeparators(percorso), nuovo.errore().descrizione);
        return false;
    }
    nuovo_.emplace(std::move(*nuovo));
    file_ = std::make_unique<QFile>(nuovo_->provvisorio());
    // Unbuffered: the blocks are gathered here, so each goes to the file in one write.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        errore_ = QStringLiteral("Impossibile creare il file PDF «%1»: %2.")
                      .arg(QDir::toNativeSeparators(percorso), causa(file_->error()));
        scarta();
        return false;
    }
    return true;
}

bool FilePdf::aperto() const {
    return file_ != nullptr;
}

void FilePdf::fallisci(const QString& azione) {
    if (errore_.isEmpty())
        errore_ = QStringLiteral("Impossibile %1 il file PDF «%2»: %3.")
                      .arg(azione, QDir::toNativeSeparators(percorso_), causa(file_->error()));
}

void FilePdf::scriviDati(QByteArrayView byte) {
    scriviBlocco(byte, {});
}

void FilePdf::scrivi(QByteArrayView riga) {
    scriviBlocco(riga, "\r\n");
}

void FilePdf::scriviBlocco(QByteArrayView byte, QByteArrayView seguito) {
    if (!file_ || !errore_.isEmpty())
        return;
    const qsizetype n = byte.size() + seguito.size();
    posizione_ += n;
    if (usati_ + n > dimensioneBlocco) {
        svuota();
        // What would not fit in a block on its own (a big picture) goes to the file as it is.
        if (n >= dimensioneBlocco) {
            if (errore_.isEmpty() && (file_->write(byte.data(), byte.size()) != byte.size() ||
                                      file_->write(seguito.data(), seguito.size()) != seguito.size()))
                fallisci(QStringLiteral("scrivere"));
            inviati_ += n;
            avviaScrittura();
            return;
        }
    }
    char* const fine = blocco_.data() + usati_;
    if (!byte.isEmpty())
        std::memcpy(fine, byte.data(), byte.size());
    if (!seguito.isEmpty())
        std::memcpy(fine + byte.size(), seguito.data(), seguito.size());
    usati_ += n;
}

void FilePdf::svuota() {
    if (errore_.isEmpty() && usati_ > 0 && file_->write(blocco_.constData(), usati_) != usati_)
        fallisci(QStringLiteral("scrivere"));
    inviati_ += usati_;
    usati_ = 0;
    avviaScrittura();
}

void FilePdf::avviaScrittura() {
#if defined(__linux__)
    // The file is made durable when it is saved (the commit waits for the disk). Asking the system
    // to start writing what is already in it, a few megabytes at a time, lets the disk work while the
    // rest of the document is made, so that the commit waits only for the last part.
    constexpr qint64 passoScrittura = 4 * 1024 * 1024;
    if (errore_.isEmpty() && inviati_ - avviati_ >= passoScrittura) {
        ::sync_file_range(file_->handle(), avviati_, inviati_ - avviati_, SYNC_FILE_RANGE_WRITE);
        avviati_ = inviati_;
    }
#endif
}

int FilePdf::riserva() {
    scarti_.append(-1);
    return int(scarti_.size());
}

void FilePdf::iniziaOggetto(int numero) {
    scarti_[numero - 1] = posizione_;
    scrivi(QByteArray::number(numero) + " 0 obj");
}

void FilePdf::fineOggetto() {
    scrivi("endobj");
}

void FilePdf::oggettoValore(int numero, QByteArrayView valore) {
    iniziaOggetto(numero);
    scrivi(valore);
    fineOggetto();
}

bool FilePdf::chiudi(int info, int radice, const QByteArray& identificatore) {
    if (!file_)
        return false;
    const qint64 inizioXref = posizione_;
    const QByteArray dimensione = QByteArray::number(scarti_.size() + 1);
    scrivi("xref");
    scrivi("0 " + dimensione);
    scrivi("0000000000 65535 f");
    for (const qint64 scarto : scarti_) {
        // Every reserved object is written before the file is closed; one that was not would point
        // at the start of the file, and is listed as free instead.
        if (scarto < 0)
            scrivi("0000000000 65535 f");
        else
            scrivi(QByteArray::number(scarto).rightJustified(10, '0') + " 00000 n");
    }
    scrivi("trailer");
    const QByteArray id =
        identificatore.isEmpty() ? QByteArray() : "\r/ID [<" + identificatore + "> <" + identificatore + ">]";
    scrivi("<<\r/Size " + dimensione + "\r/Info " + QByteArray::number(info) + " 0 R\r/Root " +
           QByteArray::number(radice) + " 0 R" + id + "\r>>");
    scrivi("startxref\r" + QByteArray::number(inizioXref));
    scrivi("%%EOF\r");
    svuota();
    // The last buffered bytes are written here: a failure at this point must stop the commit, which
    // would otherwise give the incomplete file the target's name.
    if (errore_.isEmpty() && (!file_->flush() || file_->error() != QFileDevice::NoError))
        fallisci(QStringLiteral("scrivere"));
    file_->close();
    if (errore_.isEmpty())
        if (const auto completato = nuovo_->completa(); !completato)
            errore_ = QStringLiteral("Impossibile salvare il file PDF «%1»: %2")
                          .arg(QDir::toNativeSeparators(percorso_), completato.errore().descrizione);
    const bool riuscito = errore_.isEmpty();
    scarta();
    return riuscito;
}

void FilePdf::scarta() {
    file_.reset();
    nuovo_.reset(); // an unfinished temporary goes with it
    usati_ = 0;
}

} // namespace lvx::pdf
