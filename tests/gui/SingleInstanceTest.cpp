// One running program per user: handing file names from a later start to the first one.
#include "TestApplication.h"

#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One row of the decoder table. An empty Expected stands both for a refused request and for a good
// one that names no files, since DecodeRequest gives back nothing but the list.
struct DecodeCase {
    const char* Name;
    QByteArray Request;
    QStringList Expected;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.Name;
}

class DecodeRequestTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeRequestTest, KeepsOnlyWellFormedAbsolutePaths) {
    EXPECT_EQ(CSingleInstance::DecodeRequest(GetParam().Request), GetParam().Expected);
}

// Each path in body must bring its own newline. The newline added here then makes the empty line
// that ends a request, which the "Unfinished" case leaves out by writing its bytes by hand.
QByteArray Request(const QByteArray& body) {
    return "FRUSTOR-OPEN 1\n" + body + "\n";
}

// A bad line costs only itself, so "lamp.tir\n/a/b.tir\n" still gives "/a/b.tir", while a wrong
// header or a missing end costs the whole request. Lines are split at "\n" alone, so in
// "/a/b.tir\r\n" the carriage return stays in the path and rules it out. The names become parts of
// test names and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeRequestTest,
    ::testing::Values(
        DecodeCase{"TwoFiles",
                   Request("/home/me/lamp.tir\n/home/me/dome 2.tir\n"),
                   {"/home/me/lamp.tir", "/home/me/dome 2.tir"}},
        DecodeCase{"Utf8",
                   Request("/home/me/Kugel\xc3\xa4.tir\n"),
                   {QString::fromUtf8("/home/me/Kugel\xc3\xa4.tir")}},
        DecodeCase{"NoFiles", Request(""), {}},
        DecodeCase{"RelativeLeftOut", Request("lamp.tir\n/a/b.tir\n"), {"/a/b.tir"}},
        DecodeCase{"ControlCharacterLeftOut", Request("/a/\x1b[2Jb.tir\n/a/c.tir\n"), {"/a/c.tir"}},
        DecodeCase{"CarriageReturnLeftOut", Request("/a/b.tir\r\n"), {}},
        DecodeCase{"BadUtf8LeftOut", Request("/a/\xff\xfe.tir\n/a/ok.tir\n"), {"/a/ok.tir"}},
        DecodeCase{"WrongHeader", "FRUSTOR-OPEN 2\n/a/b.tir\n\n", {}},
        DecodeCase{"NoHeader", "/a/b.tir\n\n", {}},
        DecodeCase{"Unfinished", "FRUSTOR-OPEN 1\n/a/b.tir\n", {}}, DecodeCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.Name); });

TEST(SingleInstanceRequestTest, LongPathsAndTooManyFilesAreLimited) {
    // The slash and MaxPathBytes - 1 letters come to exactly MaxPathBytes bytes, as each character
    // is one byte in UTF-8. One letter more is the first length refused.
    const QString longest = '/' + QString(CSingleInstance::MaxPathBytes - 1, 'p');
    const QString tooLong = longest + 'p';
    EXPECT_EQ(CSingleInstance::DecodeRequest(Request((longest + '\n' + tooLong + '\n').toUtf8())),
              QStringList({longest}));

    QStringList many;
    for (int i = 0; i < CSingleInstance::MaxFiles + 5; ++i)
        many.push_back(QStringLiteral("/d/%1.tir").arg(i));
    // Going through both directions checks the limit on the pair: whichever side cuts the list,
    // the first MaxFiles paths must come out in their order.
    const QStringList decoded =
        CSingleInstance::DecodeRequest(CSingleInstance::EncodeRequest(many));
    EXPECT_EQ(decoded, many.mid(0, CSingleInstance::MaxFiles));

    // Each of these lines is acceptable by itself, as shown above. The empty list expected here
    // therefore means that the request as a whole is refused, not that it is cut to its first
    // MaxFiles paths.
    QByteArray body;
    for (int i = 0; i < CSingleInstance::MaxFiles + 5; ++i)
        body += longest.toUtf8() + '\n';
    EXPECT_TRUE(CSingleInstance::DecodeRequest(Request(body)).isEmpty());
}

