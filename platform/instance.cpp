#include "instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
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

QPointer<QLocalServer>& server()
{
    static QPointer<QLocalServer> s;
    return s;
}

constexpr int kWaitMs = 3000;

} // namespace

bool PrevInstance()
{
    if (lock())
        return false;
    auto candidate = std::make_unique<QLockFile>(runtimePath(QStringLiteral(".lock")));
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return true;
    lock() = std::move(candidate);
    return false;
}

void Listen(std::function<quintptr(const QString&)> handler)
{
    StopListening();
    auto* s = new QLocalServer(QCoreApplication::instance());
    s->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = runtimePath(QStringLiteral(".socket"));
    QLocalServer::removeServer(name);
    if (!s->listen(name)) {
        delete s;
        return;
    }
    QObject::connect(s, &QLocalServer::newConnection, s, [s, handler] {
        while (QLocalSocket* peer = s->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, handler] {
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
    while (!reply.contains('\n') && socket.waitForReadyRead(kWaitMs))
        reply += socket.readAll();
    return quintptr(reply.trimmed().toULongLong());
}

} // namespace platform::Instance
