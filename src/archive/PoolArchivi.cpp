/*
 * Keeps up to capienza price-list archives open in slots 1 to capienza, leaving slot 0 empty, and
 * tracks which one lookups read. apri reuses an open archive whose absolute path matches.
 * Otherwise it opens the file in the first free slot, checks its tables against the price-list
 * registry and makes it current. On every failing path the current archive is left as it was.
 */
#include "archive/PoolArchivi.h"

#include "archive/VerificaVersione.h"

#include <QFileInfo>

namespace lvx {

namespace {
QString percorsoNormale(const QString& percorso) { return QFileInfo(percorso).absoluteFilePath(); }
} // namespace

PoolArchivi::Esito PoolArchivi::apri(const QString& percorso, Errore* errore) {
    if (percorso.trimmed().isEmpty())
        return Esito::NomeVuoto;
    const QString assoluto = percorsoNormale(percorso);
    // Both sides are made absolute before comparing, so a relative and an absolute name for the
    // same file share one slot. The comparison is exact text, so symbolic links and differences in
    // letter case are not merged.
    for (int i = 1; i <= capienza; ++i)
        if (archivi_[i] && percorsoNormale(archivi_[i]->percorso()) == assoluto) {
            corrente_ = archivi_[i].get();
            return Esito::Aperto;
        }
    int libero = 0;
    for (int i = 1; i <= capienza && !libero; ++i)
        if (!archivi_[i])
            libero = i;
    if (!libero) {
        if (errore)
            *errore = Errore{Errore::ErroreGenerico,
                             QStringLiteral("Sono già aperti %1 elenchi prezzi: impossibile aprirne un altro.").arg(capienza)};
        return Esito::Pieno;
    }
    // A missing file gives NonTrovato. Every other opening error gives Rifiutato, and the
    // archive's own error is passed on.
    auto archivio = Archivio::apri(assoluto, Archivio::Modo::LetturaScrittura);
    if (!archivio) {
        if (errore)
            *errore = archivio.errore();
        return archivio.errore().numero == Errore::FileNonTrovato ? Esito::NonTrovato : Esito::Rifiutato;
    }
    // An archive whose tables do not match the price-list schema is dropped here, before it takes
    // a slot.
    if (auto schemaUguale = controllaSchema(**archivio, Registro::Elenco); !schemaUguale) {
        if (errore)
            *errore = schemaUguale.errore();
        return Esito::Rifiutato;
    }
    archivi_[libero] = std::move(*archivio);
    corrente_ = archivi_[libero].get();
    return Esito::Aperto;
}

// A pointer that is not in the pool leaves no current archive rather than a dangling one.
void PoolArchivi::impostaCorrente(Archivio* archivio) {
    corrente_ = nullptr;
    for (const auto& a : archivi_)
        if (a && a.get() == archivio)
            corrente_ = archivio;
}

int PoolArchivi::quanti() const {
    int n = 0;
    for (const auto& a : archivi_)
        n += a ? 1 : 0;
    return n;
}

void PoolArchivi::svuota() {
    corrente_ = nullptr;
    for (auto& a : archivi_)
        a.reset();
}

} // namespace lvx
