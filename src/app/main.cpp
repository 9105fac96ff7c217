#include "base/FileIni.h"
#include "shell/windows/FinestraPrincipale.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lvx"));
    QApplication::setApplicationDisplayName(QStringLiteral("LVX"));
    QApplication::setApplicationVersion(QStringLiteral(LVX_VERSIONE));

    QCommandLineParser argomenti;
    argomenti.setApplicationDescription(QStringLiteral("Computo metrico estimativo e contabilità dei lavori pubblici"));
    argomenti.addHelpOption();
    argomenti.addVersionOption();
    argomenti.addPositionalArgument(QStringLiteral("lavoro"), QStringLiteral("archivio di lavoro (.LVX) da aprire"),
                                    QStringLiteral("[LAVORO.LVX]"));
    argomenti.process(app);

    const QString percorsoIni = lvx::FileIni::percorsoUtente();
    QString errore;
    if (!lvx::FileIni::creaSeManca(percorsoIni, &errore))
        QMessageBox::warning(nullptr, QStringLiteral("LVX"), errore);

    lvx::FinestraPrincipale finestra(percorsoIni);
    finestra.show();
    if (!argomenti.positionalArguments().isEmpty())
        finestra.apriAllAvvio(QFileInfo(argomenti.positionalArguments().first()).absoluteFilePath());
    return app.exec();
}
