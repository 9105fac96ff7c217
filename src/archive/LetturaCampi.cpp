/*
 * Two helpers over the archive layer. LeggiCampo reads one field of one row through the table's
 * structure and a key lookup. ApriElenco resolves a price-list file beside cartella and opens it
 * in the pool, reporting each failure through Interazione unless the silent mode is asked for.
 */
#include "archive/LetturaCampi.h"

#include "archive/Archivio.h"
#include "archive/PoolArchivi.h"
#include "base/Interazione.h"

#include <QDir>
#include <QFileInfo>

namespace lvx {

QVariant LeggiCampo(Archivio& lavoro, const QString& tabella, const QString& campo, const QVariant& chiave) {
    const auto t = lavoro.struttura(tabella);
    // Only a table with a one-field key is read; an unknown table or a compound key gives Null.
    if (!t || t->chiave.size() != 1)
        return {};
    const int indice = t->indiceCampo(campo);
    if (indice < 0)
        return {};
    // The lookup uses t->nome, the name as the structure holds it. Both the outer result and the
    // row inside must be set; a failed lookup or a missing row gives Null.
    const auto riga = lavoro.cerca(t->nome, {chiave});
    return riga && *riga ? (*riga)->valore(indice) : QVariant();
}

bool ApriElenco(PoolArchivi& pool, Interazione& interazione, const QString& cartella, const QString& nome, int modo) {
    const QString nomeFile = nome.trimmed();
    if (nomeFile.isEmpty())
        return false;
    // ".EPU" is tried first. The lower-case name is used only when the upper-case file is missing
    // and the lower-case one exists; otherwise the upper-case path goes on, and the not-found
    // message names it.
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
    case PoolArchivi::Esito::Rifiutato:
        if (modo != modoElencoSilenzioso)
            interazione.MostraErrore(errore);
        return false;
    case PoolArchivi::Esito::Pieno:
        if (modo != modoElencoSilenzioso) {
            interazione.beep();
            interazione.messaggio(errore.descrizione, Interazione::Icona::Avviso);
        }
        return false;
    case PoolArchivi::Esito::NonTrovato:
        if (modo != modoElencoSilenzioso) {
            interazione.beep();
            interazione.messaggio(QStringLiteral("Database '") + percorso + QStringLiteral("' non trovato."),
                                  Interazione::Icona::Avviso);
        }
        return false;
    }
    // Reached only for an Esito value outside the five handled above.
    return false;
}

} // namespace lvx