// Every test gets a new temporary folder, so no socket or lock file reaches the next one. The
// "frustor" folder inside it is not made here: a test that needs it before the first start makes
// it itself, and otherwise Start has to.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(Folder.isValid());
        SocketPath = Folder.path() + "/frustor/instance";
    }

    QTemporaryDir Folder;
    QString SocketPath;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsFilesToTheFirst) {
    CSingleInstance first(SocketPath);
    QSignalSpy opened(&first, &CSingleInstance::OpenFilesRequested);
    ASSERT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    // Only the user may enter the socket's folder.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions owner =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Read only after Start, which had to create the folder. The owner's three rights are checked
    // too, since a folder closed to its owner would also pass the check on the others.
    const QFileDevice::Permissions folder = QFile::permissions(Folder.path() + "/frustor");
    EXPECT_EQ(folder & others, QFileDevice::Permissions());
    EXPECT_EQ(folder & owner, owner);

    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"lamp.tir", "/srv/shades/dome.tir"}),
              CSingleInstance::Role::HandedOver);
    // The spy's wait counts only signals that arrive while it runs. The request must therefore be
    // delivered by the event loop after the second Start has returned, not from within it.
    ASSERT_TRUE(opened.wait(3000));
    ASSERT_EQ(opened.size(), 1);
    // The first index picks the signal, the second its argument. The relative name has to be made
    // absolute before it is sent, because DecodeRequest drops relative paths and the receiver may
    // have another current folder.
    EXPECT_EQ(opened[0][0].toStringList(),
              QStringList({QDir::current().absoluteFilePath("lamp.tir"), "/srv/shades/dome.tir"}));

    // The first program keeps listening for the next start.
    CSingleInstance third(SocketPath);
    EXPECT_EQ(third.Start({"/srv/bowl.tir"}), CSingleInstance::Role::HandedOver);
    ASSERT_TRUE(opened.wait(3000));
    // The spy keeps the earlier signal at index 0, so the third start's files are at index 1.
    EXPECT_EQ(opened[1][0].toStringList(), QStringList({"/srv/bowl.tir"}));
}

TEST_F(SingleInstanceTest, SecondStartWithoutFilesRunsOnItsOwn) {
    CSingleInstance first(SocketPath);
    QSignalSpy opened(&first, &CSingleInstance::OpenFilesRequested);
    ASSERT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({}), CSingleInstance::Role::Alone);
    // Nothing should come, so a passing run waits the full 300 ms here.
    EXPECT_FALSE(opened.wait(300));
}

TEST_F(SingleInstanceTest, FirstStartWithFilesListensAndOpensThemItself) {
    CSingleInstance first(SocketPath);
    // Having files does not change the role: with nobody running to take them, this start becomes
    // the primary one.
    EXPECT_EQ(first.Start({"/srv/lamp.tir"}), CSingleInstance::Role::Primary);
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/dome.tir"}), CSingleInstance::Role::HandedOver);
}

TEST_F(SingleInstanceTest, SocketLeftByAnEndedProgramIsReplaced) {
    ASSERT_TRUE(QDir().mkpath(Folder.path() + "/frustor"));
    // An ordinary file takes the socket's place. No lock is held, so Start may remove what is
    // there and listen. The second start then proves that the first can really be reached, beyond
    // the role it reports.
    QFile stale(SocketPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    CSingleInstance first(SocketPath);
    EXPECT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/lamp.tir"}), CSingleInstance::Role::HandedOver);
}

TEST_F(SingleInstanceTest, FolderOpenToOthersIsClosedFirst) {
    const QString folder = Folder.path() + "/frustor";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Qt's flags hold one hex digit each for owner, user, group and other, with 4 for read, 2 for
    // write and 1 for execute. 0x7777 thus opens the folder to everyone, and 0x7755 in the next
    // test is mode 0755.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    CSingleInstance first(SocketPath);
    EXPECT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadOther | QFileDevice::ExeOther |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup),
              QFileDevice::Permissions());
}

