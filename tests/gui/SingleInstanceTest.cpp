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

#include <ostream>
#include <string>

namespace {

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

QByteArray Request(const QByteArray& body) {
    return "FRUSTOR-OPEN 1\n" + body + "\n";
}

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
    const QString longest = '/' + QString(CSingleInstance::MaxPathBytes - 1, 'p');
    const QString tooLong = longest + 'p';
    EXPECT_EQ(CSingleInstance::DecodeRequest(Request((longest + '\n' + tooLong + '\n').toUtf8())),
              QStringList({longest}));

    QStringList many;
    for (int i = 0; i < CSingleInstance::MaxFiles + 5; ++i)
        many.push_back(QStringLiteral("/d/%1.tir").arg(i));
    const QStringList decoded =
        CSingleInstance::DecodeRequest(CSingleInstance::EncodeRequest(many));
    EXPECT_EQ(decoded, many.mid(0, CSingleInstance::MaxFiles));

    QByteArray body;
    for (int i = 0; i < CSingleInstance::MaxFiles + 5; ++i)
        body += longest.toUtf8() + '\n';
    EXPECT_TRUE(CSingleInstance::DecodeRequest(Request(body)).isEmpty());
}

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
    const QFileDevice::Permissions folder = QFile::permissions(Folder.path() + "/frustor");
    EXPECT_EQ(folder & others, QFileDevice::Permissions());
    EXPECT_EQ(folder & owner, owner);

    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"lamp.tir", "/srv/shades/dome.tir"}),
              CSingleInstance::Role::HandedOver);
    ASSERT_TRUE(opened.wait(3000));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toStringList(),
              QStringList({QDir::current().absoluteFilePath("lamp.tir"), "/srv/shades/dome.tir"}));

    // The first program keeps listening for the next start.
    CSingleInstance third(SocketPath);
    EXPECT_EQ(third.Start({"/srv/bowl.tir"}), CSingleInstance::Role::HandedOver);
    ASSERT_TRUE(opened.wait(3000));
    EXPECT_EQ(opened[1][0].toStringList(), QStringList({"/srv/bowl.tir"}));
}

TEST_F(SingleInstanceTest, SecondStartWithoutFilesRunsOnItsOwn) {
    CSingleInstance first(SocketPath);
    QSignalSpy opened(&first, &CSingleInstance::OpenFilesRequested);
    ASSERT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({}), CSingleInstance::Role::Alone);
    EXPECT_FALSE(opened.wait(300));
}

TEST_F(SingleInstanceTest, FirstStartWithFilesListensAndOpensThemItself) {
    CSingleInstance first(SocketPath);
    EXPECT_EQ(first.Start({"/srv/lamp.tir"}), CSingleInstance::Role::Primary);
    CSingleInstance second(SocketPath);
    EXPECT_EQ(second.Start({"/srv/dome.tir"}), CSingleInstance::Role::HandedOver);
}

TEST_F(SingleInstanceTest, SocketLeftByAnEndedProgramIsReplaced) {
    ASSERT_TRUE(QDir().mkpath(Folder.path() + "/frustor"));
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
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    CSingleInstance first(SocketPath);
    EXPECT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadOther | QFileDevice::ExeOther |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup),
              QFileDevice::Permissions());
}

TEST_F(SingleInstanceTest, FolderThatIsALinkIsNeverUsed) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::setPermissions(elsewhere.path(), QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::link(elsewhere.path(), Folder.path() + "/frustor"));
    CSingleInstance first(SocketPath);
    const QFileDevice::Permissions before = QFile::permissions(elsewhere.path());
    EXPECT_EQ(first.Start({}), CSingleInstance::Role::Alone);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(QFile::permissions(elsewhere.path()), before);
}

TEST_F(SingleInstanceTest, GarbageFromAClientOpensNothing) {
    CSingleInstance first(SocketPath);
    QSignalSpy opened(&first, &CSingleInstance::OpenFilesRequested);
    ASSERT_EQ(first.Start({}), CSingleInstance::Role::Primary);
    for (const QByteArray& garbage :
         {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray("FRUSTOR-OPEN 1\nlamp.tir\n\n"),
          QByteArray(300000, '/')}) {
        QLocalSocket client;
        client.connectToServer(SocketPath);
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

TEST(SingleInstanceDefaultTest, SocketLivesInTheUsersRuntimeFolder) {
    TestApplication();
    const QString path = CSingleInstance::DefaultSocketPath();
    EXPECT_TRUE(path.endsWith("/frustor/instance")) << path.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
}

} // namespace
