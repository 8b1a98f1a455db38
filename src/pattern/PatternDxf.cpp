// The DXF writer, on dxflib. dxflib lays out the sections, tables and handles a DXF reader
// expects; the group values themselves are written here, with '.' as the decimal mark whatever
// the locale, and handed on in chunks to a sink (the safe writer's temporary file, or memory).
#include "pattern/ChunkedText.h"
#include "pattern/PatternExport.h"
#include "pattern/PatternInk.h"
#include "pattern/PatternTexts.h"
#include "pattern/PatternWriters.h"
#include "units/Constants.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <charconv>
#include <map>
#include <utility>

namespace {

// $INSUNITS values.
constexpr int DxfInches = 1;
constexpr int DxfMillimetres = 4;

class CDxfMemoryWriter : public DL_WriterA {
public:
    // dxflib's writer opens a file by name; given none it opens nothing, and every group goes
    // to Text instead, on to put from there.
    explicit CDxfMemoryWriter(const ByteSink& put) : DL_WriterA("", DL_Codes::AC1015), Out(put) {}

    void dxfReal(int gc, double value) const override {
        char text[64];
        auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        Group(gc, r.ec == std::errc() ? std::string(text, r.ptr) : std::string("0.0"));
    }
    void dxfInt(int gc, int value) const override { Group(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        char text[32];
        auto r = std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16);
        std::string hex(text, r.ptr);
        for (char& c : hex)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Group(gc, hex);
    }
    void dxfString(int gc, const char* value) const override {
        Group(gc, value == nullptr ? std::string() : std::string(value));
    }
    void dxfString(int gc, const std::string& value) const override { Group(gc, value); }

    // Hands on the groups gathered so far; between two entities.
    void Pass() const {
        Out += Text;
        Text.clear();
        Out.Pass();
    }
    bool Finish() const {
        Pass();
        return Out.Finish();
    }

    mutable std::string Text;

private:
    mutable CChunkedText Out;