TEST_F(SingleInstanceTest, FolderThatIsALinkIsNeverUsed) {
    QTemporaryDir elsewhere;
    // A temporary folder starts out private to its owner. Opening it to others first means that
    // tightening the rights through the link would show as a change from the value read before
    // Start.
    ASSERT_TRUE(QFile::setPermissions(elsewhere.path(), QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::link(elsewhere.path(), Folder.path() + "/frustor"));
    CSingleInstance first(SocketPath);
    const QFileDevice::Permissions before = QFile::permissions(elsewhere.path());
    EXPECT_EQ(first.Start({}), CSingleInstance::Role::Alone);
    // Neither a socket nor a lock file may have been created through the link.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(QFile::permissions(elsewhere.path()), before);
}

TEST_F(SingleInstanceTest, GarbageFromAClientOpensNothing) {
    CSingleInstance first(SocketPath);
    QSignalSpy opened(&first, &CSingleInstance::OpenFilesRequested);
    ASSERT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    // Three kinds of bad input: another protocol, a proper header with only a relative path, and a
    // long run of bytes without any newline to end a line.
    for (const QByteArray& garbage :
         {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray("FRUSTOR-OPEN 1\nlamp.tir\n\n"),
          QByteArray(300000, '/')}) {
        QLocalSocket client;
        client.connectToServer(SocketPath);
        // This succeeds although the first instance shares this thread and has not accepted yet:
        // the system completes the connection as soon as it is in the listener's queue. The
        // instance gets to it while the spy waits below.
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(garbage);
        client.waitForBytesWritten(1000);
        client.disconnectFromServer();
        EXPECT_FALSE(opened.wait(300)) << garbage.left(20).toStdString();
    }
    // A proper request still gets through afterwards.
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/lamp.tir"}), CSingleInstance::Role::HandedOver);
    ASSERT_TRUE(opened.wait(3000));
    EXPECT_EQ(opened.last()[0].toStringList(), QStringList({"/srv/lamp.tir"}));
}

// Takes the lock file the way a running program does, from another open of the file.
int HoldLock(const QString& path) {
    // An flock lock belongs to the open file, not to the process, so this one conflicts with Start
    // even inside the same program. The descriptor returned is the lock: the caller keeps it open
    // to hold it and closes it to let go. O_CREAT makes only the file, so its folder must exist
    // already.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Uses lstat, so a link that points to a socket does not count as one. The inode lets a caller
// tell whether the same socket is still in place, and is left untouched when the answer is false.
bool IsSocket(const QString& path, ino_t* inode = nullptr) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    if (inode != nullptr)
        *inode = info.st_ino;
    return true;
}

TEST_F(SingleInstanceTest, TheHolderOfTheLockIsTheRunningProgramEvenWithoutASocket) {
    ASSERT_TRUE(QDir().mkpath(Folder.path() + "/frustor"));
    // Never started: it only tells where the lock file for this socket path is.
    CSingleInstance probe(SocketPath);
    const int held = HoldLock(probe.LockPath());
    ASSERT_GE(held, 0);
    // The running program has not started to listen yet, or is too busy: this start neither
    // listens nor hands over, and leaves the socket's place alone.
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/lamp.tir"}), CSingleInstance::Role::Alone);
    CSingleInstance third(SocketPath);
    EXPECT_EQ(third.Start({}), CSingleInstance::Role::Alone);
    EXPECT_FALSE(QFileInfo::exists(SocketPath));
    ::close(held);
    // Closing the descriptor released the lock, so the same path now gives the primary role.
    CSingleInstance fourth(SocketPath);
    EXPECT_EQ(fourth.Start({}), CSingleInstance::Role::Primary);
}

TEST_F(SingleInstanceTest, ABusyRunningProgramKeepsItsSocket) {
    ASSERT_TRUE(QDir().mkpath(Folder.path() + "/frustor"));
    CSingleInstance probe(SocketPath);
    const int held = HoldLock(probe.LockPath());
    ASSERT_GE(held, 0);
    // A program that listens but never accepts, its queue of pending connections full.
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(SocketPath);
    // Strictly less, so that at least one zero byte of the cleared address remains after the name
    // to end it.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 0), 0);
    std::vector<int> pending;
    // The sockets do not block, so connecting to a full queue fails at once instead of hanging.
    // That first failure ends the loop, and 64 is only an upper bound. The refused socket is in
    // the list too and is closed with the others.
    for (int i = 0; i < 64; ++i) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        pending.push_back(client);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            break;
    }
    ino_t before = 0, after = 0;
    ASSERT_TRUE(IsSocket(SocketPath, &before));

    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/lamp.tir"}), CSingleInstance::Role::Alone);
    EXPECT_TRUE(IsSocket(SocketPath, &after));
    // A path that still holds a socket is not enough: one removed and bound again would pass that
    // check, so the inodes are compared.
    EXPECT_EQ(after, before) << "the running program's socket was replaced";
    // Once it gets round to it, the running program still takes connections on its socket.
    const int first = ::accept(server, nullptr, nullptr);
    EXPECT_GE(first, 0);
    ::close(first);
    for (int client : pending)
        ::close(client);
    ::close(server);
    ::close(held);
}

