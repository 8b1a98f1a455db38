// Per-user desktop registration of the program and its ".tir" file type.
#include "app/Registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

// The desktop files are compiled into the program's static library, so they are made known by
// hand (outside any namespace, as the resource's functions are global).
static void InitDesktopResources() {
    Q_INIT_RESOURCE(desktop);
}

namespace {

const char* const MimeCacheFiles[] = {"aliases",   "generic-icons", "globs",      "globs2",
                                      "icons",     "magic",         "mime.cache", "subclasses",
                                      "treemagic", "types",         "version",    "XMLnamespaces"};

QString ApplicationsFolder(const QString& dataFolder) {
    return dataFolder + "/applications";
}
QString MimeFolder(const QString& dataFolder) {
    return dataFolder + "/mime";
}
QString MimePackagesFolder(const QString& dataFolder) {
    return dataFolder + "/mime/packages";
}
QString IconsFolder(const QString& dataFolder) {
    return dataFolder + "/icons/hicolor/scalable/apps";
}
// The types the tools unpack from the package, one file each.
QStringList MimeTypeFiles(const QString& dataFolder) {
    return {dataFolder + "/mime/application/x-frustor-document.xml",
            dataFolder + "/mime/application/x-frustor-assembly+json.xml"};
}
// What earlier versions of the program registered under its short name.
const char* const LegacyDesktopFile = "/applications/frustor.desktop";
const char* const LegacyMimePackage = "/mime/packages/frustor.xml";

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray Resource(const char* name) {
    InitDesktopResources();
    return ReadFile(QStringLiteral(":/desktop/") + QString::fromLatin1(name));
}

// The entry with its Exec line taken out, to tell an entry this program wrote (for whatever
// program path) from one the user changed.
QByteArray WithoutExec(const QByteArray& entry) {
    QByteArray kept;
    for (const QByteArray& line : entry.split('\n'))
        if (!line.startsWith("Exec="))
            kept += line + '\n';
    return kept;
}

// Removes path when it holds what this program wrote there; true unless a removal failed.
bool RemoveOwn(const QString& path, bool (*isOwn)(const QByteArray&)) {
    if (!QFileInfo::exists(path) || !isOwn(ReadFile(path)))
        return true;
    return QFile::remove(path);
}

bool IsOwnDesktopEntry(const QByteArray& content) {
    return WithoutExec(content) == WithoutExec(Resource(Registration::DesktopFileName));
}
bool IsOwnMimePackage(const QByteArray& content) {
    return content == Resource(Registration::MimePackageFileName);
}
bool IsOwnIcon(const QByteArray& content) {
    return content == Resource(Registration::IconFileName);
}
bool IsLegacyEntry(const QByteArray& content) {
    return content.contains("\nName=Frustor\n") &&
           content.contains("\nMimeType=application/x-frustor-document;\n");
}
bool IsLegacyMimePackage(const QByteArray& content) {
    return content.contains("<mime-type type=\"application/x-frustor-document\">") &&
           content.contains("<comment>Frustor_Dimensions</comment>");
}

bool WriteFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size())
        return false;
    return file.commit();
}

// Runs one freedesktop tool on one folder; absent tools are skipped, their failures ignored.
void RunTool(const char* tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    if (process.waitForStarted(5000))
        process.waitForFinished(30000);
}

bool FolderHasFiles(const QString& folder, const QString& pattern) {
    return !QDir(folder).entryList({pattern}, QDir::Files).isEmpty();
}

