// A SettingsStore held in memory: the CLI's store (nothing persists there) and the tests' store.
#pragma once

#include "platform/SettingsStore.h"

#include <map>
#include <string>

// Settings live in one map for as long as the object does: the setters write to it, the getters
// only read it, and both reach it through the same folded key.
class CMemorySettingsStore : public SettingsStore {
public:
    int GetInt(const std::string& section, const std::string& name, int fallback) const override;
    bool SetInt(const std::string& section, const std::string& name, int value) override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& fallback) const override;
    bool SetString(const std::string& section, const std::string& name,
                   const std::string& value) override;

private:
    // IsInt says which of Int and Text counts; the setters reset the other one.
    struct Value {
        bool IsInt = false;
        int Int = 0;
        std::string Text;
    };
    static std::string Key(const std::string& section, const std::string& name);
    std::map<std::string, Value> Values;
};
