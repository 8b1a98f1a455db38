// The pattern formats' table.
#include "pattern/PatternFormats.h"

#include "units/FileEndings.h"

// Holds the formats in one static table, built at the first call, and answers each lookup by
// walking it or indexing into it. The pointers and references handed out lead into that table, so
// callers never own or free them. The texts for messages and usage lines are gathered from the
// same rows, so a new row turns up in them by itself.
const std::vector<CPatternFormatInfo>& PatternFormats() {
    static const std::vector<CPatternFormatInfo> formats = {
        {PatternFormat::Svg, "svg", ".svg", "SVG", "SVG (*.svg)", false},
        {PatternFormat::Dxf, "dxf", ".dxf", "DXF", "DXF (*.dxf)", false},
        {PatternFormat::Pdf, "pdf", ".pdf", "PDF", "PDF (*.pdf)", true},
    };
    return formats;
}

const CPatternFormatInfo* PatternFormatNamed(const std::string& name) {
    // The names are compared letter by letter, case included: "svg" finds the first row, "SVG"
    // finds none.
    for (const CPatternFormatInfo& format : PatternFormats())
        if (name == format.Name)
            return &format;
    return nullptr;
}

const CPatternFormatInfo* PatternFormatOfPath(const std::string& path) {
    for (const CPatternFormatInfo& format : PatternFormats()) {
        if (HasNameWithEnding(path, format.Ending))
            return &format;
    }
    return nullptr;
}

const CPatternFormatInfo& PatternFormatAt(int index) {
    const std::vector<CPatternFormatInfo>& formats = PatternFormats();
    // With three rows, -1 and 3 both give the SVG row; front() needs the table to have at least
    // one row.
    if (index < 0 || index >= static_cast<int>(formats.size()))
        return formats.front();
    return formats[static_cast<size_t>(index)];
}

int PatternFormatIndex(PatternFormat format) {
    const std::vector<CPatternFormatInfo>& formats = PatternFormats();
    for (size_t k = 0; k < formats.size(); ++k)
        if (formats[k].Id == format)
            return static_cast<int>(k);
    // An id without a row gets index 0, the same row PatternFormatAt falls back to.
    return 0;
}

namespace {

template <typename Field> std::vector<std::string> Each(Field field) {
    std::vector<std::string> items;
    for (const CPatternFormatInfo& format : PatternFormats())
        items.push_back(field(format));
    return items;
}

} // namespace

std::string PatternFormatNameList() {
    return OrList(Each([](const CPatternFormatInfo& f) { return f.Name; }));
}

std::string PatternFormatEndingList() {
    return OrList(Each([](const CPatternFormatInfo& f) { return f.Ending; }));
}

std::string PatternFormatNameChoice() {
    return ChoiceList(Each([](const CPatternFormatInfo& f) { return f.Name; }));
}

std::string PatternFormatEndingChoice() {
    return ChoiceList(Each([](const CPatternFormatInfo& f) { return f.Ending; }));
}
