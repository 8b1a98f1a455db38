// The recent-file list.
#include "app/RecentFileList.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace {

// Keeps a short list of file paths in memory and mirrors it to numbered entries in the settings
// store. Load fills the list from the store; Add and Remove change it and write every slot back
// through Save, so Load has to come first or the stored entries are overwritten. Load and Add both
// filter through IsPlainFilePath and drop duplicates. Shortened menu text is derived separately
// and leaves the kept paths whole.
constexpr std::size_t LongestPathBytes = 4096;

std::string EntryName(int i) {
    return "File" + std::to_string(i + 1);
}

// The middle of text given way to "..." so that it is maxChars long.
QString ElideMiddle(const QString& text, int maxChars) {
    if (text.size() <= maxChars)
        return text;
    // With maxChars 30, 27 characters are kept: 14 from the front and 13 from the end.
    const int keep = std::max(maxChars - 3, 2);
    const int tail = keep / 2;
    return text.left(keep - tail) + QStringLiteral("...") + text.right(tail);
}

} // namespace

bool IsPlainFilePath(const std::string& path) {
    if (path.empty() || path.size() > LongestPathBytes || path[0] != '/')
        return false;
    for (const char c : path) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
        // control-character test without this cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return false;
    }
    // Text that is not UTF-8 does not come back from its reading unchanged.
    const QString text = QString::fromStdString(path);
    if (text.toStdString() != path)
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

QString AbbreviatePath(const QString& path, int maxChars) {
    QString shown = path;
    const QString home = QDir::homePath();
    // The added "/" keeps /home/ann from matching /home/anna.
    if (home.size() > 1 && shown.startsWith(home + '/'))
        shown = '~' + shown.mid(home.size());
    if (shown.size() <= maxChars)
        return shown;
    const QStringList parts = shown.split('/');
    const QString name = parts.last();
    // The first folder with its leading "/" (none before "~"), and what follows it.
    const QString head = parts.size() > 2 ? parts[0] + '/' + parts[1] : QString();
    const QString dots = QStringLiteral("...");
    if (head.isEmpty() || head.size() + 1 + dots.size() + 1 + name.size() > maxChars) {
        if (dots.size() + 1 + name.size() <= maxChars)
            return dots + '/' + name;
        return ElideMiddle(name, maxChars);
    }
    QString tail = name;
    // Stops before parts 0 and 1, which form head. With a limit of 30,
    // /data/projects/alpha/models/tower.txt takes in models (26 characters) but not alpha (32),
    // giving /data/.../models/tower.txt.
    for (int i = int(parts.size()) - 2; i > 1; --i) {
        const QString longer = parts[i] + '/' + tail;
        if (head.size() + 1 + dots.size() + 1 + longer.size() > maxChars)
            break;
        tail = longer;
    }
    return head + '/' + dots + '/' + tail;
}

QString RecentMenuName(const std::string& path) {
    QString name = AbbreviatePath(QString::fromStdString(path), CRecentFileList::MenuChars);
    // Doubling comes after shortening, so a cut cannot split a pair, though the returned string
    // may exceed MenuChars.
    return name.replace('&', QStringLiteral("&&"));
}

void CRecentFileList::Load() {
    Entries.clear();
    for (int i = 0; i < Size; ++i) {
        std::string path = Settings.GetString(Section, EntryName(i), std::string());
        // A skipped slot leaves no gap; later entries move up.
        if (IsPlainFilePath(path) &&
            std::find(Entries.begin(), Entries.end(), path) == Entries.end())
            Entries.push_back(path);
    }
}

void CRecentFileList::Add(const std::string& path) {
    if (!IsPlainFilePath(path))
        return;
    // Erasing first means that adding a listed path again pushes no other entry out.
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
    // Unused slots are written empty, otherwise removed paths would return at the next Load.
    for (int i = 0; i < Size; ++i)
        Settings.SetString(Section, EntryName(i),
                           i < static_cast<int>(Entries.size()) ? Entries[i] : std::string());
}
