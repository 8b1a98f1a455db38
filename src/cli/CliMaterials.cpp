// Material names for cutlist and export.
#include "cli/CliMaterials.h"

#include "stock/MaterialLibrary.h"

#include <cstdlib>
#include <filesystem>

bool MaterialNamesForCli(const std::string& named, std::map<COLORREF, std::string>& names,
                         std::ostream& err) {
    // Cleared first, so the early returns below leave an empty map and not names from an earlier
    // call.
    names.clear();
    CMaterialLibrary library;
    std::string error;
    if (!named.empty()) {
        if (!LoadMaterialsFile(named, library, error)) {
            err << "error: " << error << "\n";
            return false;
        }
    } else {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        // An unset variable is passed as empty text, since a string cannot be made from null.
        const std::string path = UserMaterialsPath(config ? config : "", home ? home : "");
        // With an error code, a path that cannot be examined counts as no library instead of
        // throwing.
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(path, ec))
            return true;
        if (!LoadMaterialsFile(path, library, error)) {
            err << "warning: " << error << "; the colours stand for their materials\n";
            return true;
        }
    }
    // Only the low 24 bits form the key, so 0x01336699 is stored as 0x336699. When two materials
    // share a colour, the later name wins.
    for (const CMaterial& material : library.Materials)
        names[material.Color & 0xffffff] = material.Name;
    return true;
}
