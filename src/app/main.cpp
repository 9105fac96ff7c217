/*
 * Starts the Qt application and reads an optional job archive path from the command line. The file
 * is handed to a program already running if there is one. Otherwise the user's ini file is made
 * sure of, the main window is shown, files that later starts hand over are routed to it, and the
 * file is opened.
 */
#include "base/FileIni.h"
#include "base/windows/InterazioneQt.h"
#include "base/windows/TraduzioniQt.h"
#include "shell/windows/FinestraPrincipale.h"
#include "shell/windows/IstanzaUnica.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lvx"));
    QApplication::setApplicationDisplayName(QStringLiteral("LVX"));
    QApplication::setApplicationVersion(QStringLiteral(LVX_VERSIONE));
    lvx::caricaTraduzioniQt(app);

    QCommandLineParser argomenti;
    argomenti.setApplicationDescription(QStringLiteral("Computo metrico estimativo e contabilità dei lavori pubblici"));
    argomenti.addHelpOption();
    argomenti.addVersionOption();
    argomenti.addPositionalArgument(QStringLiteral("lavoro"), QStringLiteral("archivio di lavoro (.LVX) da aprire"),
                                    QStringLiteral("[LAVORO.LVX]"));
    argomenti.process(app);
    // The path is made absolute before any handover, since a relative one depends on this
    // process's working directory.
    const QString file = argomenti.positionalArguments().isEmpty()
                             ? QString()
                             : QFileInfo(argomenti.positionalArguments().first()).absoluteFilePath();

    // A program already running takes the file (or only shows itself) and this start ends.
    lvx::IstanzaUnica istanza;
    if (istanza.consegna(file))
        return 0;

    const QString percorsoIni = lvx::FileIni::percorsoUtente();
    QString errore;
    // A failure is only reported; the program still starts with that ini path.
    if (!lvx::FileIni::creaSeManca(percorsoIni, &errore))
        lvx::InterazioneQt(nullptr, {}).messaggio(errore, lvx::Interazione::Icona::Avviso);

    lvx::FinestraPrincipale finestra(percorsoIni);
    finestra.show();
    // Connected before listening starts, so no file received is lost.
    QObject::connect(&istanza, &lvx::IstanzaUnica::fileRicevuto, &finestra, &lvx::FinestraPrincipale::apriConsegnato);
    // Without the socket the program works alone: later starts open their own window.
    istanza.ascolta();
    if (!file.isEmpty())
        finestra.apriAllAvvio(file);
    return app.exec();
}
