#pragma once

#include <QString>
#include <QTemporaryDir>

namespace lvx::test {

// A private folder for one test, removed afterwards.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    QString percorso(const QString& nome) const { return dir_.filePath(nome); }
    QString cartella() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A new job archive with the full schema at the given path (the test fails if it cannot be made).
QString creaLavoro(const QString& percorso);

// Bytes of a file, empty when unreadable.
QByteArray contenuto(const QString& percorso);
void scriviFile(const QString& percorso, const QByteArray& byte);

// Runs a program and returns its exit code; output collected in uscita and errori.
int esegui(const QString& programma, const QStringList& argomenti, QString* uscita = nullptr, QString* errori = nullptr);

} // namespace lvx::test
