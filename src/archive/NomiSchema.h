#pragma once

#include <QList>
#include <array>
#include <QString>

namespace lvx {

struct DefinizioneTabella;

// The names the code reaches tables and fields by. Every name is declared here once, beside the
// registry it belongs to; a test checks each of them against the schema registry (Schema.cpp), so a
// misspelt name or a field moved in the registry fails there, not in a window.

// Which registry a name belongs to: the job archive's tables or the price list's.
enum class Registro { Lavoro, Elenco };

// A table of the registry, by name.
class TabellaSchema {
public:
    TabellaSchema(Registro registro, const char* nome);
    Registro registro() const { return registro_; }
    const QString& nome() const { return nome_; }
    operator const QString&() const { return nome_; }
    // The table as the registry defines it; nullptr only for a name the registry lacks.
    const DefinizioneTabella* definizione() const;

    // Every table name declared, for the test against the registry.
    static const QList<const TabellaSchema*>& tutte();

private:
    Registro registro_;
    QString nome_;
};

// A field of a registry table, by name; its position is looked up in the registry once, when the
// program starts, so reading a field by name costs no more than by a counted position.
class CampoSchema {
public:
    CampoSchema(const TabellaSchema& tabella, const char* nome);
    const TabellaSchema& tabella() const { return tabella_; }
    const QString& nome() const { return nome_; }
    operator const QString&() const { return nome_; }
    // The field's position in its table; -1 only for a name the registry lacks (which the test refuses).
    int indice() const { return indice_; }

