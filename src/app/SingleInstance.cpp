// The local socket that brings file names from a later start to the running program.
#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray RequestHeader = "FRUSTOR-OPEN 1\n";
constexpr int ConnectTimeoutMs = 3000;
constexpr int RetryMs = 50;
constexpr int WriteTimeoutMs = 3000;
// A client that neither finishes nor leaves is dropped after this.
constexpr int ReadTimeoutMs = 5000;
// Without a descriptor to spare, accepting waits this long before it tries again.
constexpr int NoDescriptorPauseMs = 200;
// How often the listener looks that its socket is still there under its name, and how soon it
// tries again after listening failed.
constexpr int WatchMs = 5000;
constexpr int ListenRetryMs = 1000;

qsizetype MaxRequestBytes() {
    return RequestHeader.size() +
           qsizetype(CSingleInstance::MaxFiles) * (CSingleInstance::MaxPathBytes + 1) + 1;
}

bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

// The inode of the socket file at path, 0 when there is none.
unsigned long long SocketInode(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return 0;
    return static_cast<unsigned long long>(info.st_ino);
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
    StopListening();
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
    const QByteArray name = QFile::encodeName(SocketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto bound = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    // This process holds the lock, so a socket under the name is left from a program that ended.
    if (!bound() && !(errno == EADDRINUSE && ::unlink(name.constData()) == 0 && bound())) {
        ::close(fd);
        return false;
    }
    // The folder is the user's alone already; the socket is too.
    ::chmod(name.constData(), 0600);
    if (::listen(fd, MaxOpenConnections) != 0) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    ListenFd = fd;
    ListenInode = SocketInode(name);
    Incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(Incoming, &QSocketNotifier::activated, this, &CSingleInstance::AcceptConnections);
    if (Resume == nullptr) {
        Resume = new QTimer(this);
        Resume->setSingleShot(true);
        connect(Resume, &QTimer::timeout, this, [this] {
            if (ListenFd < 0)
                ListenAgain();
            else
                AcceptConnections();
        });
        Watch = new QTimer(this);
        connect(Watch, &QTimer::timeout, this, [this] {
            if (!StillListening())
                ListenAgain();
        });
        Watch->start(WatchMs);
    }
    return true;
}

void CSingleInstance::StopListening() {
    delete Incoming;
    Incoming = nullptr;
    if (ListenFd < 0)
        return;
    ::close(ListenFd);
    ListenFd = -1;
    // Only its own socket: one of another program under the name is left alone.
    const QByteArray name = QFile::encodeName(SocketPath);
    if (ListenInode != 0 && SocketInode(name) == ListenInode)
        ::unlink(name.constData());
    ListenInode = 0;
}

bool CSingleInstance::StillListening() const {
    return ListenFd >= 0 && ListenInode != 0 &&
           SocketInode(QFile::encodeName(SocketPath)) == ListenInode;
}

// The lock is kept throughout, so no later start can take over meanwhile.
void CSingleInstance::ListenAgain() {
    StopListening();
    if (!Listen() && Resume != nullptr)
        Resume->start(ListenRetryMs);
}

void CSingleInstance::PauseAccepting(int ms) {
    if (Incoming != nullptr)
        Incoming->setEnabled(false);
    if (ms > 0 && Resume != nullptr)
        Resume->start(ms);
}

void CSingleInstance::AcceptConnections() {
    if (ListenFd < 0)
        return;
    if (Incoming != nullptr)
        Incoming->setEnabled(true);
    while (OpenConnections < MaxOpenConnections) {
        const int fd = ::accept4(ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            const int code = errno;
            if (code == EAGAIN || code == EWOULDBLOCK)
                return;
            if (code == EINTR || code == ECONNABORTED || code == EPROTO)
                continue;
            // No descriptor or memory to spare now: the client waits in the queue.
            if (code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM) {
                PauseAccepting(NoDescriptorPauseMs);
                return;
            }
            // The listening socket itself failed: a new one under the same name.
            ListenAgain();
            return;
        }
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        ++OpenConnections;
        socket->setReadBufferSize(MaxRequestBytes() + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Finish(socket); });
        QTimer::singleShot(ReadTimeoutMs, socket, [this, socket] { Finish(socket); });
        ReadFrom(socket);
    }
    // As many clients as it reads at once: the rest wait until one of them is done.
    PauseAccepting(0);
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
    // A place is free again for a client waiting in the queue.
    --OpenConnections;
    if (Incoming != nullptr && !Incoming->isEnabled() && !Resume->isActive())
        QTimer::singleShot(0, this, &CSingleInstance::AcceptConnections);
    const QStringList files = DecodeRequest(request);
    if (!files.isEmpty())
        emit OpenFilesRequested(files);
}
