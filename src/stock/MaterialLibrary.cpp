// The material library's file form, read strictly, and the user's copy of it.
#include "stock/MaterialLibrary.h"

#include "document/AssemblyJson.h"
#include "document/SafeFileWrite.h"
#include "stock/StockTexts.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>
#include <unordered_set>

namespace {

using nlohmann::json;

// A material file is a short list typed by hand; one far larger is not one.
constexpr std::size_t LargestMaterialsFileBytes = std::size_t(1) << 24;

// Where the parser stands, so that a key met twice can be named by its path.
struct CPathFrame {
    // Tells which of the other fields count: Key and Keys for an object, Index for an array.
    bool IsObject = false;
    std::string Key;
    // Starts at -1 so that the first element, counted on arrival, gets index 0.
    long long Index = -1;
    // Each key met so far in this one object; the same key in a sibling or nested object is no
    // duplicate, because that object has its own frame.
    std::unordered_set<std::string> Keys;
};

// Joins the first depth frames, outermost first. An object at key "materials", an array at index 2
// and an object at key "color" give "materials[2].color".
std::string PathOf(const std::vector<CPathFrame>& frames, std::size_t depth) {
    std::string path;
    for (std::size_t k = 0; k < depth && k < frames.size(); ++k) {
        const CPathFrame& frame = frames[k];
        if (frame.IsObject) {
            // An object whose first key has not been met yet adds nothing, and neither does an
            // empty key.
            if (!frame.Key.empty())
                path += (path.empty() ? "" : ".") + frame.Key;
        } else if (frame.Index >= 0) {
            // An index follows its array's key without a dot.
            path += "[" + std::to_string(frame.Index) + "]";
        }
    }
    return path;
}

// The parser's message without its "[json.exception...] " prefix.
std::string ParserMessage(const char* what) {
    // A message that does not start with a bracket, or has no "] " after it, comes back whole.
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        std::size_t end = text.find("] ");
        if (end != std::string::npos)
            text = text.substr(end + 2);
    }
    return text;
}

// Parses text into a tree, refusing a key that an object holds twice (the parser would keep the
// last quietly).
bool ParseStrict(const std::string& text, json& root, std::string& error) {
    // One frame for each container still open, the innermost last. The callback pushes and pops
    // them in step with the parser, so at any event they spell out the current path.
    std::vector<CPathFrame> frames;
    std::string duplicate;
    // Each value inside an array moves that array's index on.
    auto countElement = [&frames]() {
        // A value in an object is placed by its key, and a root value has no parent frame, so
        // neither is counted.
        if (!frames.empty() && !frames.back().IsObject)
            ++frames.back().Index;
    };
    // The callback watches and returns true for every event, so the tree is built as it would be
    // without it.
    json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start: {
            // Must come before the push: the new container is itself an element of its parent, and
            // after the push frames.back() would be the container instead.
            countElement();
            CPathFrame frame;
            frame.IsObject = event == json::parse_event_t::object_start;
            frames.push_back(std::move(frame));
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!frames.empty())
                frames.pop_back();
            break;
        case json::parse_event_t::key:
            if (!frames.empty() && parsed.is_string()) {
                CPathFrame& frame = frames.back();
                frame.Key = parsed.get<std::string>();
                // insert reports false in second when the key was already there. The path is taken
                // at once because the frames move on with the parse, and the first duplicate found
                // is the one kept.
                if (!frame.Keys.insert(frame.Key).second && duplicate.empty())
                    duplicate = PathOf(frames, frames.size());
            }
            break;
        case json::parse_event_t::value:
            countElement();
            break;
        }
        return true;
    };
    try {
        // A syntax error is thrown from here, so it is reported ahead of a duplicate key found
        // earlier in the same text.
        root = json::parse(text, callback);
    } catch (const json::exception& e) {
        error = ParserMessage(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        error = StockTexts::NotEnoughMemory;
        return false;
    }
    if (!duplicate.empty()) {
        error = duplicate + StockTexts::DuplicateKey;
        return false;
    }
    return true;
}

// The shortest decimal that reads back to value, never with an exponent.
std::string FormatNumber(double value) {
    // Written out in fixed form, the longest doubles take some 330 characters (the largest has 309
    // digits, the tiniest over 300 zeros after the point), so the buffer holds them and the
    // result's error code needs no look.
    char text[400];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // to_chars writes no terminating NUL, so the length has to come from end.ptr.
    return std::string(text, end.ptr);
}

