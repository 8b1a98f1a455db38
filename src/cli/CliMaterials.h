// The names the material library gives tier colours, for the commands that name what each piece
// is cut from without planning the stock.
#pragma once

#include "platform/ColorRef.h"

#include <map>
#include <ostream>
#include <string>

// From the library file named (--materials FILE): false, with the error written, when it cannot
// be read. With none named, from the user's library when there is one; these commands never make
// it, and a broken one is warned of and the colours stand for their materials.
bool MaterialNamesForCli(const std::string& named, std::map<COLORREF, std::string>& names,
                         std::ostream& err);
