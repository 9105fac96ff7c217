#include "shell/windows/IstanzaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace lvx {

namespace {

// A path is one line; anything longer is not one of ours.
constexpr qint64 rigaMassima = 64 * 1024;
const QByteArray risposta = QByteArrayLiteral("ok\n");

// Whether a program listens on the socket, even one too busy to answer.
bool inAscolto(const QString& percorso) {
    QLocalSocket socket;
    socket.connectToServer(percorso);
    return socket.waitForConnected(1000);
}

} // namespace

QString IstanzaUnica::percorsoPredefinito() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QStringLiteral("lvx-istanza"));
}

IstanzaUnica::IstanzaUnica(QString percorso, QObject* parent) : QObject(parent), percorso_(std::move(percorso)) {}

IstanzaUnica::~IstanzaUnica() = default;

bool IstanzaUnica::consegna(const QString& file, int attesaMs) const {
    QLocalSocket socket;
    socket.connectToServer(percorso_);
    if (!socket.waitForConnected(attesaMs))
        return false;
    socket.write(file.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(attesaMs))
        return false;
    // The answer says the line reached the running program, which then opens the file in its own time.
    while (socket.bytesAvailable() < risposta.size())
        if (!socket.waitForReadyRead(attesaMs))
            return false;
    return socket.read(risposta.size()) == risposta;
}

bool IstanzaUnica::ascolta(QString* errore) {
    if (server_)
        return true;
    // Another program listening keeps its socket: the socket is put in place by renaming, which would
    // take it from that program without a word.
    if (inAscolto(percorso_)) {
        if (errore)
            *errore = QStringLiteral("Un altro avvio del programma è in ascolto su %1.").arg(percorso_);
        return false;
    }
    auto* server = new QLocalServer(this);
    // Only the user's own programs may connect; the folder is the user's alone as well.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(percorso_)) {
        if (server->serverError() != QAbstractSocket::AddressInUseError) {
            if (errore)
                *errore = server->errorString();
            delete server;
            return false;
        }
        // A socket nobody answers on: left by a program that ended without removing it.
        QLocalServer::removeServer(percorso_);
        if (!server->listen(percorso_)) {
            if (errore)
                *errore = server->errorString();
            delete server;
            return false;
        }
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &IstanzaUnica::connessione);
    return true;
}

void IstanzaUnica::connessione() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guardia(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guardia] {
            if (!guardia)
                return;
            QLocalSocket* s = guardia.data();
            if (!s->canReadLine()) {
                if (s->bytesAvailable() > rigaMassima)
                    s->abort();
                return;
            }
            QByteArray riga = s->readLine(rigaMassima);
            if (riga.endsWith('\n'))
                riga.chop(1);
            const QString file = QString::fromUtf8(riga);
            s->write(risposta);
            s->flush();
            s->disconnectFromServer();
            // The file opens once the later start has its answer: opening may ask questions.
            QMetaObject::invokeMethod(this, [this, file] { Q_EMIT fileRicevuto(file); }, Qt::QueuedConnection);
        });
    }
}

} // namespace lvx
