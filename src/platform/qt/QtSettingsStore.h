// The per-user settings store on QSettings, under the organisation "BenchTools" and the
// application "Frustor". Value names are matched without regard to letter case, as the store's
// users expect ("TColor" and "TCOLOR" are one value), although QSettings itself tells them apart
// on this platform.
#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

class CQtSettingsStore : public SettingsStore {
public:
    static constexpr const char* Organisation = "BenchTools";
    static constexpr const char* Application = "Frustor";

    CQtSettingsStore();

    int GetInt(const std::string& section, const std::string& name, int fallback) const override;
    bool SetInt(const std::string& section, const std::string& name, int value) override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& fallback) const override;
    bool SetString(const std::string& section, const std::string& name,
                   const std::string& value) override;

    // Where the values are kept (the configuration file).
    QString FileName() const { return Settings.fileName(); }

private:
    // The key under which section/name is stored now, matched without letter case; empty when
    // there is none.
    QString FindKey(const std::string& section, const std::string& name) const;
    bool Write(const std::string& section, const std::string& name, const QVariant& value);

    mutable QSettings Settings;
};
