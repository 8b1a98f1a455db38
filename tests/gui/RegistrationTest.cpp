// The registration switches and the per-user desktop files they install and remove.
#include "TestApplication.h"

#include "app/Registration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Every file and folder below root with the content of each file.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    // A QMap is ordered by key, so two snapshots compare equal whatever order the file system
    // lists entries in, and keys() can be compared with a sorted list.
    QMap<QString, QByteArray> entries;
    // Hidden and system entries are included so that a leftover dot file or dangling link also
    // counts as a difference.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            // The trailing slash tells a folder from a file of the same name. Folders are recorded
            // too, so an empty one left behind is noticed.
            entries.insert(relative + '/', QByteArray());
        } else {
            QFile file(path);
            entries.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
        }
    }
    return entries;
}

// A missing or unreadable file gives an empty array, the same as an empty file. Callers that need
// the difference must check for it themselves.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders and replaces existing content. The file is closed on return, so the
// next reader sees all of it. A failed ASSERT here leaves only this helper, and the calling test
// goes on.
void Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old state is captured in the initialisers, before the body overwrites the variable.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : Name(name), Had(qEnvironmentVariableIsSet(name)), Old(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was unset is removed again rather than set to an empty value, since code can
    // tell the two apart.
    ~ScopedEnvironment() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* Name;
    bool Had;
    QByteArray Old;
};

struct SwitchCase {
    const char* Name;
    // The whole command line, with the program name first.
    QStringList Args;
    Registration::Switch Expected;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.Name;
}

class FindSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// The switch counts only as the last argument and never as the program name: "lamp.tir -RegServer"
// registers, while "-RegServer lamp.tir" and a lone "-RegServer" in first place do not. Either
// prefix and any letter case will do, but the rest must match in full, so "/home/me/RegServer"
// stays a file path.
TEST_P(FindSwitchTest, MatchesOnlyTheLastArgument) {
    EXPECT_EQ(Registration::FindSwitch(GetParam().Args), GetParam().Expected);
}

using S = Registration::Switch;
// The case names become part of the test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSwitchTest,
    ::testing::Values(SwitchCase{"Dash", {"frustor", "-RegServer"}, S::Register},
                      SwitchCase{"Slash", {"frustor", "/RegServer"}, S::Register},
                      SwitchCase{"LowerCase", {"frustor", "-regserver"}, S::Register},
                      SwitchCase{"MixedCase", {"frustor", "/rEGsERVER"}, S::Register},
                      SwitchCase{"Unregister", {"frustor", "-UnregServer"}, S::Unregister},
                      SwitchCase{
                          "UnregisterSlashUpper", {"frustor", "/UNREGSERVER"}, S::Unregister},
                      SwitchCase{"AfterAFile", {"frustor", "lamp.tir", "-RegServer"}, S::Register},
                      SwitchCase{"NotLast", {"frustor", "-RegServer", "lamp.tir"}, S::None},
                      SwitchCase{"Longer", {"frustor", "-RegServers"}, S::None},
                      SwitchCase{"NoPrefix", {"frustor", "RegServer"}, S::None},
                      SwitchCase{"PrefixAlone", {"frustor", "-"}, S::None},
                      SwitchCase{"FileCalledRegServer", {"frustor", "/home/me/RegServer"}, S::None},
                      SwitchCase{"ProgramNameOnly", {"-RegServer"}, S::None},
                      SwitchCase{"NothingAtAll", {}, S::None}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.Name); });

// Two layers of escaping apply. Inside the quotes a dollar, backquote, double quote or backslash
// gets a backslash, and then every backslash is doubled for the desktop file's string format. So $
// ends up behind two backslashes and one backslash becomes four. A percent sign is doubled because
// a single one starts a field code such as %F. Relative, empty and multi-line paths give an empty
// result.
TEST(ExecLineTest, QuotesThePathAsDesktopEntriesRequire) {
    const struct {
        QString Path;
        QString Expected;
    } cases[] = {
        {"/usr/bin/frustor", "\"/usr/bin/frustor\" %F"},
        {"/opt/My Tools/frustor", "\"/opt/My Tools/frustor\" %F"},
        {"/opt/a$b/frustor", "\"/opt/a\\\\$b/frustor\" %F"},
        {"/opt/a\"b`c/frustor", "\"/opt/a\\\\\"b\\\\`c/frustor\" %F"},
        {"/opt/a\\b/frustor", "\"/opt/a\\\\\\\\b/frustor\" %F"},
        {"/opt/100%/frustor", "\"/opt/100%%/frustor\" %F"},
        {"frustor", ""},
        {"", ""},
        {"/opt/two\nlines/frustor", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Registration::ExecLine(c.Path), c.Expected) << c.Path.toStdString();
}

class RegistrationFilesTest : public ::testing::Test {
protected:
    // The application object is created before any test body runs, as the switch test asks for the
    // program's own path. If the temporary folder is invalid, the assertion keeps the body from
    // running.
    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(Folder.isValid());
        Root = Folder.path();
    }
    QString DesktopFile() const { return Root + "/applications/net.benchtools.Frustor.desktop"; }
    QString MimePackage() const { return Root + "/mime/packages/net.benchtools.Frustor.xml"; }

    // Each test gets its own folder, which is deleted with the fixture.
    QTemporaryDir Folder;
    QString Root;
};

