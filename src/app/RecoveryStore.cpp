// The recovery folder: "<session>-<key>.tir" holds a document's design, "<session>-<key>.json"
// what it was called and when it was kept, "<session>.lock" the program that keeps them.
#include "app/RecoveryStore.h"
#include "document/SafeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>
#include <map>

namespace {

// Keeps copies of open documents in one folder and finds those that ended programs left behind.
// Each store has its own session name, and the lock file under that name tells other programs
// whether it still runs. Begin has to succeed before Write or Remove do anything, since both check
// the held lock. Orphans goes the other way: it starts from the notes, reads the session out of
// each and tries that session's lock.
QString LockPath(const QString& folder, const QString& session) {
    return folder + QLatin1Char('/') + session + QStringLiteral(".lock");
}

// True when no running program holds the lock of session.
bool SessionEnded(const QString& folder, const QString& session) {
    QLockFile lock(LockPath(folder, session));
    // A lock is taken over only when its program is gone, however long it has been held.
    lock.setStaleLockTime(0);
    // Taking the lock is the test itself, so it is given back at once. Failure for whatever reason
    // counts as still running, which leaves the copies alone.
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

} // namespace

QString CRecoveryStore::DefaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/frustor/recovery");
}

// Process ids are reused, so the start time is added: process 4242 might get "4242-1700000000000",
// and document 3 then has the base name "4242-1700000000000-3".
CRecoveryStore::CRecoveryStore(const QString& folder)
    : Dir(folder), Session(QStringLiteral("%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch())) {}

CRecoveryStore::~CRecoveryStore() {
    if (!Lock)
        return;
    // The trailing dash keeps the session's ".lock" file out of the loop.
    const QString prefix = Session + QLatin1Char('-');
    for (const QString& name : QDir(Dir).entryList(QDir::Files))
        if (name.startsWith(prefix))
            QFile::remove(Dir + QLatin1Char('/') + name);
    // Unlocked last: with the lock free while copies remained, another program starting now would
    // take them for orphans.
    Lock->unlock();
}

bool CRecoveryStore::Begin() {
    if (Lock)
        return true;
    if (!QDir().mkpath(Dir))
        return false;
    QFile::setPermissions(Dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Held in a local until taken, so that Lock stays null and Active stays false after a failure.
    auto lock = std::make_unique<QLockFile>(LockPath(Dir, Session));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    Lock = std::move(lock);
    return true;
}

QString CRecoveryStore::BaseName(int key) const {
    return Dir + QLatin1Char('/') + Session + QLatin1Char('-') + QString::number(key);
}

bool CRecoveryStore::Write(int key, const std::string& bytes, const QString& originalPath,
                           const QString& name, std::string& error) {
    if (!Lock)
        return false;
    const QString base = BaseName(key);
    // The design first: a note is only ever beside a whole copy.
    if (!WriteFileReplacing((base + QStringLiteral(".tir")).toStdString(), bytes, error))
        return false;
    QJsonObject note;
    note[QStringLiteral("session")] = Session;
    note[QStringLiteral("path")] = originalPath;
    note[QStringLiteral("name")] = name;
    // UTC keeps the order of copies right across a change of time zone; Orphans parses this same
    // format.
    note[QStringLiteral("saved")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    return WriteFileReplacing((base + QStringLiteral(".json")).toStdString(),
                              QJsonDocument(note).toJson().toStdString(), error);
}

void CRecoveryStore::Remove(int key) {
    if (!Lock)
        return;
    const QString base = BaseName(key);
    // The note goes first, the reverse of Write, because Orphans looks for notes: an interruption
    // here leaves no note without its copy.
    QFile::remove(base + QStringLiteral(".json"));
    QFile::remove(base + QStringLiteral(".tir"));
}

// Works from the entry's own paths, since Remove builds names from this program's session and
// cannot reach another's copies.
void CRecoveryStore::Discard(const CRecoveryEntry& entry) {
    QFile::remove(entry.NotePath);
    QFile::remove(entry.CopyPath);
}

std::vector<CRecoveryEntry> CRecoveryStore::Orphans() const {
    std::vector<CRecoveryEntry> found;
    // One lock attempt per session, so that all its documents get the same verdict.
    std::map<QString, bool> ended;
    const QDir dir(Dir);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        CRecoveryEntry entry;
        entry.NotePath = dir.filePath(name);
        // Cuts the five characters of ".json": "4242-17-3.json" leads to "4242-17-3.tir".
        entry.CopyPath = entry.NotePath.chopped(5) + QStringLiteral(".tir");
        std::string bytes, error;
        if (!ReadWholeFile(entry.NotePath.toStdString(), bytes, error) ||
            !QFile::exists(entry.CopyPath))
            continue;
        const QJsonObject note = QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object();
        const QString session = note.value(QStringLiteral("session")).toString();
        // A note that is not valid JSON gives an empty object, hence an empty session, and is
        // passed over here.
        if (session.isEmpty() || session == Session)
            continue;
        auto known = ended.find(session);
        if (known == ended.end())
            known = ended.emplace(session, SessionEnded(Dir, session)).first;
        if (!known->second)
            continue;
        entry.OriginalPath = note.value(QStringLiteral("path")).toString();
        entry.Name = note.value(QStringLiteral("name")).toString();
        entry.Saved = QDateTime::fromString(note.value(QStringLiteral("saved")).toString(),
                                            Qt::ISODateWithMs);
        found.push_back(entry);
    }
    std::sort(found.begin(), found.end(),
              [](const CRecoveryEntry& a, const CRecoveryEntry& b) { return a.Saved < b.Saved; });
    return found;
}
