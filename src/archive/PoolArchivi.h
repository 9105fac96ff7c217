#pragma once

#include "archive/Archivio.h"

#include <QString>
#include <array>
#include <memory>

namespace lvx {

// The price-list archives opened for lookups (positions 1-100), each opened once and kept open, plus
// position 0: the path of the open job. The current one is the archive lookups read (DbConsultazione).
class PoolArchivi {
public:
    static constexpr int capienza = 100;

    // NonTrovato: no such file; Rifiutato: the file is there but cannot be opened (damaged, not an
    // archive, locked, not readable), with the reason in errore.
    enum class Esito { Aperto, NomeVuoto, NonTrovato, Rifiutato, Pieno };

    // Makes the archive at percorso current, reusing it when already open.
    Esito apri(const QString& percorso, Errore* errore = nullptr);

    Archivio* corrente() const { return corrente_; }
    // Puts back a current archive saved earlier (it must belong to the pool, or be null).
    void impostaCorrente(Archivio* archivio);
    int quanti() const;

    void impostaLavoro(const QString& percorso) { percorsoLavoro_ = percorso; }
    const QString& percorsoLavoro() const { return percorsoLavoro_; }

    // Closes every archive of the pool.
    void svuota();

private:
    std::array<std::unique_ptr<Archivio>, capienza + 1> archivi_; // [0] unused: the job's slot
    Archivio* corrente_ = nullptr;
    QString percorsoLavoro_;
};

} // namespace lvx
