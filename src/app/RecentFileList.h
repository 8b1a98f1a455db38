// The most recently used files, newest first, kept in the settings store.
#pragma once

#include <string>
#include <vector>

class SettingsStore;

class CRecentFileList {
public:
    static constexpr int Size = 4;
    static constexpr const char* Section = "Recent File List";

    explicit CRecentFileList(SettingsStore& settings) : Settings(settings) {}

    // Reads "File1" .. "File4"; empty entries are skipped.
    void Load();
    // Puts path first, removing an earlier entry of the same path, keeps at most four, and
    // writes the list back.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return Entries; }

private:
    void Save();

    SettingsStore& Settings;
    std::vector<std::string> Entries;
};