void RemoveIfEmpty(const QString& folder) {
    QDir dir(folder);
    if (dir.exists() &&
        dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(folder);
}

QString ProgramPath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

namespace Registration {

Switch FindSwitch(const QStringList& args) {
    if (args.size() < 2)
        return Switch::None;
    const QString& last = args.last();
    if (last.size() < 2 || (last[0] != '-' && last[0] != '/'))
        return Switch::None;
    const QString name = last.mid(1);
    if (name.compare(QLatin1String("UnregServer"), Qt::CaseInsensitive) == 0)
        return Switch::Unregister;
    if (name.compare(QLatin1String("RegServer"), Qt::CaseInsensitive) == 0)
        return Switch::Register;
    return Switch::None;
}

QString UserDataFolder() {
    const QString fromEnvironment = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG base directory rules ignore a relative value.
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return QDir::cleanPath(fromEnvironment);
    return QDir::homePath() + "/.local/share";
}

QString ExecLine(const QString& programPath) {
    if (programPath.isEmpty() || !QDir::isAbsolutePath(programPath))
        return QString();
    QString quoted;
    for (const QChar c : programPath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
        // Inside a quoted Exec argument these four are escaped with a backslash, and every
        // backslash is doubled once more by the desktop file's own string escaping; a literal
        // percent sign is written twice.
        if (c == '"' || c == '`' || c == '$')
            quoted += QLatin1String("\\\\");
        else if (c == '\\')
            quoted += QLatin1String("\\\\\\");
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return '"' + quoted + QLatin1String("\" %F");
}

QByteArray DesktopEntry(const QString& programPath) {
    const QString exec = ExecLine(programPath);
    const QByteArray installed = Resource(DesktopFileName);
    if (exec.isEmpty() || installed.isEmpty())
        return QByteArray();
    QByteArray entry;
    for (const QByteArray& line : installed.split('\n')) {
        if (line.startsWith("Exec="))
            entry += "Exec=" + exec.toUtf8() + '\n';
        else if (!line.isEmpty())
            entry += line + '\n';
    }
    return entry;
}

bool Install(const QString& dataFolder, const QString& programPath, bool runTools) {
    const QByteArray entry = DesktopEntry(programPath);
    if (entry.isEmpty())
        return false;
    if (!QDir().mkpath(ApplicationsFolder(dataFolder)) ||
        !QDir().mkpath(MimePackagesFolder(dataFolder)) || !QDir().mkpath(IconsFolder(dataFolder)))
        return false;
    // An entry of an earlier version under the short name would be a second menu entry.
    RemoveOwn(dataFolder + LegacyDesktopFile, IsLegacyEntry);
    RemoveOwn(dataFolder + LegacyMimePackage, IsLegacyMimePackage);
    const bool written =
        WriteFile(ApplicationsFolder(dataFolder) + '/' + DesktopFileName, entry) &&
        WriteFile(MimePackagesFolder(dataFolder) + '/' + MimePackageFileName,
                  Resource(MimePackageFileName)) &&
        WriteFile(IconsFolder(dataFolder) + '/' + IconFileName, Resource(IconFileName));
    if (runTools) {
        RunTool("update-mime-database", MimeFolder(dataFolder));
        RunTool("update-desktop-database", ApplicationsFolder(dataFolder));
    }
    return written;
}

bool Uninstall(const QString& dataFolder, bool runTools) {
    const QString packageFile = MimePackagesFolder(dataFolder) + '/' + MimePackageFileName;
    const bool ownPackage =
        QFileInfo::exists(packageFile) && IsOwnMimePackage(ReadFile(packageFile));
    bool removed =
        RemoveOwn(ApplicationsFolder(dataFolder) + '/' + DesktopFileName, IsOwnDesktopEntry) &&
        RemoveOwn(packageFile, IsOwnMimePackage) &&
        RemoveOwn(IconsFolder(dataFolder) + '/' + IconFileName, IsOwnIcon) &&
        RemoveOwn(dataFolder + LegacyDesktopFile, IsLegacyEntry) &&
        RemoveOwn(dataFolder + LegacyMimePackage, IsLegacyMimePackage);
    // The types the tools unpacked from the package go with it.
    if (ownPackage)
        for (const QString& path : MimeTypeFiles(dataFolder))
            if (QFileInfo::exists(path) && !QFile::remove(path))
                removed = false;

    // The caches the tools built describe every package in the folder: with other packages
    // left they are rebuilt, with none left they describe nothing and go.
    if (FolderHasFiles(MimePackagesFolder(dataFolder), QStringLiteral("*.xml"))) {
        if (runTools)
            RunTool("update-mime-database", MimeFolder(dataFolder));
    } else {
        for (const char* name : MimeCacheFiles)
            QFile::remove(MimeFolder(dataFolder) + '/' + QString::fromLatin1(name));
    }
    if (FolderHasFiles(ApplicationsFolder(dataFolder), QStringLiteral("*.desktop"))) {
        if (runTools)
            RunTool("update-desktop-database", ApplicationsFolder(dataFolder));
    } else {
        QFile::remove(ApplicationsFolder(dataFolder) + "/mimeinfo.cache");
    }
    RemoveIfEmpty(MimeFolder(dataFolder) + "/application");
    RemoveIfEmpty(MimePackagesFolder(dataFolder));
    RemoveIfEmpty(MimeFolder(dataFolder));
    RemoveIfEmpty(ApplicationsFolder(dataFolder));
    RemoveIfEmpty(IconsFolder(dataFolder));
    RemoveIfEmpty(dataFolder + "/icons/hicolor/scalable");
    RemoveIfEmpty(dataFolder + "/icons/hicolor");
    RemoveIfEmpty(dataFolder + "/icons");
    return removed;
}

} // namespace Registration

int HandleRegistrationSwitch(const QStringList& args, bool& handled) {
    handled = false;
    const Registration::Switch found = Registration::FindSwitch(args);
    if (found == Registration::Switch::None)
        return 0;
    handled = true;
    const QString folder = Registration::UserDataFolder();
    const bool done = found == Registration::Switch::Register
                          ? Registration::Install(folder, ProgramPath(), true)
                          : Registration::Uninstall(folder, true);
    return done ? 0 : 1;
}
