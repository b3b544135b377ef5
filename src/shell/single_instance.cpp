/*
 * Makes the first launch the holder of a per-user lock file and a local socket server, and turns
 * later launches into clients that send their paths and end. The lock and the socket are named
 * from the runtime folder and the description's desktop id. The server reads each connection until
 * the sender closes, parses the bytes and posts one file event per path. releaseSingleInstance
 * closes the server and unlocks, and is meant only for the holder.
 */
#include "shell/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include "events/file_events.h"
#include "events/open_request.h"
#include "platform/interface_description.h"
#include "shell/app_delegate.h"
#include "tools/log.h"

namespace {

// Held by the running instance until it gives up serving later launches.
QLockFile* heldLock = nullptr;
// Both stay set even when listen fails, so releaseSingleInstance still closes and unlocks.
QLocalServer* heldServer = nullptr;

// The folder is created so that the lock file and the socket can be made in it.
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
        if (std::size_t(buffer->size()) > kOpenRequestLargestBytes) socket->abort();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer] {
        buffer->append(socket->readAll());
        // Whatever it asks, a later launch brings the windows back before its files are opened.
        if (AppDelegate* delegate = appDelegate()) delegate->showProgramWindows();
        bool malformed = false;
        const std::vector<std::string> paths =
            parseOpenRequest(std::string_view(buffer->constData(), std::size_t(buffer->size())), malformed);
        if (malformed) {
            logLine("receiveOpenRequest", "Dropped a malformed request.");
        } else {
            logLine("receiveOpenRequest", std::to_string(paths.size()) + " file(s) from a second launch.");
            for (const std::string& path : paths) t_PostFileEvent(path, 0);
        }
        delete buffer;
        // deleteLater, because this runs inside one of the socket's own signals.
        socket->deleteLater();
    });
}

} // namespace

namespace shell {

bool handOverToRunningInstance(const QStringList& paths) {
    const QString folder = runtimeFolder();
    const QString id = QString::fromStdString(platform::interfaceDescription().desktopId);
    const QString socketPath = folder + "/" + id + ".sock";
    // Static, so the lock is held for the rest of the process once taken.
    static QLockFile lock(folder + "/" + id + ".lock");
    lock.setStaleLockTime(0);
    // A timeout of 0 tries once and does not wait for another holder.
    if (lock.tryLock(0)) {
        heldLock = &lock;
        // We are the running instance: a socket left by a crashed one is replaced.
        QLocalServer::removeServer(socketPath);
        auto* server = new QLocalServer;
        heldServer = server;
        // Only the same user may connect to the socket.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(socketPath)) {
            logLine("handOverToRunningInstance",
                    "Could not listen for later launches: " + server->errorString().toStdString());
            // Still false: this process runs on its own, it just cannot serve later launches.
            return false;
        }
        QObject::connect(server, &QLocalServer::newConnection, server, [server] {
            while (QLocalSocket* socket = server->nextPendingConnection()) receiveRequest(socket);
        });
        return false;
    }
    // Another process holds the lock, so this one acts as a client.
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000)) return false; // nobody answers: run on our own
    QByteArray request;
    // Each path is sent as UTF-8 followed by a newline: "a" and "b" become "a\nb\n".
    for (const QString& path : paths) request += path.toUtf8() + '\n';
    socket.write(request);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    // Waits only when the disconnect did not complete at once.
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(2000);
    logLine("handOverToRunningInstance",
            platform::interfaceDescription().name + " is already running: the files were handed over.");
    // True tells the caller to exit, since the running instance now has the paths.
    return true;
}

void releaseSingleInstance() {
    if (heldServer) heldServer->close();
    if (heldLock) heldLock->unlock();
    heldServer = nullptr;
    heldLock = nullptr;
}

} // namespace shell
