// One running program per user: a later start hands its file over through the socket and ends; a socket
// left by a program that crashed is removed; one another program listens on is left alone.
#include "shell/windows/IstanzaUnica.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lvx;

namespace {

class Istanza : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.isValid());
        runtime = cartella.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        socket = QDir(runtime).filePath(QStringLiteral("lvx-istanza"));
    }
    // The program started offscreen with this test's runtime, settings and data folders.
    std::unique_ptr<QProcess> avvia(const QStringList& argomenti) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), cartella.filePath(QStringLiteral("config")));
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), cartella.filePath(QStringLiteral("dati")));
        p->setProcessEnvironment(ambiente);
        p->setWorkingDirectory(cartella.path());
        p->start(QStringLiteral(LVX_PROGRAMMA), argomenti);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    QTemporaryDir cartella;
    QString runtime;
    QString socket;
};

// A later start of the program hands over the job named on its command line, as an absolute path, and
// ends at once with success.
TEST_F(Istanza, ConsegnaIlFileAlProgrammaInCorso) {
    IstanzaUnica inCorso(socket);
    ASSERT_TRUE(inCorso.ascolta());
    QSignalSpy ricevuti(&inCorso, &IstanzaUnica::fileRicevuto);
    auto secondo = avvia({QStringLiteral("Strada.LVX")});
    ASSERT_TRUE(ricevuti.wait(20000));
    ASSERT_TRUE(secondo->waitForFinished(20000));
    EXPECT_EQ(secondo->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(secondo->exitCode(), 0);
    ASSERT_EQ(ricevuti.size(), 1);
    EXPECT_EQ(ricevuti[0][0].toString(), QFileInfo(cartella.filePath(QStringLiteral("Strada.LVX"))).absoluteFilePath());
}

// A socket nobody listens on (its program crashed) is no obstacle: nothing is handed over, the new
// program takes its place. One a program listens on is left to it.
TEST_F(Istanza, SocketAbbandonatoEOccupato) {
    const int descrittore = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descrittore, 0);
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    const QByteArray nome = QFile::encodeName(socket);
    ASSERT_LT(static_cast<size_t>(nome.size()), sizeof indirizzo.sun_path);
    std::copy(nome.begin(), nome.end(), indirizzo.sun_path);
    ASSERT_EQ(::bind(descrittore, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo), 0);
    ::close(descrittore);
    ASSERT_TRUE(QFileInfo::exists(socket));

    IstanzaUnica nuova(socket);
    QElapsedTimer orologio;
    orologio.start();
    EXPECT_FALSE(nuova.consegna(QStringLiteral("/tmp/x.LVX")));
    EXPECT_LT(orologio.elapsed(), 3000);
    QString errore;
    EXPECT_TRUE(nuova.ascolta(&errore)) << errore.toStdString();

    IstanzaUnica altra(socket);
    EXPECT_FALSE(altra.ascolta());
    EXPECT_TRUE(QFileInfo::exists(socket));
}

// Two starts of the real program: the second hands its job to the first and ends; the first goes on.
TEST_F(Istanza, DueAvviiDelProgramma) {
    auto primo = avvia({});
    QElapsedTimer orologio;
    orologio.start();
    while (!QFileInfo::exists(socket) && orologio.elapsed() < 20000 && primo->state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(socket)) << primo->readAllStandardError().toStdString();
    auto secondo = avvia({QStringLiteral("Strada.LVX")});
    ASSERT_TRUE(secondo->waitForFinished(20000));
    EXPECT_EQ(secondo->exitCode(), 0);
    EXPECT_EQ(primo->state(), QProcess::Running);
    primo->kill();
    primo->waitForFinished(10000);
}

} // namespace
