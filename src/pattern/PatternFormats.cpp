// The pattern formats' table.
#include "pattern/PatternFormats.h"

#include <cctype>

const std::vector<CPatternFormatInfo>& PatternFormats() {
    static const std::vector<CPatternFormatInfo> formats = {
        {PatternFormat::Svg, "svg", ".svg", "SVG", "SVG (*.svg)", false},
        {PatternFormat::Dxf, "dxf", ".dxf", "DXF", "DXF (*.dxf)", false},
        {PatternFormat::Pdf, "pdf", ".pdf", "PDF", "PDF (*.pdf)", true},
    };
    return formats;
}

const CPatternFormatInfo* PatternFormatNamed(const std::string& name) {
    for (const CPatternFormatInfo& format : PatternFormats())
        if (name == format.Name)
            return &format;
    return nullptr;
}

const CPatternFormatInfo* PatternFormatOfPath(const std::string& path) {
    for (const CPatternFormatInfo& format : PatternFormats()) {
        const std::string ending = format.Ending;
        if (path.size() <= ending.size())
            continue;
        bool same = true;
        for (size_t k = 0; k < ending.size() && same; ++k) {
            const unsigned char c =
                static_cast<unsigned char>(path[path.size() - ending.size() + k]);
            same = std::tolower(c) == ending[k];
        }
        if (same)
            return &format;
    }
    return nullptr;
}

const CPatternFormatInfo& PatternFormatAt(int index) {
    const std::vector<CPatternFormatInfo>& formats = PatternFormats();
    if (index < 0 || index >= static_cast<int>(formats.size()))
        return formats.front();
    return formats[static_cast<size_t>(index)];
}

int PatternFormatIndex(PatternFormat format) {
    const std::vector<CPatternFormatInfo>& formats = PatternFormats();
    for (size_t k = 0; k < formats.size(); ++k)
        if (formats[k].Id == format)
            return static_cast<int>(k);
    return 0;
}

namespace {

template <typename Field> std::string ListOf(Field field) {
    const std::vector<CPatternFormatInfo>& formats = PatternFormats();
    std::string list;
    for (size_t k = 0; k < formats.size(); ++k) {
        if (k > 0)
            list += k + 1 == formats.size() ? " or " : ", ";
        list += field(formats[k]);
    }
    return list;
}

} // namespace

std::string PatternFormatNameList() {
    return ListOf([](const CPatternFormatInfo& f) { return f.Name; });
}

std::string PatternFormatEndingList() {
    return ListOf([](const CPatternFormatInfo& f) { return f.Ending; });
}
