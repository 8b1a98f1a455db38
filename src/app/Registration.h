// The registration switches: "-RegServer" or "/RegServer" (any letter case, as the last
// argument) makes ".tir" files open with this program for the current user, "-UnregServer"
// takes that back; either way the program then ends without a window.
#pragma once

#include <QString>
#include <QStringList>

namespace Registration {

enum class Switch { None, Register, Unregister };

inline constexpr const char* MimeType = "application/x-frustor-document";
inline constexpr const char* DesktopFileName = "frustor.desktop";
inline constexpr const char* MimePackageFileName = "frustor.xml";

// args as the program received them, the program name first.
Switch FindSwitch(const QStringList& args);

// $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share.
QString UserDataFolder();

// Installs the desktop entry and the file type below dataFolder. The freedesktop cache tools
// run when runTools is set and they are installed. False when a file could not be written.
bool Install(const QString& dataFolder, const QString& programPath, bool runTools);
// Removes exactly what Install wrote (and the caches the tools built from it alone).
bool Uninstall(const QString& dataFolder, bool runTools);

// The desktop entry's Exec value for this program, or an empty text when the path cannot be
// written there safely.
QString ExecLine(const QString& programPath);

} // namespace Registration

// Called first thing at start-up. Sets handled when a registration switch was found and carried
// out; the program must then end with the returned exit code. Otherwise changes nothing.
int HandleRegistrationSwitch(const QStringList& args, bool& handled);
