// The file formats of a cutting pattern in one table, read by the command line, the export
// dialog and the stored settings alike.
#pragma once

#include <string>
#include <vector>

enum class PatternFormat { Svg, Dxf, Pdf };

struct CPatternFormatInfo {
    PatternFormat Id;
    // The command line's name: "svg".
    const char* Name;
    // The file name's ending: ".svg".
    const char* Ending;
    // The dialog's list entry and file filter: "SVG", "SVG (*.svg)".
    const char* Title;
    const char* Filter;
    // Printed across sheets of paper, so that the paper and the overlap apply.
    bool Sheets;
};

// In the order of the dialog's list and of the settings store's index.
const std::vector<CPatternFormatInfo>& PatternFormats();
// nullptr when no format has that name.
const CPatternFormatInfo* PatternFormatNamed(const std::string& name);
// The format whose ending the path has, compared without regard to letter case; nullptr for
// none.
const CPatternFormatInfo* PatternFormatOfPath(const std::string& path);
// The format at index of the table; the first for an index out of range.
const CPatternFormatInfo& PatternFormatAt(int index);
int PatternFormatIndex(PatternFormat format);
// "svg, dxf or pdf" and ".svg, .dxf or .pdf", for messages.
std::string PatternFormatNameList();
std::string PatternFormatEndingList();
// "svg|dxf|pdf" and ".svg|.dxf|.pdf", for usage lines.
std::string PatternFormatNameChoice();
std::string PatternFormatEndingChoice();
