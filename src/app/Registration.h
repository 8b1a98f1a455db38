// The registration switches: "-RegServer" or "/RegServer" (any letter case, as the last
// argument) makes ".tir" files open with this program for the current user, "-UnregServer"
// takes that back; either way the program then ends without a window.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Registration {

enum class Switch { None, Register, Unregister };

inline constexpr const char* MimeType = "application/x-frustor-document";
// The same names the package installs under /usr/share, so that a user's registration and an
// installed package are one menu entry and one set of file types, the user's taking precedence.
inline constexpr const char* AppId = "net.benchtools.Frustor";
inline constexpr const char* DesktopFileName = "net.benchtools.Frustor.desktop";
inline constexpr const char* MimePackageFileName = "net.benchtools.Frustor.xml";
inline constexpr const char* IconFileName = "net.benchtools.Frustor.svg";

// The desktop entry Install writes: the installed one with Exec naming programPath. Empty when
// the path cannot be written there safely.
QByteArray DesktopEntry(const QString& programPath);

// args as the program received them, the program name first.
Switch FindSwitch(const QStringList& args);

// $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share.
QString UserDataFolder();

// Installs the desktop entry, the file types and the icon below dataFolder. The freedesktop cache
// tools run when runTools is set and they are installed. False when a file could not be written.
bool Install(const QString& dataFolder, const QString& programPath, bool runTools);
// Removes what Install wrote (and the caches the tools built from it alone): a file of the same
// name that holds something else, such as an entry the user edited, is left alone.
bool Uninstall(const QString& dataFolder, bool runTools);

// The desktop entry's Exec value for this program, or an empty text when the path cannot be
// written there safely.
QString ExecLine(const QString& programPath);

} // namespace Registration

// Called first thing at start-up. Sets handled when a registration switch was found and carried
// out; the program must then end with the returned exit code. Otherwise changes nothing.
int HandleRegistrationSwitch(const QStringList& args, bool& handled);