    void Group(int gc, const std::string& value) const {
        // Group codes are right-aligned in three columns, as DXF writers customarily do.
        std::string code = std::to_string(gc);
        if (code.size() < 3)
            code.insert(0, 3 - code.size(), ' ');
        Text += code + "\n" + value + "\n";
    }
};

// dxflib writes the objects section without the owner of each object (group 330 after the
// handle), which readers then repair. Every object is owned by the dictionary that lists it
// (group 350, or 360 for a hard owner); the root dictionary, listed by none, by handle 0.
std::string WithObjectOwners(const std::string& objects) {
    std::vector<std::pair<std::string, std::string>> groups;
    size_t at = 0;
    while (at < objects.size()) {
        const size_t codeEnd = objects.find('\n', at);
        if (codeEnd == std::string::npos)
            break;
        const size_t valueEnd = objects.find('\n', codeEnd + 1);
        if (valueEnd == std::string::npos)
            break;
        groups.emplace_back(objects.substr(at, codeEnd - at),
                            objects.substr(codeEnd + 1, valueEnd - codeEnd - 1));
        at = valueEnd + 1;
    }
    auto code = [](const std::string& text) {
        size_t k = 0;
        while (k < text.size() && text[k] == ' ')
            ++k;
        return text.substr(k);
    };
    std::map<std::string, std::string> owner;
    std::string current;
    for (const auto& [c, value] : groups) {
        const std::string gc = code(c);
        if (gc == "0")
            current.clear();
        else if (gc == "5")
            current = value;
        else if ((gc == "350" || gc == "360") && !current.empty())
            owner.emplace(value, current);
    }
    std::string out;
    out.reserve(objects.size() + groups.size() * 4);
    std::string kind;
    for (size_t k = 0; k < groups.size(); ++k) {
        const std::string gc = code(groups[k].first);
        out += groups[k].first + "\n" + groups[k].second + "\n";
        if (gc == "0")
            kind = groups[k].second;
        // The section's own header ("0 SECTION", "2 OBJECTS") and its end have no handle.
        if (gc == "5" && kind != "SECTION") {
            const auto found = owner.find(groups[k].second);
            out += "330\n" + (found == owner.end() ? std::string("0") : found->second) + "\n";
        }
    }
    return out;
}

// The AutoCAD colour index nearest to a colour, for readers that take no true colour; 1 to 255,
// leaving out 7, which shows black on white paper and white on a dark screen.
int NearestColorIndex(COLORREF color) {
    int best = 1;
    double bestDistance = 1e9;
    for (int index = 1; index <= 255; ++index) {
        if (index == 7)
            continue;
        const double dr = dxfColors[index][0] * 255 - RedOf(color);
        const double dg = dxfColors[index][1] * 255 - GreenOf(color);
        const double db = dxfColors[index][2] * 255 - BlueOf(color);
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    return best;
}

// DXF's true colour is 0xRRGGBB.
int TrueColor(COLORREF color) {
    return (RedOf(color) << 16) | (GreenOf(color) << 8) | BlueOf(color);
}

} // namespace

bool WritePatternDxf(const CPatternLayout& layout, bool metric, bool labels, const ByteSink& put) {
    const double scale = metric ? Units::MmPerInch : 1.0;
    const std::vector<std::vector<size_t>> layers = PiecesByLayer(layout);
    DL_Dxf dxf;
    CDxfMemoryWriter dw(put);
    dxf.writeHeader(dw);
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, metric ? DxfMillimetres : DxfInches);
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, metric ? 1 : 0);
    dw.dxfString(9, "$EXTMIN");
    dw.coord(10, 0.0, 0.0, 0.0);
    dw.dxfString(9, "$EXTMAX");
    dw.coord(10, layout.StockWidth * scale, layout.Length * scale, 0.0);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(layers.size()) + 2);
    dxf.writeLayer(dw, DL_LayerData("0", 0),
                   DL_Attributes(std::string(""), DL_Codes::black, 100, "CONTINUOUS", 1.0));
    for (const std::vector<size_t>& pieces : layers) {
        // A layer is one tier, so one colour: the outlines take it by layer, as an index for
        // every reader and as the true colour for those that take it. A template stays black.
        const CPatternPiece& first = layout.Pieces[pieces.front()].Piece;
        const std::string& layer = first.Layer;
        const COLORREF color = OutlineInk(first.Color);
        const int index = color == 0 ? static_cast<int>(DL_Codes::black) : NearestColorIndex(color);
        DL_Attributes attributes(std::string(""), index, 0, "CONTINUOUS", 1.0);
        if (color != 0)
            attributes.setColor24(TrueColor(color));
        dxf.writeLayer(dw, DL_LayerData(layer, 0), attributes);
    }
    dxf.writeLayer(dw, DL_LayerData(PatternTexts::DxfLabelsLayer, 0),
                   DL_Attributes(std::string(""), DL_Codes::red, 0, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();

    dw.sectionEntities();
    for (const CPlacedPiece& p : layout.Pieces) {
        const DL_Attributes attributes(p.Piece.Layer, 256, -1, -1, "BYLAYER");
        const int corners = static_cast<int>(p.Piece.Outline.size());
        // Flag 1: closed.
        dxf.writePolyline(dw, DL_PolylineData(corners, 0, 0, 1), attributes);
        for (const CFlatPoint& q : p.Piece.Outline)
            dxf.writeVertex(dw, DL_VertexData(q.X * scale, q.Y * scale));
        dxf.writePolylineEnd(dw);
        dw.Pass();
    }
    if (labels) {
        const DL_Attributes attributes(PatternTexts::DxfLabelsLayer, 256, -1, -1, "BYLAYER");
        const double height = 0.15 * scale;
        for (const CPlacedPiece& p : layout.Pieces) {
            const double x = p.LabelAt.X * scale, y = p.LabelAt.Y * scale;
            // Centred on the middle of the piece: horizontal 1 (centre), vertical 2 (middle).
            dxf.writeText(dw,
                          DL_TextData(x, y, 0.0, x, y, 0.0, height, 1.0, 0, 1, 2, p.Piece.Label,
                                      "Standard", 0.0),
                          attributes);
            dw.Pass();
        }
    }
    dw.sectionEnd();
    // The objects section is mended as a whole: it is a few groups, whatever the pattern.
    dw.Pass();
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.Text = WithObjectOwners(dw.Text);
    dw.dxfEOF();
    return dw.Finish();
}

std::string PatternDxfText(const CPatternLayout& layout, bool metric, bool labels) {
    std::string dxf;
    WritePatternDxf(layout, metric, labels, TextSink(dxf));
    return dxf;
}
