// Settings on QSettings with names folded to one letter case on lookup.
#include "platform/qt/QtSettingsStore.h"

// Keeps integers and strings in a QSettings store whose value names match in any letter case.
// Reads and writes alike go through FindKey, which searches the names stored in a section and
// returns the key as it is really spelled. Reads give the caller's fallback when no key is found;
// both setters end in Write, which reports whether the store took the value.
CQtSettingsStore::CQtSettingsStore()
    : Settings(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application) {}

QString CQtSettingsStore::FindKey(const std::string& section, const std::string& name) const {
    const QString wanted = QString::fromStdString(name);
    // Only the value name is folded; the section is used as spelled. The group must be closed
    // again, since callers use full section/name keys, which an open group would prefix a second
    // time.
    Settings.beginGroup(QString::fromStdString(section));
    const QStringList keys = Settings.childKeys();
    Settings.endGroup();
    for (const QString& key : keys) {
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return QString::fromStdString(section) + '/' + key;
    }
    return QString();
}

int CQtSettingsStore::GetInt(const std::string& section, const std::string& name,
                             int fallback) const {
    const QString key = FindKey(section, name);
    if (key.isEmpty())
        return fallback;
    bool ok = false;
    // Stored text that is no int, such as "abc", gives the fallback and not the 0 that toInt
    // returns.
    const int value = Settings.value(key).toInt(&ok);
    return ok ? value : fallback;
}

std::string CQtSettingsStore::GetString(const std::string& section, const std::string& name,
                                        const std::string& fallback) const {
    const QString key = FindKey(section, name);
    if (key.isEmpty())
        return fallback;
    return Settings.value(key).toString().toStdString();
}

bool CQtSettingsStore::Write(const std::string& section, const std::string& name,
                             const QVariant& value) {
    // A value already stored under another letter case is replaced, so one value has one key.
    const QString existing = FindKey(section, name);
    const QString key = QString::fromStdString(section) + '/' + QString::fromStdString(name);
    if (!existing.isEmpty() && existing != key)
        Settings.remove(existing);
    Settings.setValue(key, value);
    // Syncing first lets the status cover the actual write to storage.
    Settings.sync();
    return Settings.status() == QSettings::NoError;
}

bool CQtSettingsStore::SetInt(const std::string& section, const std::string& name, int value) {
    return Write(section, name, value);
}

bool CQtSettingsStore::SetString(const std::string& section, const std::string& name,
                                 const std::string& value) {
    return Write(section, name, QString::fromStdString(value));
}
