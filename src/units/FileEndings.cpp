// File endings and the lists messages make of them.
#include "units/FileEndings.h"

#include <cctype>

// Matches file endings and joins words into lists for messages. The comparison lowers only path's
// letters, so ending must already be in lower case; an empty ending matches any path.
bool HasFileEnding(const std::string& path, const std::string& ending) {
    // Without this test start would wrap round to a huge index, as sizes are unsigned.
    if (path.size() < ending.size())
        return false;
    const std::size_t start = path.size() - ending.size();
    for (std::size_t k = 0; k < ending.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(path[start + k])) != ending[k])
            return false;
    }
    return true;
}

bool HasNameWithEnding(const std::string& path, const std::string& ending) {
    return path.size() > ending.size() && HasFileEnding(path, ending);
}

std::string OrList(const std::vector<std::string>& items) {
    std::string list;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Three items take ", " at k = 1 and " or " at k = 2.
        if (k > 0)
            list += k + 1 == items.size() ? " or " : ", ";
        list += items[k];
    }
    return list;
}

std::string ChoiceList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items)
        list += (list.empty() ? "" : "|") + item;
    return list;
}