    // Every field name declared, for the test against the registry.
    static const QList<const CampoSchema*>& tutti();

private:
    const TabellaSchema& tabella_;
    QString nome_;
    int indice_;
};

namespace tabelle {
// Job archive.
inline const TabellaSchema Versione{Registro::Lavoro, "Versione"};
inline const TabellaSchema Appalto{Registro::Lavoro, "Appalto"};
inline const TabellaSchema Blocchi{Registro::Lavoro, "Blocchi"};
inline const TabellaSchema DatiGenerali{Registro::Lavoro, "Dati Generali"};
inline const TabellaSchema SezioniLavoro{Registro::Lavoro, "Sezioni"};
inline const TabellaSchema LavoriACorpo{Registro::Lavoro, "Lavori a corpo"};
inline const TabellaSchema GruppiLavoro{Registro::Lavoro, "Gruppi"};
inline const TabellaSchema LibrettoMisure{Registro::Lavoro, "Libretto delle misure"};
inline const TabellaSchema Parametri{Registro::Lavoro, "Parametri"};
inline const TabellaSchema Epu{Registro::Lavoro, "EPU"};
inline const TabellaSchema PrezziOfferti{Registro::Lavoro, "Prezzi Offerti"};
inline const TabellaSchema Computo{Registro::Lavoro, "Computo"};
inline const TabellaSchema Stampa{Registro::Lavoro, "Stampa"};
inline const TabellaSchema StampaCertificati{Registro::Lavoro, "Stampa Certificati"};
inline const TabellaSchema StampaLibretti{Registro::Lavoro, "Stampa Libretti"};
inline const TabellaSchema StampaRegistro{Registro::Lavoro, "Stampa Registro"};
inline const TabellaSchema StampaSal{Registro::Lavoro, "Stampa SAL"};
inline const TabellaSchema StampaSommario{Registro::Lavoro, "Stampa Sommario"};
inline const TabellaSchema Sicurezza{Registro::Lavoro, "Sicurezza"};
// Price-list archive.
inline const TabellaSchema Sezioni{Registro::Elenco, "Sezioni"};
inline const TabellaSchema Gruppi{Registro::Elenco, "Gruppi"};
inline const TabellaSchema Capitoli{Registro::Elenco, "Capitoli"};
inline const TabellaSchema Tipi{Registro::Elenco, "Tipi"};
inline const TabellaSchema Voci{Registro::Elenco, "Voci"};
inline const TabellaSchema Prezzi{Registro::Elenco, "Prezzi"};
} // namespace tabelle

namespace campi {
namespace versione {
inline const CampoSchema NumeroVersione{tabelle::Versione, "Numero Versione"};
} // namespace versione

namespace appalto {
// The texts the documents print on their covers and headings.
inline const CampoSchema LavoriDi{tabelle::Appalto, "Lavori di"};
inline const CampoSchema EnteAppaltante{tabelle::Appalto, "Ente appaltante"};
inline const CampoSchema DittaApp{tabelle::Appalto, "Ditta app"};
inline const CampoSchema SedeDitta{tabelle::Appalto, "Sede ditta"};
inline const CampoSchema Contratto{tabelle::Appalto, "Contratto"};
inline const CampoSchema ArticoloCapitolato{tabelle::Appalto, "Articolo capitolato"};
inline const CampoSchema AssINAIL{tabelle::Appalto, "Ass INAIL"};
inline const CampoSchema ImportoLavori{tabelle::Appalto, "Importo lavori"};
inline const CampoSchema Anticipazione{tabelle::Appalto, "Anticipazione"};
inline const CampoSchema SommeADisposizione{tabelle::Appalto, "Somme a disposizione"};
inline const CampoSchema MisuraLavoriNetto{tabelle::Appalto, "Misura_lavori_netto"};
inline const CampoSchema MisuraCostiSicur{tabelle::Appalto, "Misura_costi_sicur"};
inline const CampoSchema MisuraRibasso{tabelle::Appalto, "Misura_ribasso"};
inline const CampoSchema ApplRibasso{tabelle::Appalto, "Appl_ribasso"};
inline const CampoSchema OneriSicur1{tabelle::Appalto, "Oneri_sicur1"};
inline const CampoSchema Ribasso1{tabelle::Appalto, "Ribasso1"};
inline const CampoSchema MisuraManodopera{tabelle::Appalto, "Misura_manodopera"};
inline const CampoSchema MisuraOnSicSpGen{tabelle::Appalto, "Misura_on_sic_sp_gen"};
inline const CampoSchema ImportoContratto{tabelle::Appalto, "Importo contratto"};
inline const CampoSchema Categorie{tabelle::Appalto, "Categorie"};
inline const CampoSchema BaseDAsta1{tabelle::Appalto, "Base_d_asta1"};
inline const CampoSchema Categorie1{tabelle::Appalto, "Categorie1"};
// The codings whose codes mark the bill's lines by measured-works and lump-sum category.
inline const CampoSchema Codifica{tabelle::Appalto, "Codifica"};
inline const CampoSchema Codifica1{tabelle::Appalto, "Codifica1"};
// The numbers of the codings used for financing, labour and the supplementary coding.
inline const CampoSchema Codifica2{tabelle::Appalto, "Codifica2"};
inline const CampoSchema Codifica3{tabelle::Appalto, "Codifica3"};
inline const CampoSchema Codifica4{tabelle::Appalto, "Codifica4"};
} // namespace appalto

namespace blocchi {
inline const CampoSchema Blocco{tabelle::Blocchi, "Blocco"};
inline const CampoSchema Descrizione{tabelle::Blocchi, "Descrizione"};
inline const CampoSchema Importo{tabelle::Blocchi, "Importo"};
inline const CampoSchema ID{tabelle::Blocchi, "ID"};
} // namespace blocchi

// The job's own sections and groups (the same fields as the price list's).
namespace sezioniLavoro {
inline const CampoSchema Sezione{tabelle::SezioniLavoro, "Sezione"};
inline const CampoSchema Descrizione{tabelle::SezioniLavoro, "Descrizione"};
inline const CampoSchema ID{tabelle::SezioniLavoro, "ID"};
} // namespace sezioniLavoro

namespace gruppiLavoro {
inline const CampoSchema Gruppo{tabelle::GruppiLavoro, "Gruppo"};
inline const CampoSchema Descrizione{tabelle::GruppiLavoro, "Descrizione"};
inline const CampoSchema ID{tabelle::GruppiLavoro, "ID"};
} // namespace gruppiLavoro

namespace datiGenerali {
inline const CampoSchema Descrizione{tabelle::DatiGenerali, "Descrizione"};
inline const CampoSchema DataInizio{tabelle::DatiGenerali, "Data inizio"};
inline const CampoSchema UltimaRevisione{tabelle::DatiGenerali, "Ultima revisione"};
inline const CampoSchema Note{tabelle::DatiGenerali, "Note"};
// The title and the code list of coding k (1-10) are the fields "Codifica k" and "Codici k".
inline constexpr int numeroCodifiche = 10;
QString titoloCodifica(int k);
QString codiciCodifica(int k);
} // namespace datiGenerali

namespace parametri {
inline const CampoSchema AppPuCal{tabelle::Parametri, "App_PU_Cal"};
inline const CampoSchema AppPuSta{tabelle::Parametri, "App_PU_Sta"};
inline const CampoSchema AppImpCal{tabelle::Parametri, "App_Imp_Cal"};
inline const CampoSchema AppImpSta{tabelle::Parametri, "App_Imp_Sta"};
} // namespace parametri

namespace epu {
inline const CampoSchema Sezione{tabelle::Epu, "Sezione"};
inline const CampoSchema Voce{tabelle::Epu, "Voce"};
inline const CampoSchema DescRidotta{tabelle::Epu, "Desc ridotta"};
inline const CampoSchema DescEstesa{tabelle::Epu, "Desc estesa"};
inline const CampoSchema Descrizione{tabelle::Epu, "Descrizione"};
inline const CampoSchema UM{tabelle::Epu, "UM"};
inline const CampoSchema Prezzo{tabelle::Epu, "Prezzo"};
inline const CampoSchema Sic{tabelle::Epu, "Sic"};
inline const CampoSchema PercMdO{tabelle::Epu, "PercMdO"};
inline const CampoSchema Manodopera{tabelle::Epu, "Manodopera"};
inline const CampoSchema Gruppo{tabelle::Epu, "Gruppo"};
inline const CampoSchema ID{tabelle::Epu, "ID"};
} // namespace epu

// The contract's offered prices: the fields of "EPU" under the same names, then the offer.
namespace prezziOfferti {
inline const CampoSchema Sezione{tabelle::PrezziOfferti, "Sezione"};
inline const CampoSchema Voce{tabelle::PrezziOfferti, "Voce"};
inline const CampoSchema DescRidotta{tabelle::PrezziOfferti, "Desc ridotta"};
inline const CampoSchema DescEstesa{tabelle::PrezziOfferti, "Desc estesa"};
inline const CampoSchema Descrizione{tabelle::PrezziOfferti, "Descrizione"};
inline const CampoSchema UM{tabelle::PrezziOfferti, "UM"};
inline const CampoSchema Prezzo{tabelle::PrezziOfferti, "Prezzo"};
inline const CampoSchema Sic{tabelle::PrezziOfferti, "Sic"};
inline const CampoSchema PercMdO{tabelle::PrezziOfferti, "PercMdO"};
inline const CampoSchema Manodopera{tabelle::PrezziOfferti, "Manodopera"};
inline const CampoSchema Gruppo{tabelle::PrezziOfferti, "Gruppo"};
inline const CampoSchema ID{tabelle::PrezziOfferti, "ID"};
inline const CampoSchema PrezzoOfferto{tabelle::PrezziOfferti, "Prezzo offerto"};
inline const CampoSchema Ribasso{tabelle::PrezziOfferti, "Ribasso"};
} // namespace prezziOfferti

namespace computo {
inline const CampoSchema Blocco{tabelle::Computo, "Blocco"};
inline const CampoSchema Sezione{tabelle::Computo, "Sezione"};
inline const CampoSchema Voce{tabelle::Computo, "Voce"};
inline const CampoSchema Progr{tabelle::Computo, "Progr"};
inline const CampoSchema Descrizione{tabelle::Computo, "Descrizione"};
inline const CampoSchema Espressione{tabelle::Computo, "Espressione"};
inline const CampoSchema Quant{tabelle::Computo, "Quant"};
inline const CampoSchema Importo{tabelle::Computo, "Importo"};
inline const CampoSchema Manodopera{tabelle::Computo, "Manodopera"};
inline const CampoSchema ID{tabelle::Computo, "ID"};
// The code of a line in coding k (1-10) is the field "Cod k", right after ID.
inline constexpr int numeroCodici = 10;
int campoCodice(int k);
} // namespace computo

// The measurement books: "Libretto delle misure" (measured works) and "Lavori a corpo" (lump-sum works)
// have the same fields in the same order, so these names and positions serve both tables.
namespace libretto {
inline const CampoSchema Chiave{tabelle::LibrettoMisure, "Chiave"};
inline const CampoSchema Libretto{tabelle::LibrettoMisure, "Libretto"};
inline const CampoSchema Misura{tabelle::LibrettoMisure, "Misura"};
inline const CampoSchema DataMisura{tabelle::LibrettoMisure, "Data misura"};
inline const CampoSchema Sezione{tabelle::LibrettoMisure, "Sezione"};
inline const CampoSchema Voce{tabelle::LibrettoMisure, "Voce"};
inline const CampoSchema Annotazioni{tabelle::LibrettoMisure, "Annotazioni"};
inline const CampoSchema Sviluppi{tabelle::LibrettoMisure, "Sviluppi"};
inline const CampoSchema Allegati{tabelle::LibrettoMisure, "Allegati"};
inline const CampoSchema CodiceForfait{tabelle::LibrettoMisure, "Codice forfait"};
inline const CampoSchema CategoriaOpere{tabelle::LibrettoMisure, "Categoria opere"};
inline const CampoSchema CodiceSuppl{tabelle::LibrettoMisure, "Codice suppl"};
inline const CampoSchema DataStampa{tabelle::LibrettoMisure, "Data stampa"};
inline const CampoSchema PaginaLibretto{tabelle::LibrettoMisure, "Pagina libretto"};
inline const CampoSchema NumeroCont{tabelle::LibrettoMisure, "Numero cont"};
inline const CampoSchema Quant{tabelle::LibrettoMisure, "Quant"};
inline const CampoSchema Importo{tabelle::LibrettoMisure, "Importo"};
inline const CampoSchema MdO{tabelle::LibrettoMisure, "MdO"};
inline const CampoSchema Codifica2{tabelle::LibrettoMisure, "Codifica2"};
inline const CampoSchema Codifica3{tabelle::LibrettoMisure, "Codifica3"};
inline const CampoSchema Codifica4{tabelle::LibrettoMisure, "Codifica4"};
} // namespace libretto

namespace stampaCertificati {
inline const CampoSchema Certificato{tabelle::StampaCertificati, "Certificato"};
inline const CampoSchema Data{tabelle::StampaCertificati, "Data"};
inline const CampoSchema Rata{tabelle::StampaCertificati, "Rata"};
inline const CampoSchema Contratto{tabelle::StampaCertificati, "Contratto"};
inline const CampoSchema Certifica{tabelle::StampaCertificati, "Certifica"};
inline const CampoSchema Assicurazioni{tabelle::StampaCertificati, "Assicurazioni"};
inline const CampoSchema DirettoreLavori{tabelle::StampaCertificati, "Direttore lavori"};
inline const CampoSchema Importi{tabelle::StampaCertificati, "Importi"};
inline const CampoSchema ImportoCertificato{tabelle::StampaCertificati, "Importo certificato"};
inline const CampoSchema Luogo{tabelle::StampaCertificati, "Luogo"};
inline const CampoSchema Data2{tabelle::StampaCertificati, "Data2"};
inline const CampoSchema Dettaglio{tabelle::StampaCertificati, "Dettaglio"};
} // namespace stampaCertificati

namespace sicurezza {
inline const CampoSchema Ribasso{tabelle::Sicurezza, "Ribasso"};
inline const CampoSchema Tipologia{tabelle::Sicurezza, "Tipologia"};
inline const CampoSchema Natura{tabelle::Sicurezza, "Natura"};
inline const CampoSchema Difficolta{tabelle::Sicurezza, "Difficoltà"};
inline const CampoSchema Rischio{tabelle::Sicurezza, "Rischio"};
inline const CampoSchema Amianto{tabelle::Sicurezza, "Amianto"};
inline const CampoSchema Demolizioni{tabelle::Sicurezza, "Demolizioni"};
inline const CampoSchema Prefabbr{tabelle::Sicurezza, "Prefabbr"};
// The squad: a count and an hourly cost for each worker line, "OpSpecN", "OpSpecC", ... "L3C".
inline const std::array<CampoSchema, 10> Squadra{{{tabelle::Sicurezza, "OpSpecN"}, {tabelle::Sicurezza, "OpSpecC"},
                                                  {tabelle::Sicurezza, "OpQualN"}, {tabelle::Sicurezza, "OpQualC"},
                                                  {tabelle::Sicurezza, "ManSpecN"}, {tabelle::Sicurezza, "ManSpecC"},
                                                  {tabelle::Sicurezza, "L5N"}, {tabelle::Sicurezza, "L5C"},
                                                  {tabelle::Sicurezza, "L3N"}, {tabelle::Sicurezza, "L3C"}}};
} // namespace sicurezza

// Price-list archive.
namespace sezioni {
inline const CampoSchema Sezione{tabelle::Sezioni, "Sezione"};
inline const CampoSchema Descrizione{tabelle::Sezioni, "Descrizione"};
inline const CampoSchema ID{tabelle::Sezioni, "ID"};
} // namespace sezioni

namespace gruppi {
inline const CampoSchema Gruppo{tabelle::Gruppi, "Gruppo"};
inline const CampoSchema Descrizione{tabelle::Gruppi, "Descrizione"};
inline const CampoSchema ID{tabelle::Gruppi, "ID"};
} // namespace gruppi

namespace capitoli {
inline const CampoSchema Sezione{tabelle::Capitoli, "Sezione"};
inline const CampoSchema Capitolo{tabelle::Capitoli, "Capitolo"};
inline const CampoSchema Descrizione{tabelle::Capitoli, "Descrizione"};
inline const CampoSchema ID{tabelle::Capitoli, "ID"};
} // namespace capitoli

namespace tipi {
inline const CampoSchema Sezione{tabelle::Tipi, "Sezione"};
inline const CampoSchema Tipo{tabelle::Tipi, "Tipo"};
inline const CampoSchema Descrizione{tabelle::Tipi, "Descrizione"};
inline const CampoSchema ID{tabelle::Tipi, "ID"};
} // namespace tipi

namespace voci {
inline const CampoSchema Sezione{tabelle::Voci, "Sezione"};
inline const CampoSchema Voce{tabelle::Voci, "Voce"};
inline const CampoSchema DescRidotta{tabelle::Voci, "Desc ridotta"};
inline const CampoSchema DescEstesa{tabelle::Voci, "Desc estesa"};
inline const CampoSchema ID{tabelle::Voci, "ID"};
} // namespace voci

namespace prezzi {
inline const CampoSchema Sezione{tabelle::Prezzi, "Sezione"};
inline const CampoSchema Voce{tabelle::Prezzi, "Voce"};
inline const CampoSchema Descrizione{tabelle::Prezzi, "Descrizione"};
inline const CampoSchema UM{tabelle::Prezzi, "UM"};
inline const CampoSchema Prezzo{tabelle::Prezzi, "Prezzo"};
inline const CampoSchema Sic{tabelle::Prezzi, "Sic"};
inline const CampoSchema PercMdO{tabelle::Prezzi, "PercMdO"};
inline const CampoSchema Manodopera{tabelle::Prezzi, "Manodopera"};
inline const CampoSchema Gruppo{tabelle::Prezzi, "Gruppo"};
inline const CampoSchema ID{tabelle::Prezzi, "ID"};
} // namespace prezzi

namespace stampa {
inline const CampoSchema Pagina{tabelle::Stampa, "Pagina"};
inline const CampoSchema Stampa{tabelle::Stampa, "Stampa"};
} // namespace stampa
} // namespace campi

// The objects a price list may hold besides its tables (see schema::oggettiInterniElenco): the indexes
// and the word index of the browser's list, and the triggers that keep the word index in step.
namespace interni {
inline const QString PrezziPerId = QStringLiteral("Prezzi_ID");
inline const QString PrezziPerCodice = QStringLiteral("Prezzi_Codice");
inline const QString PrezziPerPadre = QStringLiteral("Prezzi_Padre");
inline const QString IndiceParole = QStringLiteral("IndiceParole");
inline const QString ParolePrezziAggiunti = QStringLiteral("IndiceParole_PrezziAggiunti");
inline const QString ParolePrezziModificati = QStringLiteral("IndiceParole_PrezziModificati");
inline const QString ParolePrezziEliminati = QStringLiteral("IndiceParole_PrezziEliminati");
inline const QString ParoleVociAggiunte = QStringLiteral("IndiceParole_VociAggiunte");
inline const QString ParoleVociModificate = QStringLiteral("IndiceParole_VociModificate");
inline const QString ParoleVociEliminate = QStringLiteral("IndiceParole_VociEliminate");
} // namespace interni

} // namespace lvx
