// Per-user desktop registration of the program and its ".tir" file type.
#include "app/Registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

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
QString MimeTypeFile(const QString& dataFolder) {
    return dataFolder + "/mime/" + QString::fromLatin1(Registration::MimeType) + ".xml";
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

QByteArray MimePackage() {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           Registration::MimeType +
           "\">\n"
           "    <comment>Frustor_Dimensions</comment>\n"
           "    <glob pattern=\"*.tir\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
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

bool Install(const QString& dataFolder, const QString& programPath, bool runTools) {
    const QString exec = ExecLine(programPath);
    if (exec.isEmpty())
        return false;
    if (!QDir().mkpath(ApplicationsFolder(dataFolder)) ||
        !QDir().mkpath(MimePackagesFolder(dataFolder)))
        return false;

    const QByteArray entry = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Frustor\n"
                             "GenericName=Tier and Tile Designer\n"
                             "Comment=Design lampshades, domes and bowls made of rings of tiles\n"
                             "Exec=" +
                             exec.toUtf8() +
                             "\n"
                             "Terminal=false\n"
                             "Categories=Graphics;Engineering;\n"
                             "MimeType=" +
                             QByteArray(MimeType) + ";\n";
    const bool written =
        WriteFile(ApplicationsFolder(dataFolder) + '/' + DesktopFileName, entry) &&
        WriteFile(MimePackagesFolder(dataFolder) + '/' + MimePackageFileName, MimePackage());
    if (runTools) {
        RunTool("update-mime-database", MimeFolder(dataFolder));
        RunTool("update-desktop-database", ApplicationsFolder(dataFolder));
    }
    return written;
}

bool Uninstall(const QString& dataFolder, bool runTools) {
    bool removed = true;
    const QString desktopFile = ApplicationsFolder(dataFolder) + '/' + DesktopFileName;
    const QString packageFile = MimePackagesFolder(dataFolder) + '/' + MimePackageFileName;
    for (const QString& path : {desktopFile, packageFile, MimeTypeFile(dataFolder)})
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
