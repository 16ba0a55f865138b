/*
 * Lets one process per user hold a lock file and answer later starts over a local socket. A start
 * first calls PrevInstance: false means it may run and call Listen, true means it can hand its
 * request to the other process with RequestActivation. The request is one line with a title
 * prefix, the reply one line with a decimal handle. The lock, the server and the reason for
 * running unchecked are process-wide statics.
 */
#include "instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <memory>
#include <unistd.h>

namespace platform::Instance {

namespace {

QString key()
{
    return QStringLiteral("Pennivox-%1").arg(getuid());
}

// The lock and the socket both live in the user's runtime directory.
QString runtimePath(const QString& suffix)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QLatin1Char('/') + key() + suffix;
}

std::unique_ptr<QLockFile>& lock()
{
    static std::unique_ptr<QLockFile> l;
    return l;
}

// The application object owns the server and may delete it first; the guarded pointer is then null
// and StopListening deletes nothing.
QPointer<QLocalServer>& server()
{
    static QPointer<QLocalServer> s;
    return s;
}

constexpr int kWaitMs = 3000;

QString& uncheckedReason()
{
    static QString why;
    return why;
}

// True when a running instance listens on the socket. An instance listens right after it took
// the lock, so a start that finds the lock taken gives it a moment.
bool instanceAnswers()
{
    // A refused connection fails quickly, so five attempts with their pauses give a starting
    // instance about half a second to begin listening.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(runtimePath(QStringLiteral(".socket")));
        if (socket.waitForConnected(kWaitMs))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

bool PrevInstance()
{
    // The answer stays the same for the life of the process: neither a held lock nor a failed
    // attempt is tried again.
    if (lock() || !uncheckedReason().isEmpty())
        return false;
    const QString path = runtimePath(QStringLiteral(".lock"));
    auto candidate = std::make_unique<QLockFile>(path);
    // With a stale time of 0 a lock does not expire by age, so an instance that runs for days
    // keeps it.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0) && candidate->error() == QLockFile::LockFailedError) {
        if (instanceAnswers())
            return true;
        // Held while no instance answers: left by one that ended without removing it, or
        // damaged. Such a lock must not stop every later start.
        candidate->removeStaleLockFile();
        candidate->tryLock(0);
    }
    if (candidate->error() == QLockFile::NoError) {
        lock() = std::move(candidate);
        return false;
    }
    const QString why = candidate->error() == QLockFile::PermissionError
                            ? QStringLiteral("permission denied")
                        : candidate->error() == QLockFile::LockFailedError
                            ? QStringLiteral("its name is taken by something that is no lock")
                            : QStringLiteral("unknown error");
    uncheckedReason() = QStringLiteral("Started without the single-instance check: the lock "
                                       "file '%1' cannot be made (%2).")
                            .arg(path, why);
    return false;
}

QString UncheckedReason()
{
    return uncheckedReason();
}

void Listen(std::function<quintptr(const QString&)> handler)
{
    StopListening();
    auto* s = new QLocalServer(QCoreApplication::instance());
    s->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = runtimePath(QStringLiteral(".socket"));
    // A socket file left by a crashed process would make listen() fail. The call would also remove
    // the socket of a live instance, so Listen belongs after PrevInstance has returned false.
    QLocalServer::removeServer(name);
    if (!s->listen(name)) {
        delete s;
        return;
    }
    QObject::connect(s, &QLocalServer::newConnection, s, [s, handler] {
        while (QLocalSocket* peer = s->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, handler] {
                // Data can arrive in pieces; until the newline is there, the bytes stay buffered
                // for the next signal.
                if (!peer->canReadLine())
                    return;
                const QString prefix = QString::fromUtf8(peer->readLine()).trimmed();
                const quintptr handle = handler(prefix);
                peer->write(QByteArray::number(qulonglong(handle)) + '\n');
                peer->flush();
                peer->disconnectFromServer();
            });
        }
    });
    server() = s;
}

void StopListening()
{
    delete server().data();
}

quintptr RequestActivation(const QString& titlePrefix)
{
    QLocalSocket socket;
    socket.connectToServer(runtimePath(QStringLiteral(".socket")));
    if (!socket.waitForConnected(kWaitMs))
        return 0;
    socket.write(titlePrefix.toUtf8() + '\n');
    socket.flush();
    QByteArray reply;
    // Reading ends at the newline or after three seconds without data; an empty or non-numeric
    // reply turns into 0 below.
    while (!reply.contains('\n') && socket.waitForReadyRead(kWaitMs))
        reply += socket.readAll();
    return quintptr(reply.trimmed().toULongLong());
}

} // namespace platform::Instance
