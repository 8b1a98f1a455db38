// The SVG writer. y runs down in SVG, so the stock's top edge (y = Length) is the file's 0.
#include "pattern/PatternExport.h"
#include "pattern/PatternTexts.h"
#include "pattern/PatternWriters.h"
#include "units/Constants.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string LayerId(const std::string& layer) {
    std::string id;
    for (char c : layer)
        id += (c == ' ') ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

} // namespace

std::vector<std::string> PatternLayers(const CPatternLayout& layout) {
    std::vector<std::string> layers;
    for (const std::vector<size_t>& pieces : PiecesByLayer(layout))
        layers.push_back(layout.Pieces[pieces.front()].Piece.Layer);
    return layers;
}

std::vector<std::vector<size_t>> PiecesByLayer(const CPatternLayout& layout) {
    std::vector<std::vector<size_t>> groups;
    // One entry a tier: a pattern of many tiers is not searched layer by layer.
    std::unordered_map<std::string, size_t> groupOfLayer;
    for (size_t k = 0; k < layout.Pieces.size(); ++k) {
        const auto found = groupOfLayer.emplace(layout.Pieces[k].Piece.Layer, groups.size());
        if (found.second)
            groups.emplace_back();
        groups[found.first->second].push_back(k);
    }
    return groups;
}

std::string PatternSvgText(const CPatternLayout& layout, bool metric, bool labels) {
    const double scale = metric ? Units::MmPerInch : 1.0;
    const char* unit = metric ? "mm" : "in";
    const int decimals = metric ? 4 : 5;
    auto number = [&](double inches) { return FixedNumber(inches * scale, decimals); };
    const std::string width = number(layout.StockWidth);
    const std::string height = number(layout.Length);
    // A hairline: cutters take the thinnest stroke as a cut line.
    const std::string stroke = metric ? "0.025" : "0.001";
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" "
           "width=\"" +
           width + unit + "\" height=\"" + height + unit + "\" viewBox=\"0 0 " + width + " " +
           height + "\">\n";
    svg += "<title>Cutting pattern</title>\n";
    int count = 0;
    for (const std::vector<size_t>& pieces : PiecesByLayer(layout)) {
        const std::string& layer = layout.Pieces[pieces.front()].Piece.Layer;
        svg += "<g id=\"" + LayerId(layer) + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
               Escaped(layer) +
               "\" fill=\"none\" stroke=\"#000000\" stroke-linejoin=\"round\" stroke-width=\"" +
               stroke + "\">\n";
        for (size_t k : pieces) {
            const CPlacedPiece& p = layout.Pieces[k];
            std::string d;
            for (const CFlatPoint& q : p.Piece.Outline) {
                d += d.empty() ? "M " : " L ";
                d += number(q.X) + "," + number(layout.Length - q.Y);
            }
            svg += "<path id=\"piece-" + std::to_string(++count) + "\" d=\"" + d + " Z\"/>\n";
        }
        svg += "</g>\n";
    }
    if (labels) {
        svg += "<g id=\"labels\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
               std::string(PatternTexts::LabelsLayer) +
               "\" fill=\"#c00000\" stroke=\"none\" font-family=\"sans-serif\" font-size=\"" +
               number(0.15) + "\" text-anchor=\"middle\">\n";
        for (const CPlacedPiece& p : layout.Pieces) {
            svg += "<text x=\"" + number(p.LabelAt.X) + "\" y=\"" +
                   number(layout.Length - p.LabelAt.Y + 0.05) + "\">" + Escaped(p.Piece.Label) +
                   "</text>\n";
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}
