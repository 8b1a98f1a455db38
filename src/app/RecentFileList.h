// The most recently used files, newest first, kept in the settings store.
#pragma once

#include <QString>

#include <string>
#include <vector>

class SettingsStore;

// True for what the list keeps: an absolute path of printable UTF-8 text, no longer than a
// path can be. Anything else in the store (control characters, damaged text) is left out.
bool IsPlainFilePath(const std::string& path);

// path shortened to at most maxChars characters the way desktop programs shorten a long path:
// the user's home folder as "~", then the first folder, "...", and as many of the last folders
// as fit before the file name, which is always kept (itself shortened in its middle only when
// it alone is too long).
QString AbbreviatePath(const QString& path, int maxChars);

// The text of a recent-file menu entry: the path shortened to fit a menu, with its "&" doubled
// so that it shows instead of marking a shortcut.
QString RecentMenuName(const std::string& path);

class CRecentFileList {
public:
    static constexpr int Size = 4;
    static constexpr const char* Section = "Recent File List";

    explicit CRecentFileList(SettingsStore& settings) : Settings(settings) {}

    // Shortest form of a menu entry.
    static constexpr int MenuChars = 30;

    // Reads "File1" .. "File4"; empty entries and entries that are no plain path are skipped.
    void Load();
    // Puts path first, removing an earlier entry of the same path, keeps at most four, and
    // writes the list back. A path that is not plain is not kept.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return Entries; }

private:
    void Save();

    SettingsStore& Settings;
    std::vector<std::string> Entries;
};