// A number within [low, high] (above low when low is open), or error at path.
bool ReadNumberAt(const json& object, const char* key, const std::string& where, double low,
                  bool lowOpen, double high, double& value, std::string& error) {
    // The key must be present: at throws otherwise, and ReadMaterialsJson catches no json
    // exception around the reading. Callers therefore test with RequireKey or contains first.
    const std::string path = where + "." + key;
    const json& item = object.at(key);
    if (!item.is_number()) {
        error = path + StockTexts::ExpectedNumber;
        return false;
    }
    // Stored before the range is checked, so after a failure value may hold the refused number and
    // the caller has to drop it.
    value = item.get<double>();
    // Written as negated comparisons so that a NaN counts as too low. With low at 0, an open bound
    // refuses a width of 0, while a closed one lets a price of 0 through.
    const bool tooLow = lowOpen ? !(value > low) : !(value >= low);
    if (!std::isfinite(value) || tooLow || value > high) {
        error = path + (lowOpen ? StockTexts::ExpectedAbove : StockTexts::ExpectedFrom) +
                FormatNumber(low) + StockTexts::ExpectedTo + FormatNumber(high) +
                StockTexts::ExpectedNot + FormatNumber(value);
        return false;
    }
    return true;
}

// Tests presence alone: a key whose value is null passes here and is refused later by the check of
// its type.
bool RequireKey(const json& object, const char* key, const std::string& where, std::string& error) {
    if (object.contains(key))
        return true;
    error = where + StockTexts::Missing + key + "\"";
    return false;
}

// Fills material field by field and stops at the first error, which leaves it half filled. Keys it
// does not know are ignored.
bool ReadMaterial(const json& item, const std::string& where, CMaterial& material,
                  std::string& error) {
    if (!item.is_object()) {
        error = where + StockTexts::ExpectedObject;
        return false;
    }
    // The keys are checked before any is read, because operator[] on a const json object must not
    // be given a missing key.
    for (const char* key : {"color", "name", "kind", "width", "price"})
        if (!RequireKey(item, key, where, error))
            return false;
    // The type test has to come first, since get<std::string> throws on a value that is not a
    // string.
    if (!item["color"].is_string() ||
        !ColorFromHex(item["color"].get<std::string>(), material.Color)) {
        error = where + ".color" + StockTexts::ExpectedColour;
        return false;
    }
    if (!item["name"].is_string()) {
        error = where + ".name" + StockTexts::ExpectedText;
        return false;
    }
    material.Name = item["name"].get<std::string>();
    // size counts bytes, so a name with accented letters in UTF-8 reaches the limit with fewer
    // characters.
    if (material.Name.size() > MaterialLimits::MaxNameLength) {
        error = where + ".name" + StockTexts::NameTooLong;
        return false;
    }
    const json& kind = item["kind"];
    // Comparing json with a text is plainly false for a number or null, so a kind of the wrong
    // type ends in the same error as an unknown word.
    if (kind == "sheet") {
        material.Kind = MaterialKind::Sheet;
    } else if (kind == "strip") {
        material.Kind = MaterialKind::Strip;
    } else {
        error = where + ".kind" + StockTexts::ExpectedKind;
        return false;
    }
    const bool sheet = material.Kind == MaterialKind::Sheet;
    // A sheet needs a height and a strip a length. The other one of the two, if given, is not
    // read.
    if (!RequireKey(item, sheet ? "height" : "length", where, error))
        return false;
    if (!ReadNumberAt(item, "width", where, 0.0, true, MaterialLimits::MaxSize, material.Width,
                      error))
        return false;
    if (sheet && !ReadNumberAt(item, "height", where, 0.0, true, MaterialLimits::MaxSize,
                               material.Height, error))
        return false;
    if (!sheet && !ReadNumberAt(item, "length", where, 0.0, true, MaterialLimits::MaxLength,
                                material.Length, error))
        return false;
    if (!ReadNumberAt(item, "price", where, 0.0, false, MaterialLimits::MaxPrice, material.Price,
                      error))
        return false;
    // Optional: without the key the thickness keeps the value a new CMaterial has. Zero is
    // accepted.
    if (item.contains("thickness") &&
        !ReadNumberAt(item, "thickness", where, 0.0, false, MaterialLimits::MaxThickness,
                      material.Thickness, error))
        return false;
    if (item.contains("grain")) {
        const json& grain = item["grain"];
        if (grain == "none") {
            material.Grain = MaterialGrain::None;
        } else if (grain == "along") {
            material.Grain = MaterialGrain::Along;
        } else {
            error = where + ".grain" + StockTexts::ExpectedGrain;
            return false;
        }
    }
    // A strip may not have the key at all, so even an empty list is refused there.
    if (item.contains("offcuts")) {
        const json& offcuts = item["offcuts"];
        const std::string path = where + ".offcuts";
        if (!sheet) {
            error = path + StockTexts::OffcutsOnlySheets;
            return false;
        }
        if (!offcuts.is_array()) {
            error = path + StockTexts::ExpectedArray;
            return false;
        }
        // Checked before the loop, so an overlong list is refused without reading its entries.
        if (offcuts.size() > static_cast<std::size_t>(MaterialLimits::MaxOffcuts)) {
            error = path + StockTexts::TooManyOffcuts + std::to_string(MaterialLimits::MaxOffcuts);
            return false;
        }
        for (std::size_t k = 0; k < offcuts.size(); ++k) {
            const std::string at = path + "[" + std::to_string(k) + "]";
            const json& offcut = offcuts[k];
            if (!offcut.is_object()) {
                error = at + StockTexts::ExpectedObject;
                return false;
            }
            CMaterialOffcut cut;
            // The chain stops at the first failure, and both keys are known to exist before either
            // number is read.
            if (!RequireKey(offcut, "width", at, error) ||
                !RequireKey(offcut, "height", at, error) ||
                !ReadNumberAt(offcut, "width", at, 0.0, true, MaterialLimits::MaxSize, cut.Width,
                              error) ||
                !ReadNumberAt(offcut, "height", at, 0.0, true, MaterialLimits::MaxSize, cut.Height,
                              error))
                return false;
            material.Offcuts.push_back(cut);
        }
    }
    return true;
}