TEST_F(SingleInstanceTest, TheLockGoesWithTheProcessThatHeldIt) {
    ASSERT_TRUE(QDir().mkpath(Folder.path() + "/frustor"));
    CSingleInstance probe(SocketPath);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program: takes the lock, says so, and waits to be killed.
        const int fd = HoldLock(probe.LockPath());
        // The child reports failure as well, so that the parent is not left waiting for an answer.
        // It then stays in the loop and never returns into the test framework, where it would run
        // the remaining tests a second time.
        const char answer = fd >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    // The parent has closed its own writing end, so if the child dies without answering, this read
    // returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({}), CSingleInstance::Role::Alone);
    // It ends without any clean-up of its own.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and the system has closed its descriptors, which
    // releases the lock. Without that wait this start could still find it held.
    CSingleInstance third(SocketPath);
    EXPECT_EQ(third.Start({}), CSingleInstance::Role::Primary);
}

TEST_F(SingleInstanceTest, ASocketLeftWithoutALockHolderIsTakenOver) {
    ASSERT_TRUE(QDir().mkpath(Folder.path() + "/frustor"));
    // A program that ended and left its socket behind: nobody listens on it.
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(SocketPath);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Binding creates the socket file, and closing the descriptor does not remove it. That leaves
    // what a killed program would leave, with no lock held.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(server);
    ASSERT_TRUE(IsSocket(SocketPath));
    CSingleInstance first(SocketPath);
    EXPECT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/lamp.tir"}), CSingleInstance::Role::HandedOver);
}

TEST(SingleInstanceDefaultTest, SocketLivesInTheUsersRuntimeFolder) {
    TestApplication();
    const QString path = CSingleInstance::DefaultSocketPath();
    // Only the end of the path is compared, as the folder before it depends on the user and the
    // machine.
    EXPECT_TRUE(path.endsWith("/frustor/instance")) << path.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
}

} // namespace

