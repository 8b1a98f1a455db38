// The user's material library as the desktop windows read it: the cut list, the pattern export
// and the Materials dialog name every tier colour's material from the same file.
#pragma once

#include "platform/ColorRef.h"
#include "stock/MaterialLibrary.h"

#include <map>
#include <string>

// The file in the XDG configuration folder; "" when neither XDG_CONFIG_HOME nor HOME is usable.
std::string UserMaterialLibraryPath();

// The library the user keeps, when its file is there and reads; otherwise none (the Materials
// dialog tells what is wrong with a broken file and offers the default).
std::map<COLORREF, std::string> UserMaterialNames();

// The name each material of library gives its colour.
std::map<COLORREF, std::string> MaterialNamesOf(const CMaterialLibrary& library);
