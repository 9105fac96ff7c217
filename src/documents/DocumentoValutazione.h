#pragma once

#include "documents/ContestoDocumento.h"

#include <QString>
#include <QStringList>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The valuation of the lump-sum works of a progress statement ("LAVORI A CORPO"): the aliquot page with
// the executed share of each category, the planned items of each category with their incidence, and the
// lump-sum measurements of book N settled against them. Every figure comes from one run of the lump-sum
// incidence over book N, so the three sections agree with each other and with the register.

inline const QString sezioneTestaValutazione = QStringLiteral("Testa Libretto delle Misure");
inline const QString sezioneValutazioneCorpo = QStringLiteral("Libretto delle Misure a corpo");

// `StampaValutazione`: lays the valuation out into the spool, which it opens and closes. It gives the
// notices of items that could not be credited ("Quantità non trovata ..."), each once, for one message.
// A contract of measured works only is refused.
Risultato<QStringList> StampaValutazioneCorpo(stampa::SpoolStampa& spool, Archivio& lavoro,
                                              const ContestoDocumento& contesto, const FileIni& ini);

// An item's text as the valuation prints it: control characters blanked, every other character kept.
QString testoVoceValutazione(const QString& testo);

} // namespace lvx