namespace {

// A process of the peer program (SingleInstancePeer.cpp) with its standard input and output on
// pipes to this test, started with a descriptor limit of its own.
class CPeer {
public:
    // A descriptorLimit of 0 leaves the limit as inherited. If the pipes or the fork fail, Pid
    // stays negative and ReadLine gives an empty line, so the test fails at its first expected
    // answer.
    CPeer(const std::vector<std::string>& arguments, rlim_t descriptorLimit) {
        int in[2], out[2];
        // Close-on-exec keeps these ends out of every started peer, while the copies dup2 makes on
        // standard input and output stay open. A later peer that inherited the writing end of an
        // earlier one would keep that one's input from ever closing.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> all = {FRUSTOR_SINGLE_INSTANCE_PEER};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // Built before the fork, because allocating memory is not safe between fork and exec. The
        // pointers lead into the strings of "all", which must not change or go away until then.
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const rlimit limit{descriptorLimit, descriptorLimit};
        Pid = ::fork();
        if (Pid == 0) {
            // Only calls that are safe between fork and exec.
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            if (descriptorLimit > 0)
                ::setrlimit(RLIMIT_NOFILE, &limit);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        Input = in[1];
        Output = out[0];
    }
    ~CPeer() {
        // Finish sets Pid to -1, so a test that has already called it is not made to wait or fail
        // again here.
        if (Pid > 0 && Finish(5000) < 0)
            ADD_FAILURE() << "the peer did not end when its input closed";
        if (Output >= 0)
            ::close(Output);
    }
    CPeer(const CPeer&) = delete;
    CPeer& operator=(const CPeer&) = delete;

    // The next line it writes, without its newline; empty when none comes in time.
    std::string ReadLine(int timeoutMs = 10000) {
        // The end is fixed once, so output that trickles in piece by piece cannot stretch the
        // timeout.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Looked for before reading, since one read may bring several lines. If "ready\nopen
            // /a\n" arrives at once, this call returns "ready" and the next takes "open /a" from
            // Buffer without waiting.
            const size_t newline = Buffer.find('\n');
            if (newline != std::string::npos) {
                std::string line = Buffer.substr(0, newline);
                Buffer.erase(0, newline + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            pollfd wait{Output, POLLIN, 0};
            if (left <= 0 || ::poll(&wait, 1, int(left)) <= 0)
                return {};
            char bytes[256];
            const ssize_t got = ::read(Output, bytes, sizeof bytes);
            // A peer that has ended also wakes poll, and the read then gives 0: the caller gets an
            // empty line at once instead of after the full timeout.
            if (got <= 0)
                return {};
            Buffer.append(bytes, size_t(got));
        }
    }
    void Send(const std::string& line) { (void)!::write(Input, line.data(), line.size()); }
    // Closes its input and waits for it to end: its exit status, or -1 when it had to be killed.
    int Finish(int timeoutMs) {
        // The peer ends when its input closes, so this has to come before the waiting.
        if (Input >= 0)
            ::close(Input);
        Input = -1;
        int status = 0;
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                // Once waited for, the process number may be given to another process, so it is
                // forgotten here and cannot be signalled later.
                Pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, &status, 0);
        Pid = -1;
        return -1;
    }

private:
    pid_t Pid = -1;
    int Input = -1;
    int Output = -1;
    std::string Buffer;
};

// Opens up to count connections to the socket at path, trying again those the listener's queue
// refuses for a while; the descriptors of those that got through.
std::vector<int> Flood(const QString& path, int count) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    std::vector<int> connected;
    int left = count;
    // Connecting to a full queue fails at once. Such a socket is closed and a new one tried in the
    // next round, after a pause in which the listener can accept some. After 100 rounds, about two
    // seconds of pauses, the caller gets as many as went through, which may be fewer than count.
    for (int round = 0; round < 100 && left > 0; ++round) {
        for (int k = left; k > 0; --k) {
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                connected.push_back(client);
                --left;
            } else {
                ::close(client);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return connected;
}

struct FloodCase {
    const char* Name;
    // Descriptors the running program leaves itself (-1: all its limit allows).
    int Spare;
};

void PrintTo(const FloodCase& c, std::ostream* os) {
    *os << c.Name;
}

class SingleInstanceFloodTest : public ::testing::TestWithParam<FloodCase> {};

// A running program limited to 256 descriptors and sent 300 connections that say nothing keeps
// its socket and its lock: a normal start afterwards hands its file to it instead of running as
// a second program. So it is when it has only a few descriptors to spare, and accepting fails
// for want of one: it waits and accepts again once it has them.
TEST_P(SingleInstanceFloodTest, ARunningProgramOutOfDescriptorsStillTakesTheNextStart) {
    const FloodCase c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString socketPath = folder.path() + "/frustor/instance";
    const std::string socket = socketPath.toStdString();
    std::vector<std::string> arguments = {socket};
    if (c.Spare >= 0)
        arguments.insert(arguments.end(), {"--hold-descriptors", std::to_string(c.Spare)});
    CPeer running(arguments, 256);
    // The peer says this only after it has filled its descriptors and begun to listen, so the
    // flood cannot start too early.
    ASSERT_EQ(running.ReadLine(), "primary");

    std::vector<int> flood = Flood(socketPath, 300);
    EXPECT_GT(flood.size(), 0u);
    // A connection counts as soon as it is in the listener's queue, so this covers those still
    // waiting there as well as those accepted.
    EXPECT_LE(flood.size(), size_t(2 * CSingleInstance::MaxOpenConnections + 2))
        << "connections beyond the bound were let in";
    if (c.Spare >= 0) {
        running.Send("free\n");
        // The peer answers after it has closed the descriptors it held, so from here on it is able
        // to accept again.
        EXPECT_EQ(running.ReadLine(), "ready");
    }
    for (int client : flood)
        ::close(client);
    EXPECT_TRUE(QFileInfo(socketPath).exists()) << "the running program lost its socket";

    // The limit of 0 lets this peer run with the usual number of descriptors: only the running one
    // is short of them.
    CPeer second({socket, "/srv/shades/lamp.tir"}, 0);
    EXPECT_EQ(second.ReadLine(), "handed over");
    EXPECT_EQ(second.Finish(5000), 0);
    EXPECT_EQ(running.ReadLine(), "open /srv/shades/lamp.tir");
    EXPECT_EQ(running.Finish(5000), 0);
}

// With -1 the option is not passed at all. With 4 the peer opens descriptors until that fails and
// then closes four, so no more than four connections can be open in it at a time until it reads
// "free".
INSTANTIATE_TEST_SUITE_P(Descriptors, SingleInstanceFloodTest,
                         ::testing::Values(FloodCase{"AllItsLimitAllows", -1},
                                           FloodCase{"FourToSpare", 4}),
                         [](const ::testing::TestParamInfo<FloodCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
