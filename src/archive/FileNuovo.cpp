/*
 * Implements the write-to-temporary-then-rename scheme. crea opens a new randomly named temporary
 * with O_EXCL and keeps an exclusive flock on that descriptor. The caller fills provvisorio(),
 * then completa flushes the file, renames it onto the destination and flushes the folder.
 * completato_ is shared by completa and the destructor: once it is set, on success or on failure,
 * the destructor no longer deletes. The lock lets pulisciCartella in any instance tell abandoned
 * temporaries from live ones.
 */
#include "archive/FileNuovo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lvx {

namespace {

constexpr int lunghezzaCasuale = 12;
const QString journal = QStringLiteral("-journal");

QString parteCasuale() {
    static const char alfabeto[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < lunghezzaCasuale; ++i)
        s += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(static_cast<int>(sizeof alfabeto - 1))]);
    return s;
}

QString testoErrno(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

// Flushes a folder's entries to disk, so a rename in it survives a power cut.
bool sincronizzaCartella(const QString& cartella) {
    // O_DIRECTORY makes the open fail for anything that is not a folder. Both a failed open and a
    // failed fsync give false.
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The exact length, 5 + 12 + 4 = 21 characters, keeps a shorter or longer name that merely shares
// prefix and suffix from being treated as a temporary.
bool eProvvisorio(const QString& nome) {
    const QString prefisso = QString::fromLatin1(FileNuovo::prefisso);
    const QString suffisso = QString::fromLatin1(FileNuovo::suffisso);
    return nome.startsWith(prefisso) && nome.endsWith(suffisso) &&
           nome.size() == prefisso.size() + lunghezzaCasuale + suffisso.size();
}

} // namespace

FileNuovo::FileNuovo(QString destinazione, QString provvisorio, int descrittore, Destinazione modo)
    : destinazione_(std::move(destinazione)), provvisorio_(std::move(provvisorio)), descrittore_(descrittore),
      modo_(modo) {}

FileNuovo::FileNuovo(FileNuovo&& altro) noexcept
    : destinazione_(std::move(altro.destinazione_)), provvisorio_(std::move(altro.provvisorio_)),
      descrittore_(altro.descrittore_), modo_(altro.modo_), completato_(altro.completato_) {
    // Set to -1 so the moved-from destructor does not close the descriptor, and with it the lock,
    // that now belongs to the new object.
    altro.descrittore_ = -1;
    altro.completato_ = true; // the moved-from object owns nothing
}

// The temporary is deleted while its lock is still held. Closing first would let another
// instance's pulisciCartella take the lock in between.
FileNuovo::~FileNuovo() {
    if (!completato_)
        rimuoviProvvisorio();
    if (descrittore_ >= 0)
        ::close(descrittore_);
}

void FileNuovo::rimuoviProvvisorio() {
    if (provvisorio_.isEmpty())
        return;
    // The journal goes first: if removal stops halfway, a journal whose temporary is gone is still
    // cleared later by pulisciCartella.
    QFile::remove(provvisorio_ + journal);
    QFile::remove(provvisorio_);
}

Risultato<FileNuovo> FileNuovo::crea(const QString& destinazione, Destinazione modo) {
    const QFileInfo fi(destinazione);
    // isSymLink catches a dangling link, which exists() reports as absent because it follows the
    // link.
    if (modo == Destinazione::Nuova && (fi.exists() || fi.isSymLink()))
        return Errore{Errore::DatabaseEsistente, QStringLiteral("Il file '%1' esiste già.").arg(destinazione)};
    const QString cartella = fi.absolutePath();
    if (!QFileInfo(cartella).isDir())
        return Errore{Errore::FileNonTrovato, QStringLiteral("La cartella '%1' non esiste.").arg(cartella)};
    // Only a name collision (EEXIST) leads to another random name, at most 8 tries. Any other open
    // error ends at once.
    for (int tentativo = 0; tentativo < 8; ++tentativo) {
        const QString provvisorio = cartella + QLatin1Char('/') + QString::fromLatin1(prefisso) + parteCasuale() +
                                    QString::fromLatin1(suffisso);
        const int fd = ::open(QFile::encodeName(provvisorio).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Errore{Errore::ErroreDisco,
                          QStringLiteral("Impossibile creare il file '%1': %2").arg(destinazione, testoErrno(errno))};
        }
        // Held until this object goes: the mark that the temporary is in use.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // errno is saved because close and unlink may overwrite it before the message is
            // built.
            const int e = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(provvisorio).constData());
            return Errore{Errore::ErroreDisco,
                          QStringLiteral("Impossibile creare il file '%1': %2").arg(destinazione, testoErrno(e))};
        }
        // The destination is stored as an absolute path, so the later rename and folder sync do
        // not depend on the working folder at that time.
        return FileNuovo(QFileInfo(destinazione).absoluteFilePath(), provvisorio, fd, modo);
    }
    return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile creare un file temporaneo accanto a '%1'.").arg(destinazione)};
}

