// Recovery copies of modified documents, kept while the program runs, so that a crash, a kill or
// a power cut loses at most the last few seconds of work. Each running program holds a lock of
// its own in the folder; copies whose program no longer holds its lock are offered at the next
// start.
#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QLockFile;

namespace RecoveryKeys {
inline constexpr const char* Section = "Recovery";
// The longest a modified document goes without a recovery copy while it keeps changing; 0 keeps
// none.
inline constexpr const char* AutosaveMinutes = "AutosaveMinutes";
inline constexpr int DefaultAutosaveMinutes = 2;
} // namespace RecoveryKeys

struct CRecoveryEntry {
    // The copy of the design (a .tir file) and the note beside it.
    QString CopyPath;
    QString NotePath;
    // Where the document was opened from or last saved to; empty for one never saved.
    QString OriginalPath;
    // The window's name: the file name, or "TierInfo2" for one never saved.
    QString Name;
    QDateTime Saved;
};

class CRecoveryStore {
public:
    // The recovery folder of the user: $XDG_STATE_HOME/frustor/recovery, or
    // ~/.local/state/frustor/recovery.
    static QString DefaultFolder();

    explicit CRecoveryStore(const QString& folder);
    // A normal end: this program's copies and its lock go.
    ~CRecoveryStore();

    // Makes the folder and takes this program's lock; false (and no copies kept) when either
    // failed.
    bool Begin();
    bool Active() const { return Lock != nullptr; }

    // The copies left by programs that no longer run, oldest first.
    std::vector<CRecoveryEntry> Orphans() const;
    // Keeps bytes as the copy of document key (any number unique in this program), replacing
    // its previous copy.
    bool Write(int key, const std::string& bytes, const QString& originalPath, const QString& name,
               std::string& error);
    // This program's copy of document key goes (saved, closed or not modified any more).
    void Remove(int key);
    static void Discard(const CRecoveryEntry& entry);

    QString Folder() const { return Dir; }

private:
    QString BaseName(int key) const;

    QString Dir;
    QString Session;
    std::unique_ptr<QLockFile> Lock;
};
