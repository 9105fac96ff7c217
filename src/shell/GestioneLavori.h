#pragma once

#include "shell/ElencoRecenti.h"
#include "state/StatoProgramma.h"

#include <QObject>
#include <functional>

namespace lvx {

class FileIni;
class Interazione;

// The life of a job: creating, opening (from the dialog, the recent list or the command line), the
// backup copy, closing, and what is loaded into the program state when a job opens. The main window
// only wires its commands here and shows caption(), pannelloLavoro() and the recent list.
class GestioneLavori : public QObject {
    Q_OBJECT
public:
    GestioneLavori(StatoProgramma& stato, FileIni& ini, Interazione& interazione, QObject* parent = nullptr);

    // Tells whether child windows are open: a job can be switched only when none is.
    void impostaControlloFinestre(std::function<bool()> finestreAperte);

    // Formats, backup flag and recent jobs from section "Main" of the settings file.
    void leggiImpostazioni();
    // Writes the recent jobs ("File1".."File4"); false when the file could not be written.
    bool scriviRecenti();
    const ElencoRecenti& recenti() const { return recenti_; }

    static QString didascaliaIniziale();
    const QString& didascalia() const { return didascalia_; }
    const QString& pannelloLavoro() const { return pannelloLavoro_; }

    // The commands of the "&File" menu; true when a job was opened.
    bool nuovoLavoro();
    bool apriLavoroEsistente();
    bool apriRecente(int voce);
    // Opens the job named on the command line, as "&Apri lavoro esistente" does after its dialog.
    bool apriFile(const QString& percorso);
    void chiudiLavoro();

    // The archive path for the name chosen in the new-job dialog: the file name loses its own extension
    // (whatever dots the folders have) and takes ".LVX". An empty name is refused.
    static Risultato<QString> nomeNuovoLavoro(const QString& scelto);
    // The backup copy of a job: its name with ".bak" in place of the extension, never the job itself.
    static QString percorsoBackup(const QString& lavoro);
    // Creates a job archive with the whole schema; never touches an existing file.
    static Risultato<void> creaArchivioLavoro(const QString& percorso);

    // Asks for the new job's name and creates it; the path, or empty when cancelled or failed.
    QString creaNuovoLavoro();
    bool LeggiParametri();
    bool CaricaDatiAppalto();

Q_SIGNALS:
    // Caption, panel 3 or the recent list changed.
    void lavoroCambiato();

private:
    bool finestreLibere();
    bool controllaVersione(Archivio& archivio);
    bool offriBackup(const QString& percorso);
    // A job just created needs neither the version check nor the backup copy.
    enum class Apertura { Nuovo, Esistente };
    bool apriComeLavoro(const QString& percorso, const QString& prefisso, Apertura apertura);
    void mostraNessunLavoro();

    StatoProgramma& stato_;
    FileIni& ini_;
    Interazione& interazione_;
    std::function<bool()> finestreAperte_;
    ElencoRecenti recenti_;
    QString didascalia_;
    QString pannelloLavoro_;
};

} // namespace lvx
