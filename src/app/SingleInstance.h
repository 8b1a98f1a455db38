// One running program per user: the start that holds the lock file listens on a local socket,
// both in a folder only the user can open; a later start with file names hands them to it and
// ends, and the first one asks its main window to open them.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        // This process listens; later starts hand their files to it.
        Primary,
        // The files went to the running program: this process should end.
        HandedOver,
        // No socket could be used safely, or the running program did not take the files: run
        // on as a program of its own, without listening.
        Alone,
    };

    // Longest request accepted: this many files, each path at most this many bytes.
    static constexpr int MaxFiles = 64;
    static constexpr int MaxPathBytes = 4096;
    // Connections read at once; more wait in the system's queue of this length, and beyond it
    // are refused, so that a flood of clients never takes the descriptors the program needs.
    static constexpr int MaxOpenConnections = 16;

    // socketPath: full path of the socket; its folder is made private to the user.
    explicit CSingleInstance(const QString& socketPath = DefaultSocketPath(),
                             QObject* parent = nullptr);
    // Stops listening and lets go of the lock: a later start becomes the running program.
    ~CSingleInstance() override;

    // The socket in the user's runtime folder.
    static QString DefaultSocketPath();

    // The lock file beside the socket, held by the running program for as long as it lives.
    QString LockPath() const;

    // Takes the lock when no running program holds it, and listens; otherwise hands files (made
    // absolute) to the running program when files were given. A socket is removed only by the
    // holder of the lock, so a running program's socket is never taken away.
    Role Start(const QStringList& files);

    // The request text, and its reading back: empty when it is not a well-formed request;
    // entries that are not absolute paths of printable text are left out.
    static QByteArray EncodeRequest(const QStringList& absolutePaths);
    static QStringList DecodeRequest(const QByteArray& request);

signals:
    // Absolute paths of the files a later start was given, in its order.
    void OpenFilesRequested(const QStringList& files);

private:
    bool PrepareFolder() const;
    bool TakeLock();
    bool HandOver(const QStringList& absolutePaths) const;
    bool Listen();
    void StopListening();
    void ListenAgain();
    bool StillListening() const;
    void AcceptConnections();
    void PauseAccepting(int ms);
    void ReadFrom(QLocalSocket* socket);
    void Finish(QLocalSocket* socket);

    QString SocketPath;
    // The listening socket, made and served here: a listener that ends itself on the first failed
    // accept (out of descriptors) would take the socket with it while this process holds the lock.
    int ListenFd = -1;
    unsigned long long ListenInode = 0;
    QSocketNotifier* Incoming = nullptr;
    QTimer* Resume = nullptr;
    QTimer* Watch = nullptr;
    int OpenConnections = 0;
    int LockFd = -1;
};
