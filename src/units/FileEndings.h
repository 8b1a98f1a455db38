// What every table of file formats needs: a file name's ending compared without regard to letter
// case, and a list of names or endings as a message says it ("svg, dxf or pdf").
#pragma once

#include <string>
#include <vector>

// True when path ends in ending (given in lower case, with its dot), in any letter case.
bool HasFileEnding(const std::string& path, const std::string& ending);
// The same, with a name before the ending: ".svg" alone is no SVG file's name.
bool HasNameWithEnding(const std::string& path, const std::string& ending);
// "a", "a or b", "a, b or c".
std::string OrList(const std::vector<std::string>& items);
// "a|b|c", as a usage line offers a choice.
std::string ChoiceList(const std::vector<std::string>& items);
