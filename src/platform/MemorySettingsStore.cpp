// Memory settings store; keys fold letter case the way the desktop's store does.
#include "platform/MemorySettingsStore.h"

#include <cctype>

// Keeps integers and text in one map, under a key joined from section and name with a line break
// and folded to lower case, so a value set as "TColor" is found as "TCOLOR". A setter replaces
// whatever the key held, its type included, and the getter of the other type then gives its
// fallback.
std::string CMemorySettingsStore::Key(const std::string& section, const std::string& name) {
    std::string key = section + '\n' + name;
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

int CMemorySettingsStore::GetInt(const std::string& section, const std::string& name,
                                 int fallback) const {
    auto it = Values.find(Key(section, name));
    // A value last set as text counts as missing here; no conversion is tried, so "5" gives the
    // fallback.
    if (it == Values.end() || !it->second.IsInt)
        return fallback;
    return it->second.Int;
}

bool CMemorySettingsStore::SetInt(const std::string& section, const std::string& name, int value) {
    Value& v = Values[Key(section, name)];
    v.IsInt = true;
    v.Int = value;
    v.Text.clear();
    return true;
}

std::string CMemorySettingsStore::GetString(const std::string& section, const std::string& name,
                                            const std::string& fallback) const {
    auto it = Values.find(Key(section, name));
    if (it == Values.end() || it->second.IsInt)
        return fallback;
    return it->second.Text;
}

bool CMemorySettingsStore::SetString(const std::string& section, const std::string& name,
                                     const std::string& value) {
    Value& v = Values[Key(section, name)];
    v.IsInt = false;
    v.Int = 0;
    v.Text = value;
    return true;
}