TEST_F(RegistrationFilesTest, InstallWritesTheDesktopEntryAndTheFileType) {
    // The last argument is false, so no desktop tools run and the folder holds only what Install
    // itself writes.
    ASSERT_TRUE(Registration::Install(Root, "/opt/frustor/bin/frustor", false));
    const QByteArray entry = Read(DesktopFile());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    // The newline at both ends makes each text match a whole line, so a longer key or value would
    // not pass.
    for (const char* line :
         {"\nType=Application\n", "\nName=Frustor\n", "\nExec=\"/opt/frustor/bin/frustor\" %F\n",
          "\nMimeType=application/x-frustor-document;application/x-frustor-assembly+json;\n",
          "\nTerminal=false\n", "\nIcon=net.benchtools.Frustor\n"})
        EXPECT_TRUE(entry.contains(line)) << line;
    const QByteArray package = Read(MimePackage());
    for (const char* part : {"<mime-type type=\"application/x-frustor-document\">",
                             "<comment>Frustor_Dimensions</comment>", "<glob pattern=\"*.tir\"/>"})
        EXPECT_TRUE(package.contains(part)) << part;
    // The exact list, folders included, fails on any extra entry as well as on a missing one. It
    // must stay in sorted order to match the map's keys.
    EXPECT_EQ(
        Snapshot(Root).keys(),
        QStringList({"applications/", "applications/net.benchtools.Frustor.desktop", "icons/",
                     "icons/hicolor/", "icons/hicolor/scalable/", "icons/hicolor/scalable/apps/",
                     "icons/hicolor/scalable/apps/net.benchtools.Frustor.svg", "mime/",
                     "mime/packages/", "mime/packages/net.benchtools.Frustor.xml"}));
}

// The package installs the same files under the same names: a user who registers and then
// installs it has one menu entry, and both open the same file types.
TEST_F(RegistrationFilesTest, TheRegisteredFilesAreThoseThePackageInstalls) {
    ASSERT_TRUE(Registration::Install(Root, "/opt/frustor/bin/frustor", false));
    const QByteArray installed =
        Read(FRUSTOR_SOURCE_DIR "/resources/desktop/net.benchtools.Frustor.desktop");
    // Read returns nothing for a missing file, so this stops the test before an empty expectation
    // is compared.
    ASSERT_FALSE(installed.isEmpty());
    QByteArray expected = installed;
    // The Exec line is the one permitted difference: the package relies on the search path, while
    // registration writes the full quoted program path.
    expected.replace("\nExec=frustor %F\n", "\nExec=\"/opt/frustor/bin/frustor\" %F\n");
    EXPECT_EQ(Read(DesktopFile()), expected);
    EXPECT_EQ(Read(MimePackage()),
              Read(FRUSTOR_SOURCE_DIR "/resources/desktop/net.benchtools.Frustor.xml"));
}

// A desktop entry the user has edited no longer matches what Install wrote and must survive. The
// untouched MIME package is still removed, and Uninstall reports success.
TEST_F(RegistrationFilesTest, UninstallKeepsFilesItDidNotWrite) {
    ASSERT_TRUE(Registration::Install(Root, "/usr/bin/frustor", false));
    QByteArray edited = Read(DesktopFile());
    edited.replace("Name=Frustor", "Name=My Frustor");
    Write(DesktopFile(), edited);
    ASSERT_TRUE(Registration::Uninstall(Root, false));
    EXPECT_EQ(Read(DesktopFile()), edited);
    EXPECT_FALSE(QFile::exists(MimePackage()));
}

TEST_F(RegistrationFilesTest, InstallReplacesTheEntryOfAnEarlierVersion) {
    const QByteArray legacy = "[Desktop Entry]\nType=Application\nName=Frustor\n"
                              "Exec=\"/usr/bin/frustor\" %F\n"
                              "MimeType=application/x-frustor-document;\n";
    Write(Root + "/applications/frustor.desktop", legacy);
    // The same content under another name must stay, so matching content alone is no reason to
    // delete a file.
    Write(Root + "/applications/frustor-mine.desktop", legacy);
    ASSERT_TRUE(Registration::Install(Root, "/usr/bin/frustor", false));
    EXPECT_FALSE(QFile::exists(Root + "/applications/frustor.desktop"));
    EXPECT_TRUE(QFile::exists(Root + "/applications/frustor-mine.desktop"));
    EXPECT_TRUE(QFile::exists(DesktopFile()));
}

// Both paths are of kinds for which ExecLine returns an empty text. The empty snapshot shows that
// the refusal comes before any file or folder is created.
TEST_F(RegistrationFilesTest, RefusesAProgramPathItCannotWriteSafely) {
    EXPECT_FALSE(Registration::Install(Root, "relative/frustor", false));
    EXPECT_FALSE(Registration::Install(Root, "/opt/bad\npath", false));
    EXPECT_TRUE(Snapshot(Root).isEmpty());
}

