/*
 * Test helpers for creating, opening and reading archives, checked with gtest expectations so a
 * failure marks the test while the helper still returns something usable. Failed Risultato values
 * have their error text, built by errore, appended to the assertion message. The file also has
 * plain file reading and writing, and a way to run an external program with a two-minute limit.
 */
#include "support/Archivi.h"

#include "shell/GestioneLavori.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace lvx::test {

CartellaTemporanea::CartellaTemporanea() { EXPECT_TRUE(dir_.isValid()); }

QString creaLavoro(const QString& percorso) {
    const auto creato = GestioneLavori::creaArchivioLavoro(percorso);
    EXPECT_TRUE(creato) << errore(creato);
    return percorso;
}

std::unique_ptr<Archivio> apri(const QString& percorso, Archivio::Modo modo) {
    auto archivio = Archivio::apri(percorso, modo);
    EXPECT_TRUE(archivio) << errore(archivio);
    // On failure the expectation has already failed and nullptr comes back, so callers must check
    // before use.
    return archivio ? std::move(*archivio) : nullptr;
}

std::string tabellaInTesto(Archivio& archivio, const QString& tabella) {
    const auto righe = archivio.leggiTabella(tabella);
    EXPECT_TRUE(righe) << errore(righe);
    QStringList testo;
    // valoreOppure({}) gives an empty list when reading failed, so the text is empty and the
    // failure is already recorded.
    for (const Record& r : righe.valoreOppure({})) {
        QStringList campi;
        // A null value prints as NULL before its type is looked at; doubles use 'g' with 15
        // significant digits, so 2.0 prints as "2" and 1.77 as "1.77".
        for (const QVariant& v : r.valori)
            campi << (v.isNull()                        ? QStringLiteral("NULL")
                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                        : v.toString());
        testo << campi.join(QLatin1Char('|'));
    }
    return testo.join(QLatin1Char('\n')).toStdString();
}

QByteArray contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scriviFile(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    // ASSERT_TRUE in a void helper returns from this helper only; the calling test goes on unless
    // it checks for a fatal failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(byte);
}

int esegui(const QString& programma, const QStringList& argomenti, QString* uscita, QString* errori) {
    QProcess p;
    p.start(programma, argomenti);
    // A program still running after 120000 ms gives -1, and no output is collected.
    if (!p.waitForFinished(120000))
        return -1;
    if (uscita)
        *uscita = QString::fromUtf8(p.readAllStandardOutput());
    if (errori)
        *errori = QString::fromUtf8(p.readAllStandardError());
    // A crash also gives -1, the same value as a timeout.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace lvx::test