Risultato<void> FileNuovo::completa() {
    // A second call is refused, and so is a call after a failed completa, because fallito also
    // sets completato_.
    if (completato_)
        return Errore{Errore::ErroreGenerico, QStringLiteral("Il file '%1' è già stato completato.").arg(destinazione_)};
    // On any failure the temporary is removed at once and the object is marked done, so the
    // destructor does nothing more and no retry is possible.
    const auto fallito = [this](Errore e) {
        rimuoviProvvisorio();
        completato_ = true;
        return e;
    };
    // What was written through any handle of the file reaches the disk before the name does.
    if (::fsync(descrittore_) != 0)
        return fallito({Errore::ErroreDisco,
                        QStringLiteral("Impossibile scrivere il file '%1': %2").arg(destinazione_, testoErrno(errno))});
    const QByteArray da = QFile::encodeName(provvisorio_);
    const QByteArray a = QFile::encodeName(destinazione_);
    if (modo_ == Destinazione::Nuova) {
        // renameat2 with RENAME_NOREPLACE: the rename and the check that the name is free are one step. On a
        // file system without it, a hard link refuses an existing name just as well.
        int e = ::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        // EINVAL or ENOSYS means the flag or the call is not supported. link then fails with
        // EEXIST on a taken name, and after a successful link the temporary name is unlinked, so
        // only the destination remains.
        if (e == EINVAL || e == ENOSYS) {
            e = ::link(da.constData(), a.constData()) == 0 ? 0 : errno;
            if (e == 0)
                ::unlink(da.constData());
        }
        if (e == EEXIST)
            return fallito({Errore::DatabaseEsistente, QStringLiteral("Il file '%1' esiste già.").arg(destinazione_)});
        if (e != 0)
            return fallito({Errore::ErroreDisco,
                            QStringLiteral("Impossibile creare il file '%1': %2").arg(destinazione_, testoErrno(e))});
    } else if (::rename(da.constData(), a.constData()) != 0) {
        return fallito({Errore::ErroreDisco,
                        QStringLiteral("Impossibile scrivere il file '%1': %2").arg(destinazione_, testoErrno(errno))});
    }
    // Set before the folder sync: the temporary name no longer exists, so even if the sync fails
    // there is nothing for the destructor to remove. The error only reports durability.
    completato_ = true;
    // Only the temporary's journal is removed; any journal of the destination is left alone.
    QFile::remove(provvisorio_ + journal);
    if (!sincronizzaCartella(QFileInfo(destinazione_).absolutePath()))
        return Errore{Errore::ErroreDisco,
                      QStringLiteral("Il file '%1' è stato scritto, ma la cartella non ha potuto registrarlo sul disco: %2")
                          .arg(destinazione_, testoErrno(errno))};
    return {};
}

void FileNuovo::pulisciCartella(const QString& cartella) {
    QDir dir(cartella);
    // The pattern is matched with Hidden included, since every temporary's name begins with a dot.
    const QStringList nomi = dir.entryList({QString::fromLatin1(prefisso) + QStringLiteral("*")},
                                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomi) {
        if (nome.endsWith(journal)) {
            // A journal whose temporary is gone belongs to nothing.
            const QString base = nome.chopped(journal.size());
            // Only the journal of a well-formed temporary name whose file is missing is removed.
            if (eProvvisorio(base) && !dir.exists(base))
                dir.remove(nome);
            continue;
        }
        if (!eProvvisorio(nome))
            continue;
        // O_NOFOLLOW makes the open fail on a symbolic link with a matching name, so it is
        // skipped. When the lock is taken, the journal is unlinked before the temporary, as in
        // rimuoviProvvisorio.
        const QByteArray percorso = QFile::encodeName(dir.filePath(nome));
        const int fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A lock we can take is a lock nobody holds: the process that made the file is gone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(QFile::encodeName(dir.filePath(nome + journal)).constData());
            ::unlink(percorso.constData());
        }
        ::close(fd);
    }
}

} // namespace lvx
