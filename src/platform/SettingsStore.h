// The per-user settings store: integer and text values kept by section and value name. Value
// names are looked up without regard to letter case ("TColor" and "TCOLOR" are one value).
#pragma once

#include <string>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& section, const std::string& name, int fallback) const = 0;
    virtual bool SetInt(const std::string& section, const std::string& name, int value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& name,
                                  const std::string& fallback) const = 0;
    virtual bool SetString(const std::string& section, const std::string& name,
                           const std::string& value) = 0;
};
