#pragma once

#include "archive/Archivio.h"
#include "archive/PoolArchivi.h"
#include "archive/TestoGriglia.h"

#include <QString>
#include <array>
#include <memory>

namespace lvx {

// The five rounding/display formats, named after their settings keys ("Cal" rounds values before they
// are used further, "Sta" rounds and shows printed values). An empty pattern is the general format.
struct FormatiNumerici {
    QString App_Q_Sta;
    QString App_PU_Cal;
    QString App_PU_Sta;
    QString App_Imp_Cal;
    QString App_Imp_Sta;

    bool operator==(const FormatiNumerici&) const = default;
};

// Contract data every accounting window shares, loaded when a job opens (CaricaDatiAppalto).
struct DatiContratto {
    int TipoLavori = 0; // 0 no amounts, 1 lump-sum works only, 2 both, 3 measured works only
    TabellaTesto CategorieMisura;
    TabellaTesto CategorieCorpo;
    TabellaTesto CodificaFinanziamento; // cell (0, 0): the coding's title; (1, r) code, (2, r) description
    TabellaTesto CodificaManodopera;
    TabellaTesto CodificaSupplementare;

    void svuota() { *this = DatiContratto{}; }
};

// The table-name slots (NomiTabelle): slots 1-4 name tables of the current price list, the others
// tables of the job; the archive list (F3) offers slots 1-9.
namespace slotTabelle {
inline constexpr int numero = 15;
inline constexpr int primoElenco = 1;
inline constexpr int ultimoElenco = 4;
inline constexpr int ultimoListaArchivi = 9;
inline constexpr bool eDiElenco(int slot) { return slot >= primoElenco && slot <= ultimoElenco; }
} // namespace slotTabelle

// The state of the whole program, owned by the main window and handed to every window that needs it.
struct StatoProgramma {
    // The program's own folder for data: the price lists offered by the archive list, relative names.
    // ~/.local/share/lvx, made at the first start with a sample price list in it.
    QString cartellaProgramma;

    // The open job: full path (empty when none), its folder, its archive.
    QString CodiceLavoro;
    QString CartellaLavoro;
    std::unique_ptr<Archivio> DbLavoro;

    // The price list opened from the toolbar for browsing and editing (DbElenco) and its path (NomeElenco,
    // empty: none), both until the browser closes.
    std::unique_ptr<Archivio> DbElenco;
    QString NomeElenco;

    // The formats in force: those of the settings file, replaced by the job's "Parametri" while a job
    // is open. formatiImpostazioni keeps the settings file's own, so every job starts from them.
    FormatiNumerici formati;
    FormatiNumerici formatiImpostazioni;
    bool offriBackup = false;

    DatiContratto contratto;

    // An earlier version of the open job, chosen from the hub's print menu and opened read-only for the
    // variant report and the comparison; it stays open until the next choice or the job's closing.
    std::unique_ptr<Archivio> DbConfronto;

    // The price lists opened for lookups and the current one (DbConsultazione); position 0 is the job.
    PoolArchivi pool;
    Archivio* DbConsultazione() const { return pool.corrente(); }

    // Table-name slots: windows open tables by slot number.
    std::array<QString, slotTabelle::numero> NomiTabelle;

    // The printer the user last chose for this program (empty: the system's default). Choosing one never
    // changes the system's default printer.
    QString stampante;

    // PDFs written as PDF/A-2b (section "Main", key "PDFA": 0 turns it off).
    bool pdfA = true;

    bool lavoroAperto() const { return !CodiceLavoro.isEmpty() && DbLavoro != nullptr; }
};

// The table-name slots as the program fills them at start.
std::array<QString, slotTabelle::numero> nomiTabellePredefiniti();

// The user's data folder of the program, created when missing.
Risultato<QString> preparaCartellaProgramma();
// Puts the sample price list into the data folder the first time; a copy that fails is reported and tried
// again at the next start, one the user deleted is not made again.
Risultato<void> copiaElencoDiEsempio(const QString& cartella);


} // namespace lvx
