#pragma once

#include "archive/Archivio.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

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
// The archive at percorso, open (the test fails, and nothing comes back, if it cannot be opened).
std::unique_ptr<Archivio> apri(const QString& percorso, Archivio::Modo modo = Archivio::Modo::LetturaScrittura);

// What a failed result says, for the messages of the assertions: EXPECT_TRUE(r) << test::errore(r).
template <typename T>
std::string errore(const Risultato<T>& r) {
    return r ? std::string() : QStringLiteral("errore %1: %2").arg(r.errore().numero).arg(r.errore().descrizione).toStdString();
}

// A table as text, to compare at a glance with what a test expects (a difference prints as text): one
// record a line in key order, fields separated by "|", Null as "NULL", numbers in their shortest form.
std::string tabellaInTesto(Archivio& archivio, const QString& tabella);

// Bytes of a file, empty when unreadable.
QByteArray contenuto(const QString& percorso);
void scriviFile(const QString& percorso, const QByteArray& byte);

// Runs a program and returns its exit code; output collected in uscita and errori.
int esegui(const QString& programma, const QStringList& argomenti, QString* uscita = nullptr, QString* errori = nullptr);

} // namespace lvx::test
