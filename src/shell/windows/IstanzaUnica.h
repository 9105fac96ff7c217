#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace lvx {

// One running program per user. The first start listens on a local socket in the user's runtime folder
// (private to the user); a later start, say a double-click on a job in the file manager, hands its file
// to the running program and ends, so a job is never open twice. A socket left behind by a program that
// crashed is removed, never an obstacle.
//
// What passes on the socket: the later start writes the file's absolute path (empty: just show the
// program) as one UTF-8 line; the running program answers "ok" once it has the line.
class IstanzaUnica : public QObject {
    Q_OBJECT
public:
    // The socket's path: in the user's runtime folder (XDG_RUNTIME_DIR, else the one Qt makes for the
    // user, mode 0700).
    static QString percorsoPredefinito();

    explicit IstanzaUnica(QString percorso = percorsoPredefinito(), QObject* parent = nullptr);
    ~IstanzaUnica() override;

    const QString& percorso() const { return percorso_; }

    // Hands the file to the running program; true when it took it. False at once when none runs (no
    // socket, or one nobody listens on), or when it does not answer within attesaMs.
    bool consegna(const QString& file, int attesaMs = 5000) const;

    // Becomes the running program: listens for later starts, removing a socket nobody listens on. False,
    // with the reason in errore, when it cannot (another program listens, the folder is not writable):
    // the program then works alone.
    bool ascolta(QString* errore = nullptr);

Q_SIGNALS:
    // A later start handed over a file (empty: it asked only to be shown).
    void fileRicevuto(const QString& percorso);

private:
    void connessione();

    QString percorso_;
    QLocalServer* server_ = nullptr;
};

} // namespace lvx