// Uninstall must remove the folders Install created but keep those that were there before. With
// other files present, icons/hicolor stays for its 48x48 icon while the scalable branch goes. With
// tools run, their generated files must go too.
TEST_F(RegistrationFilesTest, UninstallLeavesTheFolderAsItFoundIt) {
    const struct {
        const char* Name;
        bool WithOtherFiles;
        bool RunTools;
    } cases[] = {{"empty, no tools", false, false},
                 {"others, no tools", true, false},
                 {"empty, tools", false, true}};
    for (const auto& c : cases) {
        // Each case needs a folder of its own, because the snapshots compare its complete content.
        QTemporaryDir folder;
        const QString root = folder.path();
        if (c.WithOtherFiles) {
            Write(root + "/applications/other.desktop", "[Desktop Entry]\nName=Other\n");
            Write(root + "/applications/mimeapps.list", "[Default Applications]\n");
            Write(root + "/mime/packages/other.xml", "<mime-info/>\n");
            Write(root + "/icons/hicolor/48x48/apps/other.png", "png");
        }
        const auto before = Snapshot(root);
        ASSERT_TRUE(Registration::Install(root, "/usr/bin/frustor", c.RunTools)) << c.Name;
        // Without this check, an Install and Uninstall that both did nothing would pass.
        EXPECT_NE(Snapshot(root), before) << c.Name;
        ASSERT_TRUE(Registration::Uninstall(root, c.RunTools)) << c.Name;
        EXPECT_EQ(Snapshot(root), before) << c.Name;
    }
}

TEST_F(RegistrationFilesTest, ToolsBuildTheDatabaseThatKnowsTheExtension) {
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(Registration::Install(Root, "/usr/bin/frustor", true));
    // A globs2 line begins with a weight, so only the type and pattern after it are matched.
    EXPECT_TRUE(Read(Root + "/mime/globs2").contains("application/x-frustor-document:*.tir"));
    EXPECT_TRUE(QFile::exists(Root + "/mime/application/x-frustor-document.xml"));

    // With another package left, the database is rebuilt without this program's type.
    Write(Root + "/mime/packages/other.xml",
          "<?xml version=\"1.0\"?>\n<mime-info "
          "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
          "<mime-type type=\"application/x-other\"><glob pattern=\"*.oth\"/></mime-type>\n"
          "</mime-info>\n");
    // The tool has to run again here, since the database still lists this program's type until it
    // is rebuilt from the packages that remain.
    ASSERT_TRUE(Registration::Uninstall(Root, true));
    const QByteArray globs = Read(Root + "/mime/globs2");
    EXPECT_TRUE(globs.contains("application/x-other:*.oth"));
    EXPECT_FALSE(globs.contains("tir"));
    EXPECT_FALSE(QFile::exists(DesktopFile()));
    EXPECT_FALSE(QFile::exists(Root + "/mime/application/x-frustor-document.xml"));
    EXPECT_TRUE(QFile::exists(Root + "/mime/packages/other.xml"));
}

TEST_F(RegistrationFilesTest, SwitchesInstallAndRemoveInTheUsersDataFolder) {
    // Points the per-user data folder at the temporary one, so the switches do not touch the real
    // desktop files of whoever runs the tests.
    ScopedEnvironment data("XDG_DATA_HOME", Root.toLocal8Bit());
    // Starts as the opposite of the expected result, so the check proves that the call writes it.
    // It is reset to false before the unregister call for the same reason.
    bool handled = true;
    EXPECT_EQ(HandleRegistrationSwitch({"frustor", "lamp.tir"}, handled), 0);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(Snapshot(Root).isEmpty());

    EXPECT_EQ(HandleRegistrationSwitch({"frustor", "/REGSERVER"}, handled), 0);
    EXPECT_TRUE(handled);
    // The switch registers the running executable, which here is the test program itself.
    EXPECT_TRUE(
        Read(DesktopFile())
            .contains("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" %F\n"));
    EXPECT_TRUE(QFile::exists(MimePackage()));

    handled = false;
    EXPECT_EQ(HandleRegistrationSwitch({"frustor", "-unregserver"}, handled), 0);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Snapshot(Root).isEmpty());
}

// A relative XDG_DATA_HOME is ignored in favour of .local/share under HOME. An absolute one is
// used with its trailing slash removed, so "/data/" becomes "/data".
TEST_F(RegistrationFilesTest, RelativeDataFolderFallsBackToTheHomeFolder) {
    ScopedEnvironment home("HOME", Root.toLocal8Bit());
    {
        // The inner block puts the old value back before the variable is set again for the second
        // check.
        ScopedEnvironment data("XDG_DATA_HOME", "relative/place");
        EXPECT_EQ(Registration::UserDataFolder(), Root + "/.local/share");
    }
    ScopedEnvironment data("XDG_DATA_HOME", (Root + "/data/").toLocal8Bit());
    EXPECT_EQ(Registration::UserDataFolder(), Root + "/data");
}

} // namespace
