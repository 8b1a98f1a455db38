// The SVG writer. y runs down in SVG, so the stock's top edge (y = Length) is the file's 0.
#include "document/AssemblyJson.h"
#include "pattern/ChunkedText.h"
#include "pattern/PatternExport.h"
#include "pattern/PatternInk.h"
#include "pattern/PatternTexts.h"
#include "pattern/PatternWriters.h"
#include "units/Constants.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Works through the input one character at a time and appends to a separate string, so the
// ampersand of an entity it has just written is never escaped again: A&B becomes A&amp;B. An
// apostrophe stays as it is, so an attribute holding the result must be in double quotes, as those
// below are.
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

// Lowers the case and turns spaces into hyphens, so "Tier 1" gives tier-1. Two layers that differ
// only in case, or in a space against a hyphen, would share an id.
std::string LayerId(const std::string& layer) {
    std::string id;
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can take for bytes beyond ASCII.
    for (char c : layer)
        id += (c == ' ') ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

} // namespace

// Takes the name from the first piece of each group. front() is valid because PiecesByLayer opens
// a group only when it has a piece to put in it; a layout with no pieces gives an empty list.
std::vector<std::string> PatternLayers(const CPatternLayout& layout) {
    std::vector<std::string> layers;
    for (const std::vector<size_t>& pieces : PiecesByLayer(layout))
        layers.push_back(layout.Pieces[pieces.front()].Piece.Layer);
    return layers;
}

// The map holds only positions in groups, so its own unspecified order never shows: groups stand
// in the order their layers first appear. Pieces on layers A, B, A give {0, 2} and {1}.
std::vector<std::vector<size_t>> PiecesByLayer(const CPatternLayout& layout) {
    std::vector<std::vector<size_t>> groups;
    // One entry a tier: a pattern of many tiers is not searched layer by layer.
    std::unordered_map<std::string, size_t> groupOfLayer;
    for (size_t k = 0; k < layout.Pieces.size(); ++k) {
        // emplace offers the index the next group would get. For a new layer it is stored and the
        // group is added just below; for a known one the offer is ignored and found.first still
        // points at the earlier index.
        const auto found = groupOfLayer.emplace(layout.Pieces[k].Piece.Layer, groups.size());
        if (found.second)
            groups.emplace_back();
        groups[found.first->second].push_back(k);
    }
    return groups;
}

bool WritePatternSvg(const CPatternLayout& layout, bool metric, bool labels, const ByteSink& put) {
    // Everything in the layout is in inches, and number() is the one place where lengths are
    // converted, so a stock width of 24 is written as 609.6 in millimetres. The stroke width below
    // is already in the file's unit and must not go through it.
    const double scale = metric ? Units::MmPerInch : 1.0;
    const char* unit = metric ? "mm" : "in";
    const int decimals = metric ? 4 : 5;
    auto number = [&](double inches) { return FixedNumber(inches * scale, decimals); };
    const std::string width = number(layout.StockWidth);
    const std::string height = number(layout.Length);
    // A hairline: cutters take the thinnest stroke as a cut line.
    const std::string stroke = metric ? "0.025" : "0.001";
    CChunkedText svg(put);
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    // The same two strings serve as the size and as the viewBox, so one user unit is exactly one
    // inch or millimetre, even after rounding. Path coordinates rely on that, as no transform is
    // written.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" "
           "width=\"" +
           width + unit + "\" height=\"" + height + unit + "\" viewBox=\"0 0 " + width + " " +
           height + "\">\n";
    svg += "<title>Cutting pattern</title>\n";
    // Runs on across the layers so that the path ids stay unique in the whole file. The numbers
    // follow the grouped order, which can differ from the order in layout.Pieces.
    int count = 0;
    for (const std::vector<size_t>& pieces : PiecesByLayer(layout)) {
        const std::string& layer = layout.Pieces[pieces.front()].Piece.Layer;
        // A layer is one tier, so one colour: the layer carries it, and a piece only where it
        // differs.
        const COLORREF layerInk = OutlineInk(layout.Pieces[pieces.front()].Piece.Color);
        svg += "<g id=\"" + LayerId(layer) + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
               Escaped(layer) + "\" fill=\"none\" stroke=\"" + ColorToHex(layerInk) +
               "\" stroke-linejoin=\"round\" stroke-width=\"" + stroke + "\">\n";
        for (size_t k : pieces) {
            const CPlacedPiece& p = layout.Pieces[k];
            std::string d;
            // An empty d marks the first point, which gets the move; the others get lines. The Z
            // added later draws the closing edge. With a Length of 10, a point at y 10 is written
            // as 0 and one at y 2 as 8.
            for (const CFlatPoint& q : p.Piece.Outline) {
                d += d.empty() ? "M " : " L ";
                d += number(q.X) + "," + number(layout.Length - q.Y);
            }
            const COLORREF ink = OutlineInk(p.Piece.Color);
            const std::string own =
                ink == layerInk ? std::string() : " stroke=\"" + ColorToHex(ink) + "\"";
            svg += "<path id=\"piece-" + std::to_string(++count) + "\"" + own + " d=\"" + d +
                   " Z\"/>\n";
            svg.Pass();
        }
        svg += "</g>\n";
    }
    // Written after the pieces because SVG paints later elements on top. Fill and stroke are set
    // here the other way round from the outlines: the letters are filled and have no cut line.
    if (labels) {
        svg += "<g id=\"labels\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
               std::string(PatternTexts::LabelsLayer) +
               "\" fill=\"#c00000\" stroke=\"none\" font-family=\"sans-serif\" font-size=\"" +
               number(PieceLabelHeight) + "\" text-anchor=\"middle\">\n";
        for (const CPlacedPiece& p : layout.Pieces) {
            // An SVG text's y is its baseline, and adding moves it down. With a Length of 10, a
            // label at y 4 and a text height of 0.3, the baseline is 10 - 4 + 0.1 = 6.1.
            svg += "<text x=\"" + number(p.LabelAt.X) + "\" y=\"" +
                   number(layout.Length - p.LabelAt.Y + PieceLabelHeight / 3) + "\">" +
                   Escaped(p.Piece.Label) + "</text>\n";
            // The baseline a third of the text's height below its middle, as for the label.
            if (!p.Piece.Material.empty())
                svg += "<text x=\"" + number(p.LabelAt.X) + "\" y=\"" +
                       number(layout.Length - p.LabelAt.Y + MaterialLineDrop +
                              MaterialLabelHeight / 3) +
                       "\" font-size=\"" + number(MaterialLabelHeight) + "\">" +
                       Escaped(p.Piece.Material) + "</text>\n";
            svg.Pass();
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg.Finish();
}

std::string PatternSvgText(const CPatternLayout& layout, bool metric, bool labels) {
    std::string svg;
    WritePatternSvg(layout, metric, labels, TextSink(svg));
    return svg;
}
