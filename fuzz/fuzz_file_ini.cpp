// The settings file as a user may leave it: any bytes are read without crashing, and a value written
// reads back (cut to the longest value a key holds) without disturbing the other keys.
#include "base/FileIni.h"
#include "supporto/Supporto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    static QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("lvx.ini"));
    {
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(dimensione));
    }
    lvx::FileIni ini(percorso);
    const QString sezione = QStringLiteral("Main");
    const auto primaAltro = ini.LeggiIni(QStringLiteral("Altra"), QStringLiteral("Chiave"));
    (void)ini.haSezione(sezione);
    (void)ini.leggiIntero(sezione, QStringLiteral("Backup"));
    const QString valore = QStringLiteral("C:\\Lavori\\Strada è più = lunga");
    if (!ini.ScriviIni(sezione, QStringLiteral("File1"), valore))
        return 0;
    if (ini.LeggiIni(sezione, QStringLiteral("File1")) != valore)
        lvx::fuzz::fallisci("valore scritto non riletto");
    if (ini.LeggiIni(QStringLiteral("Altra"), QStringLiteral("Chiave")) != primaAltro)
        lvx::fuzz::fallisci("la scrittura ha cambiato un'altra chiave");
    return 0;
}
