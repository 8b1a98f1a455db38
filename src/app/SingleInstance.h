// One running program per user: the first start listens on a local socket in a folder only the
// user can open; a later start with file names hands them to it and ends, and the first one
// asks its main window to open them.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        // This process listens; later starts hand their files to it.
        Primary,
        // The files went to the running program: this process should end.
        HandedOver,
        // No socket could be used safely: run on as a program of its own.
        Alone,
    };

    // Longest request accepted: this many files, each path at most this many bytes.
    static constexpr int MaxFiles = 64;
    static constexpr int MaxPathBytes = 4096;

    // socketPath: full path of the socket; its folder is made private to the user.
    explicit CSingleInstance(const QString& socketPath = DefaultSocketPath(),
                             QObject* parent = nullptr);

    // The socket in the user's runtime folder.
    static QString DefaultSocketPath();

    // Hands files (made absolute) to a running program when there is one and files were given;
    // otherwise starts listening.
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
    bool Listen();
    void AcceptConnection();
    void ReadFrom(QLocalSocket* socket);
    void Finish(QLocalSocket* socket);

    QString SocketPath;
    QLocalServer* Server = nullptr;
};
