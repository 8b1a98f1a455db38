// The local socket that brings file names from a later start to the running program.
#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray RequestHeader = "FRUSTOR-OPEN 1\n";
constexpr int ConnectTimeoutMs = 3000;
constexpr int RetryMs = 50;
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

CSingleInstance::~CSingleInstance() {
    if (LockFd >= 0)
        ::close(LockFd);
}

QString CSingleInstance::LockPath() const {
    return QFileInfo(SocketPath).absolutePath() + "/instance.lock";
}

bool CSingleInstance::TakeLock() {
    const QByteArray name = QFile::encodeName(LockPath());
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Held until this process ends, however it ends: the system lets go of it then.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    LockFd = fd;
    return true;
}

bool CSingleInstance::HandOver(const QStringList& absolutePaths) const {
    const QByteArray request = EncodeRequest(absolutePaths);
    QElapsedTimer waited;
    waited.start();
    // The running program may hold the lock a moment before it listens.
    do {
        QLocalSocket socket;
        socket.connectToServer(SocketPath);
        const int left = int(std::max<qint64>(ConnectTimeoutMs - waited.elapsed(), 1));
        if (socket.waitForConnected(left)) {
            socket.write(request);
            const bool sent =
                socket.waitForBytesWritten(WriteTimeoutMs) || socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(RetryMs);
    } while (waited.elapsed() < ConnectTimeoutMs);
    return false;
}

CSingleInstance::Role CSingleInstance::Start(const QStringList& files) {
    QStringList absolute;
    for (const QString& file : files.mid(0, MaxFiles))
        absolute.push_back(QFileInfo(file).absoluteFilePath());
    if (!PrepareFolder())
        return Role::Alone;
    // Whoever holds the lock is the running program; whether it answers in time says nothing
    // about whether it lives, so a busy program is never taken for an ended one.
    if (TakeLock())
        return Listen() ? Role::Primary : Role::Alone;
    // A running program: it gets the files; without files this start runs on alone, and so it
    // does when the running program cannot take them now.
    if (absolute.isEmpty())
        return Role::Alone;
    return HandOver(absolute) ? Role::HandedOver : Role::Alone;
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
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(SocketPath)) {
        // This process holds the lock, so the socket is left from a program that ended.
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