// Expects an empty library: the search for a repeated colour and the index it reports both rely on
// Materials holding just the entries read so far. On failure library is left partly filled.
bool ReadLibrary(const json& root, CMaterialLibrary& library, std::string& error) {
    if (!root.is_object()) {
        error = StockTexts::ExpectedDocument;
        return false;
    }
    // The header is checked before the contents, so a file of another format or version gets that
    // message and not one about its materials.
    if (!root.contains("format") || root["format"] != MaterialsJsonFormat) {
        error = std::string("format: expected \"") + MaterialsJsonFormat + "\"";
        return false;
    }
    // A version written as 1.0 is a floating-point number to the parser and is refused here.
    if (!root.contains("version") || !root["version"].is_number_integer()) {
        error = "version: expected a whole number";
        return false;
    }
    if (root["version"] != MaterialsJsonVersion) {
        error = "version: only version " + std::to_string(MaterialsJsonVersion) + " is read, not " +
                root["version"].dump();
        return false;
    }
    if (!root.contains("materials") || !root["materials"].is_array()) {
        error = std::string("materials") + StockTexts::ExpectedArray;
        return false;
    }
    const json& materials = root["materials"];
    if (materials.size() > static_cast<std::size_t>(MaterialLimits::MaxMaterials)) {
        error = std::string("materials") + StockTexts::TooManyMaterials +
                std::to_string(MaterialLimits::MaxMaterials);
        return false;
    }
    std::vector<std::pair<COLORREF, std::size_t>> seen;
    for (std::size_t k = 0; k < materials.size(); ++k) {
        const std::string where = "materials[" + std::to_string(k) + "]";
        CMaterial material;
        if (!ReadMaterial(materials[k], where, material, error))
            return false;
        // A colour identifies its material, so two may not share one. Entries are appended in file
        // order, which makes the pointer difference the earlier entry's index in the file: if
        // materials[3] repeats the colour of materials[1], it is 1. The pointer must be used
        // before the push_back below, which may move the vector's storage.
        if (const CMaterial* before = library.Find(material.Color)) {
            error = where + ".color" + StockTexts::ColourTwice + ColorToHex(material.Color) +
                    StockTexts::ColourTwiceAt +
                    std::to_string(static_cast<std::size_t>(before - library.Materials.data())) +
                    "]";
            return false;
        }
        library.Materials.push_back(std::move(material));
    }
    // The section is optional, but once present it needs both numbers; HasFoil is set after both
    // have been read.
    if (root.contains("foil")) {
        const json& foil = root["foil"];
        if (!foil.is_object()) {
            error = std::string("foil") + StockTexts::ExpectedObject;
            return false;
        }
        if (!RequireKey(foil, "rollLength", "foil", error) ||
            !RequireKey(foil, "price", "foil", error) ||
            !ReadNumberAt(foil, "rollLength", "foil", 0.0, true, MaterialLimits::MaxRollLength,
                          library.Foil.RollLength, error) ||
            !ReadNumberAt(foil, "price", "foil", 0.0, false, MaterialLimits::MaxPrice,
                          library.Foil.Price, error))
            return false;
        library.HasFoil = true;
    }
    return true;
}

