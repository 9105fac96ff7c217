/*
 * Reads and edits the settings file line by line: each call loads the whole file through
 * leggiFile, which decodes Windows-1252, splits it into lines and notes whether it used CRLF
 * breaks. corpoSezione finds the body of the first section of a given name, and the readers pick
 * "key=value" lines out of it with chiaveDi and valoreDi, comparing names without regard to case.
 * ScriviIni changes or inserts one line in that list and writes the whole list back through
 * QSaveFile with the file's own line break, so every other line keeps its text.
 */
#include "base/FileIni.h"

#include "base/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace lvx {

namespace {

// The file as lines without their breaks; crlf records whether any "\r\n" appeared, so a write
// uses the same break, and esiste tells an unopenable file from an empty one.
struct Contenuto {
    QStringList righe;
    bool crlf = false;
    bool esiste = false;
};

// A file that cannot be opened gives no lines and esiste false.
Contenuto leggiFile(const QString& percorso) {
    Contenuto c;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    c.esiste = true;
    const QByteArray byte = f.readAll();
    c.crlf = byte.contains("\r\n");
    QString testo = windows1252::decodifica(byte);
    // "\r\n" must be replaced before a lone '\r', or each CRLF would become two breaks and add a
    // blank line; "a\r\nb\n" gives ["a", "b"].
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    c.righe = testo.split(QLatin1Char('\n'));
    if (!c.righe.isEmpty() && c.righe.last().isEmpty())
        c.righe.removeLast(); // the final line break
    return c;
}

// The name of the section a line opens, or nothing when the line is not a section heading.
std::optional<QString> sezioneDi(const QString& riga) {
    // A heading without its closing bracket still counts: "[Stampa" gives "Stampa", and "[ A ] x"
    // gives "A".
    const QString t = riga.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype fine = t.indexOf(QLatin1Char(']'));
    return (fine < 0 ? t.mid(1) : t.mid(1, fine - 1)).trimmed();
}

// A comment line is skipped by chiaveDi even when it holds '='.
bool eCommento(const QString& riga) {
    const QString t = riga.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// The key of a "key=value" line (trimmed), or nothing.
std::optional<QString> chiaveDi(const QString& riga) {
    if (eCommento(riga))
        return std::nullopt;
    // The first '=' splits key from value, so a value may itself contain '='.
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    if (uguale < 0)
        return std::nullopt;
    return riga.left(uguale).trimmed();
}

QString valoreDi(const QString& riga) {
    // Called only for lines chiaveDi accepted, so an '=' is present; the value is trimmed before
    // quotes are looked for: k = "x" gives x, while "x' keeps both quotes.
    QString v = riga.mid(riga.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in matching quotes is read without them, as the profile functions do.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool stessoNome(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Line range [inizio, fine) of the body of the first section named sezione; inizio = -1 when missing.
std::pair<qsizetype, qsizetype> corpoSezione(const QStringList& righe, const QString& sezione) {
    // Once the named section is found, the next heading of any name ends its body, so a later
    // section of the same name is never read. Lines ["[A]", "k=1", "[B]"] with sezione "a" give
    // {1, 2}.
    qsizetype inizio = -1;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const auto nome = sezioneDi(righe[i]);
        if (!nome)
            continue;
        if (inizio >= 0)
            return {inizio, i};
        if (stessoNome(*nome, sezione))
            inizio = i + 1;
    }
    return {inizio, righe.size()};
}

} // namespace

FileIni::FileIni(QString percorso) : percorso_(std::move(percorso)) {}

// voci_ is in file order, so the first matching key wins: an empty first match gives nothing
// rather than a later duplicate's value.
std::optional<QString> SezioneIni::valore(const QString& chiave) const {
    for (const auto& [k, v] : voci_) {
        if (!stessoNome(k, chiave))
            continue;
        if (v.isEmpty())
            return std::nullopt;
        return v.left(FileIni::lunghezzaMassimaValore);
    }
    return std::nullopt;
}

SezioneIni FileIni::leggiSezione(const QString& sezione) const {
    SezioneIni letta;
    const Contenuto c = leggiFile(percorso_);
    const auto [inizio, fine] = corpoSezione(c.righe, sezione);
    letta.esiste_ = inizio >= 0;
    // esiste_ in the condition stops the loop at once when the section is missing, and the max
    // keeps the start from being -1.
    for (qsizetype i = std::max<qsizetype>(inizio, 0); letta.esiste_ && i < fine; ++i)
        if (const auto k = chiaveDi(c.righe[i]))
            letta.voci_.append({*k, valoreDi(c.righe[i])});
    return letta;
}

std::optional<QString> FileIni::LeggiIni(const QString& sezione, const QString& chiave) const {
    return leggiSezione(sezione).valore(chiave);
}

bool FileIni::haSezione(const QString& sezione) const {
    return corpoSezione(leggiFile(percorso_).righe, sezione).first >= 0;
}

// The case-insensitive check keeps only the first spelling of a repeated name.
QStringList FileIni::sezioni() const {
    QStringList nomi;
    for (const QString& riga : leggiFile(percorso_).righe) {
        const auto nome = sezioneDi(riga);
        if (nome && !nomi.contains(*nome, Qt::CaseInsensitive))
            nomi.append(*nome);
    }
    return nomi;
}

std::optional<int> FileIni::leggiIntero(const QString& sezione, const QString& chiave) const {
    const auto v = LeggiIni(sezione, chiave);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const int n = v->trimmed().toInt(&ok);
    if (ok)
        return n;
    // Sizes written by other programs may carry decimals ("7200.5"): take the whole part.
    const double d = v->trimmed().toDouble(&ok);
    // The range keeps the cast within int; the whole part is taken toward zero: "7200.9" gives
    // 7200, "-3.7" gives -3.
    if (ok && d > -2e9 && d < 2e9)
        return static_cast<int>(d);
    return std::nullopt;
}

bool FileIni::ScriviIni(const QString& sezione, const QString& chiave, const QString& valore) {
    errore_.clear();
    Contenuto c = leggiFile(percorso_);
    // A file that exists but could not be read must not be overwritten with only the new key,
    // which would drop all its other lines; a missing file goes on and is created.
    if (!c.esiste && QFileInfo::exists(percorso_)) {
        errore_ = QStringLiteral("Impossibile leggere il file delle impostazioni %1").arg(percorso_);
        return false;
    }
    QString v = valore;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    auto [inizio, fine] = corpoSezione(c.righe, sezione);
    // A missing section goes at the end, after a blank line unless the file is empty or already
    // ends in one.
    if (inizio < 0) {
        if (!c.righe.isEmpty() && !c.righe.last().trimmed().isEmpty())
            c.righe.append(QString());
        c.righe.append(QLatin1Char('[') + sezione + QLatin1Char(']'));
        c.righe.append(chiave + QLatin1Char('=') + v);
    } else {
        bool scritta = false;
        // Starting at the heading puts a new key right under it in a section with no keys;
        // otherwise it goes after the section's last key line, before trailing blanks and
        // comments.
        qsizetype ultimaChiave = inizio - 1;
        for (qsizetype i = inizio; i < fine && !scritta; ++i) {
            const auto k = chiaveDi(c.righe[i]);
            if (!k)
                continue;
            ultimaChiave = i;
            if (stessoNome(*k, chiave)) {
                // The key keeps the spelling the file gave it.
                c.righe[i] = *k + QLatin1Char('=') + v;
                scritta = true;
            }
        }
        if (!scritta)
            c.righe.insert(ultimaChiave + 1, chiave + QLatin1Char('=') + v);
    }

    const QString aCapo = c.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QSaveFile f(percorso_);
    if (!f.open(QIODevice::WriteOnly)) {
        errore_ = QStringLiteral("Impossibile scrivere il file delle impostazioni %1: %2").arg(percorso_, f.errorString());
        return false;
    }
    // Characters outside the code page are written as the substitute character.
    f.write(windows1252::codifica(c.righe.join(aCapo) + aCapo));
    // commit replaces the file only when every byte was written; on failure the old file stays as
    // it was.
    if (!f.commit()) {
        errore_ = QStringLiteral("Impossibile scrivere il file delle impostazioni %1: %2").arg(percorso_, f.errorString());
        return false;
    }
    return true;
}

QString FileIni::percorsoUtente() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/lvx/lvx.ini");
}

// An existing file is left as it is; otherwise the folder is made and the shipped template copied
// byte for byte, any failure giving false.
bool FileIni::creaSeManca(const QString& percorso, QString* errore) {
    if (QFileInfo::exists(percorso))
        return true;
    const QString cartella = QFileInfo(percorso).absolutePath();
    QFile modello(QStringLiteral(":/lvx.ini"));
    QSaveFile f(percorso);
    if (!QDir().mkpath(cartella) || !modello.open(QIODevice::ReadOnly) || !f.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = QStringLiteral("Impossibile creare il file delle impostazioni %1").arg(percorso);
        return false;
    }
    f.write(modello.readAll());
    if (!f.commit()) {
        if (errore)
            *errore = QStringLiteral("Impossibile creare il file delle impostazioni %1: %2").arg(percorso, f.errorString());
        return false;
    }
    return true;
}

} // namespace lvx
