// The recent-file list.
#include "app/RecentFileList.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace {

std::string EntryName(int i) {
    return "File" + std::to_string(i + 1);
}

} // namespace

void CRecentFileList::Load() {
    Entries.clear();
    for (int i = 0; i < Size; ++i) {
        std::string path = Settings.GetString(Section, EntryName(i), std::string());
        if (!path.empty() && std::find(Entries.begin(), Entries.end(), path) == Entries.end())
            Entries.push_back(path);
    }
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty())
        return;
    Entries.erase(std::remove(Entries.begin(), Entries.end(), path), Entries.end());
    Entries.insert(Entries.begin(), path);
    if (static_cast<int>(Entries.size()) > Size)
        Entries.resize(Size);
    Save();
}

void CRecentFileList::Remove(const std::string& path) {
    Entries.erase(std::remove(Entries.begin(), Entries.end(), path), Entries.end());
    Save();
}

void CRecentFileList::Save() {
    for (int i = 0; i < Size; ++i)
        Settings.SetString(Section, EntryName(i),
                           i < static_cast<int>(Entries.size()) ? Entries[i] : std::string());
}
