#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace lvx {

// One section of the settings file as it stood when read: its keys' values as FileIni::LeggiIni gives
// them, for a reader that asks many keys of one section (a report layout) without reading the file again
// for each.
class SezioneIni {
public:
    bool esiste() const { return esiste_; }
    std::optional<QString> valore(const QString& chiave) const;

private:
    friend class FileIni;
    bool esiste_ = false;
    QList<std::pair<QString, QString>> voci_; // key and value of each "key=value" line, in file order
};

// The settings file "lvx.ini": sections in square brackets, "key=value" lines, Windows-1252 text.
// Reads and writes follow the classic profile functions the file was designed for:
//  - section and key names compare without regard to case, and the first match wins;
//  - a key whose value is empty reads exactly like a missing key;
//  - at most 254 characters of a value are returned;
//  - a write changes only the line of its key (or adds one), so comments, blank lines, the order of
//    everything and the keys the program never writes stay as the user left them.
// The file is read afresh on every call, so a change made by hand is seen at once; every write replaces
// the file in one step, so a failure never leaves half a file.
class FileIni {
public:
    static constexpr int lunghezzaMassimaValore = 254;

    explicit FileIni(QString percorso);

    const QString& percorso() const { return percorso_; }

    // The value, or nothing when the file, the section or the key is missing or the value is empty.
    std::optional<QString> LeggiIni(const QString& sezione, const QString& chiave) const;
    // True when the file has a section of that name (without regard to case).
    bool haSezione(const QString& sezione) const;
    // The section read once (the first of that name).
    SezioneIni leggiSezione(const QString& sezione) const;
    // The names of the file's sections in file order, trimmed, as the file spells them; a name that
    // appears again (without regard to case) is listed once, as the first match wins on reading too.
    QStringList sezioni() const;
    // The value read as a whole number, or nothing when it is missing or not a number.
    std::optional<int> leggiIntero(const QString& sezione, const QString& chiave) const;

    // Writes the value (an empty value leaves "key=" in the file); creates the file and the section
    // when missing. Line breaks in the value become blanks: one key is always one line.
    // False, with erroreScrittura() set, when the file cannot be written.
    bool ScriviIni(const QString& sezione, const QString& chiave, const QString& valore);
    const QString& erroreScrittura() const { return errore_; }

    // The settings file of the user ("lvx/lvx.ini" in the user's configuration folder), created from
    // the default file shipped with the program when it does not exist yet.
    static QString percorsoUtente();
    static bool creaSeManca(const QString& percorso, QString* errore = nullptr);

private:
    QString percorso_;
    QString errore_;
};

} // namespace lvx
