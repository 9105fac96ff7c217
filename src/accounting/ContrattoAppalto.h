#pragma once

#include "base/Risultato.h"
#include "state/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace lvx {

class Archivio;

// The contract's figures as the accounting documents use them: the amounts the works director typed in
// the contract window (one "Appalto" row per job), the terms derived from them, and the net amount of the
// measured works by discount mode. Every document, the statements and the payment certificate alike,
// takes its contract figures and its net amount from here, so they agree to the cent.

// How the award discount reaches the measured amounts (field Appl_ribasso, positions of the window's
// list "Tipologia appalto").
enum class ModoRibasso {
    VociRibassate = 1,        // each measurement at its offered unit price: their sum is the net amount
    RibassoGenerale = 2,      // at list prices, the discount applied once to the total less its safety share
    VociAlNettoSicurezza = 3, // the discount on the works less labour and overhead safety charges
};

// The stored mode: "1", "2" or "3". Empty or anything else reads as "3", the entry the window shows for
// it, so a document applies the mode the user sees.
ModoRibasso modoRibasso(const QVariant& applRibasso);

// The amounts of the "Appalto" row, each Null as 0; without a row every amount is 0 and the mode is 3.
struct CifreContratto {
    bool presente = false;            // the job has an "Appalto" row
    double importoLavori = 0;         // IL: the measured works subject to the discount
    double misuraRibasso = 0;         // r: the award discount on the measured works, per cent
    double misuraLavoriNetto = 0;     // the measured works net of the discount
    double misuraManodopera = 0;      // MDO: labour, not discounted
    double misuraOnSicSpGen = 0;      // SG: safety charges within the overheads, not discounted
    double misuraCostiSicur = 0;      // safety costs, not discounted
    double baseDAsta1 = 0;            // lump-sum works at tender base, net of safety charges
    double oneriSicur1 = 0;           // their safety charges
    double ribasso1 = 0;              // the award discount on the lump-sum works, per cent
    double importoContratto = 0;      // the contract amount the payment certificate quotes
    double sommeADisposizione = 0;
    double anticipazione = 0;
    ModoRibasso modo = ModoRibasso::VociAlNettoSicurezza;

    // 0 no works amounts, 1 lump-sum works only, 2 both, 3 measured works only.
    int tipoLavori() const;
    // "TOTALE SICUREZZA": safety costs + overhead safety charges; and "IMPORTO DI CONTRATTO AL NETTO DEL
    // RIBASSO": net works + labour + safety costs + overhead safety charges. Each term rounded with the
    // amount pattern and added exactly, so the printed terms add up to the printed total.
    double totaleSicurezza(const QString& modelloImporti) const;
    double importoContrattoNetto(const QString& modelloImporti) const;
};

Risultato<CifreContratto> leggiCifreContratto(Archivio& lavoro);

// Why the safety share of the net amount cannot be worked out with these figures in their mode, or
// nothing when it can: mode 2 divides by net works + safety costs, mode 3 by IL + MDO + SG. The contract
// window warns with it when saving; the net amount gives it as its error.
std::optional<QString> avvisoQuotaSicurezza(const CifreContratto& contratto);

// The measured amount and labour of one section of the job, in the order of its "Sezioni" list: each
// the exact sum of its measurements' rounded amounts.
struct ImportoSezione {
    double importo = 0;
    double manodopera = 0;
};

// The net amount of the measured works and the parts it is made of, each rounded with the printed
// amount pattern; netto is their exact sum, so a document printing the parts adds up to the cent to
// the net amount every other document uses.
//   mode 1: lavori = S, the sum of every section (at offered prices); netto = lavori.
//   mode 2: S at list prices; quotaSicurezza T = S / (net works + safety costs) x safety costs;
//           ribassati = (S - T) x (1 - r / 100); netto = T + ribassati.
//   mode 3: A1, M1 the amount and labour of the first section, A2 the amount of the second;
//           quotaSicurezza S = SG x A1 / (IL + MDO + SG); soggettoARibasso = A1 - M1 - S;
//           ribassati = soggettoARibasso x (1 - r / 100); manodopera = M1; costiSicurezza = A2;
//           netto = ribassati + M1 + S + A2. Sections past the second are not part of it.
struct NettoLavori {
    ModoRibasso modo = ModoRibasso::VociAlNettoSicurezza;
    double lavori = 0;           // S: every section's amount
    double quotaSicurezza = 0;   // T (mode 2) or S (mode 3)
    double soggettoARibasso = 0; // mode 2: S - T; mode 3: A1 - M1 - S
    double ribassati = 0;
    double manodopera = 0;       // mode 3: M1
    double costiSicurezza = 0;   // mode 3: A2
    double netto = 0;
};

// `NettoLavoriMisura`: fails with avvisoQuotaSicurezza's text when the safety share divides by zero an
// amount that is not 0 (with nothing to share the share is 0).
Risultato<NettoLavori> NettoLavoriMisura(const CifreContratto& contratto, const QList<ImportoSezione>& sezioni,
                                         const FormatiNumerici& formati);

} // namespace lvx
