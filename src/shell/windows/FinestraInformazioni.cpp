/*
 * Builds the About dialog: a bold title at twice the default point size, the version from the
 * LVX_VERSIONE macro, a description, and buttons for OK and a system summary. The summary button
 * asks informazioniSistema for its text and shows it as a message through the Interazione passed
 * in.
 */
#include "shell/windows/FinestraInformazioni.h"

#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "base/Interazione.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace lvx {

FinestraInformazioni::FinestraInformazioni(Interazione& interazione, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About ") + titoloProgramma());
    auto* titolo = new QLabel(titoloProgramma(), this);
    QFont f = titolo->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setBold(true);
    titolo->setFont(f);
    auto* versione = new QLabel(QStringLiteral("Version ") + QStringLiteral(LVX_VERSIONE), this);
    auto* descrizione =
        new QLabel(QStringLiteral("Computo metrico estimativo e contabilità dei lavori pubblici"), this);

    auto* pulsanti = new QDialogButtonBox(this);
    QPushButton* ok = pulsanti->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    QPushButton* sistema = pulsanti->addButton(QStringLiteral("&System Info..."), QDialogButtonBox::ActionRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda keeps a reference to interazione, which must outlive the dialog for the button to
    // work.
    connect(sistema, &QPushButton::clicked, this, [&interazione] {
        const QString info = informazioniSistema();
        interazione.messaggio(info.isEmpty() ? QStringLiteral("System Information Is Unavailable At This Time") : info);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(versione);
    layout->addWidget(descrizione);
    layout->addSpacing(12);
    layout->addWidget(pulsanti);
}

QString FinestraInformazioni::informazioniSistema() {
    const QString sqlite = Archivio::versioneSqlite();
    // All seven values go in through one arg call, so a value that itself contains a placeholder
    // such as %2 is not filled in again. An empty SQLite version reads as "non disponibile".
    return QStringLiteral("Sistema operativo: %1\nKernel: %2 %3\nArchitettura: %4\nQt: %5\nSQLite: %6\n"
                          "File delle impostazioni: %7")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()),
             sqlite.isEmpty() ? QStringLiteral("non disponibile") : sqlite, FileIni::percorsoUtente());
}

} // namespace lvx
