// The local socket that brings file names from a later start to the running program.
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray RequestHeader = "FRUSTOR-OPEN 1\n";
constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 3000;
// A client that neither finishes nor leaves is dropped after this.
constexpr int ReadTimeoutMs = 5000;

qsizetype MaxRequestBytes() {
    return RequestHeader.size() +
           qsizetype(CSingleInstance::MaxFiles) * (CSingleInstance::MaxPathBytes + 1) + 1;
}

bool PeerIsThisUser(QLocalSocket* socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

bool IsAcceptablePath(const QString& path) {
    if (path.isEmpty() || path.toUtf8().size() > CSingleInstance::MaxPathBytes)
        return false;
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::ReplacementCharacter)
            return false;
    return QDir::isAbsolutePath(path);
}
} // namespace

CSingleInstance::CSingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), SocketPath(socketPath) {}

QString CSingleInstance::DefaultSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/frustor/instance";
}

QByteArray CSingleInstance::EncodeRequest(const QStringList& absolutePaths) {
    QByteArray request = RequestHeader;
    for (const QString& path : absolutePaths.mid(0, MaxFiles))
        request += path.toUtf8() + '\n';
    request += '\n';
    return request;
}

QStringList CSingleInstance::DecodeRequest(const QByteArray& request) {
    if (!request.startsWith(RequestHeader) || !request.endsWith("\n\n") ||
        request.size() > MaxRequestBytes())
        return {};
    const QByteArray body =
        request.mid(RequestHeader.size(), request.size() - RequestHeader.size() - 1);
    QStringList files;
    for (const QByteArray& line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        const QString path = QString::fromUtf8(line);
        if (path.toUtf8() != line || !IsAcceptablePath(path))
            continue;
        if (files.size() < MaxFiles)
            files.push_back(path);
    }
    return files;
}

CSingleInstance::Role CSingleInstance::Start(const QStringList& files) {
    QStringList absolute;
    for (const QString& file : files.mid(0, MaxFiles))
        absolute.push_back(QFileInfo(file).absoluteFilePath());

    {
        QLocalSocket socket;
        socket.connectToServer(SocketPath);
        if (socket.waitForConnected(ConnectTimeoutMs)) {
            // A running program: it gets the files; without files this start runs on alone.
            if (absolute.isEmpty())
                return Role::Alone;
            socket.write(EncodeRequest(absolute));
            const bool sent =
                socket.waitForBytesWritten(WriteTimeoutMs) || socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            if (sent)
                return Role::HandedOver;
            return Role::Alone;
        }
    }
    return Listen() ? Role::Primary : Role::Alone;
}

bool CSingleInstance::PrepareFolder() const {
    const QString folder = QFileInfo(SocketPath).absolutePath();
    QDir().mkpath(folder);
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    // A link or a folder someone else owns is never used, nor made private on their behalf.
    if (lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    if ((info.st_mode & 077) != 0 && chmod(name.constData(), 0700) != 0)
        return false;
    return true;
}

bool CSingleInstance::Listen() {
    if (!PrepareFolder())
        return false;
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(SocketPath)) {
        // Nobody answered on it, so the socket is left from a program that ended.
        QLocalServer::removeServer(SocketPath);
        if (!Server->listen(SocketPath)) {
            delete Server;
            Server = nullptr;
            return false;
        }
    }
    connect(Server, &QLocalServer::newConnection, this, &CSingleInstance::AcceptConnection);
    return true;
}

void CSingleInstance::AcceptConnection() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        if (!PeerIsThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(MaxRequestBytes() + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Finish(socket); });
        QTimer::singleShot(ReadTimeoutMs, socket, [socket] { socket->abort(); });
        ReadFrom(socket);
    }
}

void CSingleInstance::ReadFrom(QLocalSocket* socket) {
    if (socket->bytesAvailable() > MaxRequestBytes()) {
        socket->abort();
        return;
    }
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    if (pending.endsWith("\n\n"))
        Finish(socket);
}

void CSingleInstance::Finish(QLocalSocket* socket) {
    if (socket->property("frustorDone").toBool())
        return;
    socket->setProperty("frustorDone", true);
    const QByteArray request = socket->readAll();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    const QStringList files = DecodeRequest(request);
    if (!files.isEmpty())
        emit OpenFilesRequested(files);
}
