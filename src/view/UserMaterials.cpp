// Reading the user's material library for the desktop windows.
#include "view/UserMaterials.h"

#include <QFileInfo>

#include <cstdlib>

std::string UserMaterialLibraryPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset variable goes on as an empty string, since a std::string can't be built from a null
    // pointer.
    const char* home = std::getenv("HOME");
    return UserMaterialsPath(config != nullptr ? config : "", home != nullptr ? home : "");
}

std::map<COLORREF, std::string> MaterialNamesOf(const CMaterialLibrary& library) {
    std::map<COLORREF, std::string> names;
    // The mask drops the top byte, so 0x01204060 is filed under 0x204060. When two materials share
    // a colour, the later one in the library gives the name.
    for (const CMaterial& material : library.Materials)
        names[material.Color & 0xffffff] = material.Name;
    return names;
}

std::map<COLORREF, std::string> UserMaterialNames() {
    const std::string path = UserMaterialLibraryPath();
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path)))
        return {};
    CMaterialLibrary library;
    std::string error;
    if (!LoadMaterialsFile(path, library, error))
        return {};
    return MaterialNamesOf(library);
}
