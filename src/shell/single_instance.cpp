#include "shell/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include "events/file_events.h"
#include "tools/log.h"

namespace {

constexpr qint64 maximumRequestBytes = 16 * 1024;
constexpr int maximumPaths = 64;

// Held by the running instance until it gives up serving later launches.
QLockFile* heldLock = nullptr;
QLocalServer* heldServer = nullptr;

QString runtimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    return folder;
}

void receiveRequest(QLocalSocket* socket) {
    // Read until the sender closes; a request larger than the limit is dropped whole.
    auto* buffer = new QByteArray;
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
        buffer->append(socket->readAll());
        if (buffer->size() > maximumRequestBytes) socket->abort();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer] {
        buffer->append(socket->readAll());
        bool malformed = false;
        const QStringList paths = buffer->size() > maximumRequestBytes
                                      ? QStringList()
                                      : shell::parseOpenRequest(*buffer, malformed);
        if (malformed || buffer->size() > maximumRequestBytes) {
            logLine("receiveOpenRequest", "Dropped a malformed request.");
        } else {
            logLine("receiveOpenRequest", std::to_string(paths.size()) + " file(s) from a second launch.");
            for (const QString& path : paths) t_PostFileEvent(path.toStdString(), 0);
        }
        delete buffer;
        socket->deleteLater();
    });
}

} // namespace

namespace shell {

QStringList parseOpenRequest(const QByteArray& request, bool& malformed) {
    malformed = false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(request);
    if (decoder.hasError() || request.contains('\0') || request.size() > maximumRequestBytes) {
        malformed = true;
        return {};
    }
    QStringList paths;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('/') || paths.size() >= maximumPaths) {
            malformed = true;
            return {};
        }
        paths << line;
    }
    return paths;
}

bool handOverToRunningInstance(const QStringList& paths) {
    const QString folder = runtimeFolder();
    const QString socketPath = folder + "/korvitane.sock";
    static QLockFile lock(folder + "/korvitane.lock");
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        heldLock = &lock;
        // We are the running instance: a socket left by a crashed one is replaced.
        QLocalServer::removeServer(socketPath);
        auto* server = new QLocalServer;
        heldServer = server;
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(socketPath)) {
            logLine("handOverToRunningInstance",
                    "Could not listen for later launches: " + server->errorString().toStdString());
            return false;
        }
        QObject::connect(server, &QLocalServer::newConnection, server, [server] {
            while (QLocalSocket* socket = server->nextPendingConnection()) receiveRequest(socket);
        });
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000)) return false; // nobody answers: run on our own
    QByteArray request;
    for (const QString& path : paths) request += path.toUtf8() + '\n';
    socket.write(request);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(2000);
    logLine("handOverToRunningInstance", "Korvitane is already running: the files were handed over.");
    return true;
}

void releaseSingleInstance() {
    if (heldServer) heldServer->close();
    if (heldLock) heldLock->unlock();
    heldServer = nullptr;
    heldLock = nullptr;
}

} // namespace shell