// Price, thickness, grain and offcuts keep the values of a new CMaterial.
CMaterial Sheet(COLORREF color, const char* name, double width, double height) {
    CMaterial material;
    material.Color = color;
    material.Name = name;
    material.Kind = MaterialKind::Sheet;
    material.Width = width;
    material.Height = height;
    return material;
}

} // namespace

// Goes through the list in order and returns the first match, or nullptr when there is none. The
// pointer leads into Materials, so adding or removing materials can invalidate it.
const CMaterial* CMaterialLibrary::Find(COLORREF color) const {
    for (const CMaterial& material : Materials)
        if (material.Color == color)
            return &material;
    return nullptr;
}

// Reuses the const search. Casting const away is allowed because this overload runs on an object
// that is not const.
CMaterial* CMaterialLibrary::Find(COLORREF color) {
    return const_cast<CMaterial*>(static_cast<const CMaterialLibrary*>(this)->Find(color));
}

// All or nothing: the text is read into a separate library, and the caller's one is replaced only
// after the last check has passed.
bool ReadMaterialsJson(const std::string& text, CMaterialLibrary& library, std::string& error) {
    error.clear();
    // The limit is 16,777,216 bytes, and a text of exactly that size still passes. Testing it
    // first avoids building a tree from a huge file.
    if (text.size() > LargestMaterialsFileBytes) {
        error = StockTexts::FileTooLarge;
        return false;
    }
    // The parser takes a NUL byte between values for the end of the input, so whatever followed it
    // would be dropped without an error.
    if (text.find('\0') != std::string::npos) {
        error = StockTexts::NulByte;
        return false;
    }
    json root;
    if (!ParseStrict(text, root, error))
        return false;
    CMaterialLibrary read;
    // Strings and vectors grow while the tree is read, so memory can run out here as well as in
    // the parse.
    try {
        if (!ReadLibrary(root, read, error))
            return false;
    } catch (const std::bad_alloc&) {
        error = StockTexts::NotEnoughMemory;
        return false;
    }
    library = std::move(read);
    return true;
}

// Uses ordered_json because plain json sorts its keys, while this keeps them in the order they are
// added. Nothing is checked against MaterialLimits, and names must be valid UTF-8, or dump throws.
std::string WriteMaterialsJson(const CMaterialLibrary& library) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["format"] = MaterialsJsonFormat;
    root["version"] = MaterialsJsonVersion;
    nlohmann::ordered_json materials = nlohmann::ordered_json::array();
    for (const CMaterial& material : library.Materials) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        const bool sheet = material.Kind == MaterialKind::Sheet;
        item["color"] = ColorToHex(material.Color);
        item["name"] = material.Name;
        item["kind"] = sheet ? "sheet" : "strip";
        item["width"] = material.Width;
        if (sheet)
            item["height"] = material.Height;
        else
            item["length"] = material.Length;
        item["price"] = material.Price;
        // Thickness, grain and offcuts are written only when they say something, so a plain
        // material stays short; ReadMaterial treats all three as optional.
        if (material.Thickness > 0.0)
            item["thickness"] = material.Thickness;
        if (material.Grain == MaterialGrain::Along)
            item["grain"] = "along";
        if (sheet && !material.Offcuts.empty()) {
            nlohmann::ordered_json offcuts = nlohmann::ordered_json::array();
            // A braced list made up of pairs that each start with a string becomes a json object,
            // here one with width and height.
            for (const CMaterialOffcut& cut : material.Offcuts)
                offcuts.push_back({{"width", cut.Width}, {"height", cut.Height}});
            item["offcuts"] = std::move(offcuts);
        }
        materials.push_back(std::move(item));
    }
    root["materials"] = std::move(materials);
    if (library.HasFoil)
        root["foil"] = {{"rollLength", library.Foil.RollLength}, {"price", library.Foil.Price}};
    return root.dump(2) + "\n";
}

