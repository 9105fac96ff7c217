#include "archive/LetturaCampi.h"

#include "archive/Archivio.h"
#include "archive/PoolArchivi.h"
#include "shell/Interazione.h"
#include "shell/StatoProgramma.h"

#include <QDir>
#include <QFileInfo>

namespace lvx {

QVariant LeggiCampo(Archivio& lavoro, const QString& tabella, const QString& campo, const QVariant& chiave) {
    const auto t = lavoro.struttura(tabella);
    if (!t || t->chiave.size() != 1)
        return {};
    const int indice = t->indiceCampo(campo);
    if (indice < 0)
        return {};
    const auto riga = lavoro.cerca(t->nome, {chiave});
    return riga ? riga->valore(indice) : QVariant();
}

QString LeggiCampoTabella(const StatoProgramma& stato, int slot, const QString& chiave, int numero) {
    if (chiave.trimmed().isEmpty() || slot < 0 || slot >= static_cast<int>(stato.NomiTabelle.size()))
        return {};
    Archivio* archivio = slot >= 1 && slot <= 4 ? stato.pool.corrente() : stato.DbLavoro.get();
    const QString& tabella = stato.NomiTabelle[slot];
    if (!archivio || tabella.isEmpty())
        return {};
    const auto t = archivio->struttura(tabella); // nothing when the archive lacks the table
    if (!t || t->chiave.size() != 1 || numero < 0 || numero >= t->campi.size())
        return {};
    const auto riga = archivio->cerca(t->nome, {chiave});
    if (!riga)
        return {};
    const QVariant v = riga->valore(numero);
    return v.isNull() ? QStringLiteral(" ") : v.toString();
}

bool ApriElenco(PoolArchivi& pool, Interazione& interazione, const QString& cartella, const QString& nome, int modo) {
    const QString nomeFile = nome.trimmed();
    if (nomeFile.isEmpty())
        return false;
    QString percorso = QDir(cartella).filePath(nomeFile + QStringLiteral(".EPU"));
    // Price lists often come with a lower-case extension.
    if (!QFileInfo::exists(percorso) && QFileInfo::exists(QDir(cartella).filePath(nomeFile + QStringLiteral(".epu"))))
        percorso = QDir(cartella).filePath(nomeFile + QStringLiteral(".epu"));
    Errore errore;
    switch (pool.apri(percorso, &errore)) {
    case PoolArchivi::Esito::Aperto:
        return true;
    case PoolArchivi::Esito::NomeVuoto:
        return false;
    case PoolArchivi::Esito::Pieno:
        if (modo != 6) {
            interazione.beep();
            interazione.messaggio(errore.descrizione, Interazione::Icona::Avviso);
        }
        return false;
    case PoolArchivi::Esito::NonTrovato:
        if (modo != 6) {
            interazione.beep();
            interazione.messaggio(QStringLiteral("Database '") + percorso + QStringLiteral("' non trovato."),
                                  Interazione::Icona::Avviso);
        }
        return false;
    }
    return false;
}

} // namespace lvx
