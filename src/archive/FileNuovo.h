#pragma once

#include "base/Risultato.h"

#include <QString>

namespace lvx {

// Every new file of the program (archives, backup copies, PDFs, imports, exports) is made the same way,
// so that a crash, a kill or a power cut at any moment leaves either no file or the complete one, and
// never litter that stays:
// - the contents are written into a private temporary file beside the destination (mode 0600), named with
//   a short fixed prefix and a random part (".lvx-" + 12 characters + ".tmp"), so any legal final name
//   works and nothing of the final name leaks into it;
// - for as long as this object lives the temporary is locked (an flock lock, which the system releases if
//   the process dies), so another instance of the program can tell a temporary in use from litter;
// - completa() flushes the file to disk, renames it onto the destination and flushes the folder, so the
//   new name survives a power cut;
// - a temporary that was not completed is removed with its "-journal" when this object goes, and
//   pulisciCartella removes those that a killed process left (no lock held on them).
class FileNuovo {
public:
    enum class Destinazione {
        Nuova,      // the destination must not exist: an existing file is never touched
        Sostituisci // an existing destination is replaced in one step (a backup copy, a PDF)
    };

    FileNuovo(FileNuovo&& altro) noexcept;
    FileNuovo& operator=(FileNuovo&&) = delete;
    FileNuovo(const FileNuovo&) = delete;
    FileNuovo& operator=(const FileNuovo&) = delete;
    ~FileNuovo();

    // Makes the empty temporary beside destinazione. Fails when the folder does not exist or cannot be
    // written, or, for Destinazione::Nuova, when destinazione already exists.
    static Risultato<FileNuovo> crea(const QString& destinazione, Destinazione modo);

    const QString& provvisorio() const { return provvisorio_; }
    const QString& destinazione() const { return destinazione_; }

    // Puts the completed temporary in its place, durably. For Destinazione::Nuova a file that appeared
    // at the destination meanwhile is not replaced (error 3204) and the temporary is removed.
    Risultato<void> completa();

    // Removes from cartella the temporaries of the program that no running instance holds, with their
    // journals. Called when an archive is created or opened in a folder; never fails (what cannot be
    // removed stays for the next time).
    static void pulisciCartella(const QString& cartella);

    // The fixed parts of a temporary's name.
    static constexpr const char* prefisso = ".lvx-";
    static constexpr const char* suffisso = ".tmp";

private:
    FileNuovo(QString destinazione, QString provvisorio, int descrittore, Destinazione modo);
    void rimuoviProvvisorio();

    QString destinazione_;
    QString provvisorio_;
    int descrittore_ = -1; // holds the lock
    Destinazione modo_;
    bool completato_ = false;
};

} // namespace lvx