// The colours must stay distinct, DefaultTierColor included: LoadOrCreateMaterialsFile writes this
// list to disk, and ReadLibrary would refuse it on the next start if one appeared twice.
CMaterialLibrary DefaultMaterials() {
    CMaterialLibrary library;
    library.Materials = {
        Sheet(DefaultTierColor, "Clear glass", 12.0, 12.0),
        Sheet(Rgb(255, 255, 255), "White opal glass", 12.0, 16.0),
        Sheet(Rgb(255, 0, 0), "Red cathedral glass", 12.0, 12.0),
        Sheet(Rgb(0, 128, 0), "Green cathedral glass", 12.0, 12.0),
        Sheet(Rgb(0, 0, 255), "Blue cathedral glass", 12.0, 12.0),
        Sheet(Rgb(255, 191, 0), "Amber cathedral glass", 12.0, 12.0),
        Sheet(Rgb(0, 0, 0), "Black opal glass", 12.0, 12.0),
        Sheet(Rgb(255, 255, 0), "Yellow cathedral glass", 12.0, 12.0),
        Sheet(Rgb(139, 69, 19), "Plywood", 24.0, 48.0),
    };
    CMaterial board;
    board.Color = Rgb(222, 184, 135);
    board.Name = "Maple board";
    board.Kind = MaterialKind::Strip;
    board.Width = 3.5;
    board.Length = 96.0;
    board.Thickness = 0.75;
    board.Grain = MaterialGrain::Along;
    library.Materials.push_back(board);
    // Copper foil comes in rolls of 36 yards.
    library.HasFoil = true;
    // 36 yards of 36 inches each are 1296 inches.
    library.Foil.RollLength = 1296.0;
    return library;
}

// An absolute xdgConfigHome wins over home. With that one empty and home "/home/user", the result
// is "/home/user/.config/frustor/materials.json".
std::string UserMaterialsPath(const std::string& xdgConfigHome, const std::string& home) {
    // The XDG base directory rules ignore a relative value.
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        return xdgConfigHome + "/frustor/materials.json";
    if (!home.empty() && home.front() == '/')
        return home + "/.config/frustor/materials.json";
    // With neither folder usable there is no path, and the caller has to test for the empty
    // string.
    return "";
}

// A failure to read the file passes its error on unchanged, while an error in the contents gets
// the path put in front. Either way library keeps what it held.
bool LoadMaterialsFile(const std::string& path, CMaterialLibrary& library, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (!ReadMaterialsJson(bytes, library, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool SaveMaterialsFile(const std::string& path, const CMaterialLibrary& library,
                       std::string& error) {
    // The user's library may be saved before anything else made its folder.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, and there is nothing to create.
    if (!folder.empty()) {
        std::error_code code;
        // A folder that already exists is not an error here. The error_code form reports a failure
        // through code instead of throwing.
        std::filesystem::create_directories(folder, code);
        if (code) {
            error = folder.string() + ": " + code.message();
            return false;
        }
    }
    return WriteFileReplacing(path, WriteMaterialsJson(library), error);
}

bool LoadOrCreateMaterialsFile(const std::string& path, CMaterialLibrary& library, bool& created,
                               std::string& error) {
    created = false;
    std::error_code code;
    // When the check itself fails, for instance for lack of permission, the file may well exist.
    // Loading is tried then, which gives an error to show, instead of writing the defaults over
    // it.
    if (std::filesystem::exists(path, code) || code)
        return LoadMaterialsFile(path, library, error);
    const CMaterialLibrary defaults = DefaultMaterials();
    if (!SaveMaterialsFile(path, defaults, error))
        return false;
    // Set after the save has succeeded, so on failure library is untouched and created stays
    // false.
    library = defaults;
    created = true;
    return true;
}
