// The JSON form of an assembly.
#include "document/AssemblyJson.h"

#include "document/AssemblyCheck.h"
#include "document/TirFormat.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

using nlohmann::json;

const char* const TierNumberKeys[] = {"numTiles",  "height",  "topDiameter", "bottomDiameter",
                                      "thickness", "tileTop", "tileHeight",  "tileBase"};

double* TierNumber(Tier& tier, int index) {
    double* fields[] = {&tier.NumTiles,  &tier.Height,  &tier.TopDiameter, &tier.BottomDiameter,
                        &tier.Thickness, &tier.TileTop, &tier.TileHeight,  &tier.TileBase};
    return fields[index];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The parser's message without its "[json.exception...] " prefix.
std::string ParserMessage(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        std::size_t end = text.find("] ");
        if (end != std::string::npos)
            text = text.substr(end + 2);
    }
    return text;
}

class CJsonReader {
public:
    std::string Error;

    bool Fail(const std::string& where, const std::string& what) {
        Error = where + ": " + what;
        return false;
    }

    // A finite number at key; absent keys give fallback when optional.
    bool Number(const json& object, const char* key, const std::string& where, double& value,
                bool required, bool& present) {
        auto it = object.find(key);
        present = it != object.end();
        if (!present)
            return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
        if (!it->is_number())
            return Fail(where + "." + key, "expected a number");
        const double read = it->get<double>();
        if (!std::isfinite(read))
            return Fail(where + "." + key, "damaged file: not a finite number");
        value = read;
        return true;
    }

    bool Flag(const json& object, const char* key, bool& value) {
        auto it = object.find(key);
        if (it == object.end())
            return true;
        if (!it->is_boolean())
            return Fail(std::string(key), "expected true or false");
        value = it->get<bool>();
        return true;
    }

    bool ReadTier(const json& object, const std::string& where, Tier& tier) {
        if (!object.is_object())
            return Fail(where, "expected an object");
        bool computed = true;
        for (int k = 0; k < 8; ++k) {
            bool present = false;
            // null is what a writer gives for a value that is not a number; a computed value
            // written so counts as left out, and its tier is read as unsolved.
            auto value = object.find(TierNumberKeys[k]);
            if (k >= 5 && value != object.end() && value->is_null()) {
                computed = false;
                continue;
            }
            if (!Number(object, TierNumberKeys[k], where, *TierNumber(tier, k), k < 5, present))
                return false;
            if (k >= 5 && !present)
                computed = false;
        }
        std::int32_t solved = 0;
        auto it = object.find("solved");
        if (it == object.end()) {
            computed = false;
        } else if (it->is_number_integer() &&
                   (it->get<long long>() == 0 || it->get<long long>() == 1)) {
            solved = static_cast<std::int32_t>(it->get<long long>());
        } else {
            return Fail(where + ".solved", "expected 0 or 1");
        }
        tier.Solved = computed ? solved : 0;
        if (!computed)
            tier.TileTop = tier.TileHeight = tier.TileBase = 0.0;
        it = object.find("color");
        if (it != object.end()) {
            if (!it->is_string() || !ColorFromHex(it->get<std::string>(), tier.Color))
                return Fail(where + ".color", "expected a colour \"#rrggbb\"");
        }
        return true;
    }

    bool Read(const json& root, Assembly& read) {
        if (!root.is_object())
            return Fail("document", "expected an object");
        auto format = root.find("format");
        if (format == root.end() || !format->is_string() ||
            format->get<std::string>() != AssemblyJsonFormat)
            return Fail("format", std::string("expected \"") + AssemblyJsonFormat + "\"");
        auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer())
            return Fail("version", "expected a whole number");
        if (version->get<long long>() != TirCurrentVersion)
            return Fail("version",
                        "only version 7 is read, not " + std::to_string(version->get<long long>()));
        bool present = false;
        if (!Number(root, "stretchX", "document", read.StretchX, false, present) ||
            !Number(root, "stretchY", "document", read.StretchY, false, present))
            return false;
        if (!Flag(root, "decimal", read.Decimal) || !Flag(root, "metric", read.Metric) ||
            !Flag(root, "inscribed", read.Inscribed) || !Flag(root, "interior", read.Interior) ||
            !Flag(root, "mitered", read.Mitered))
            return false;
        auto tiers = root.find("tiers");
        if (tiers == root.end() || !tiers->is_array())
            return Fail("tiers", "expected an array");
        if (tiers->empty())
            return Fail("tiers", "damaged file: 0 tiers");
        if (tiers->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            return Fail("tiers", "damaged file: too many tiers");
        read.Tiers.clear();
        read.Tiers.reserve(tiers->size());
        for (std::size_t i = 0; i < tiers->size(); ++i) {
            Tier tier;
            tier.Color = DefaultTierColor;
            if (!ReadTier((*tiers)[i], "tiers[" + std::to_string(i) + "]", tier))
                return false;
            read.Tiers.push_back(tier);
        }
        return true;
    }
};

} // namespace

std::string ColorToHex(COLORREF color) {
    static const char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int component : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        text.push_back(Digits[component >> 4]);
        text.push_back(Digits[component & 15]);
    }
    return text;
}

bool ColorFromHex(const std::string& text, COLORREF& color) {
    if (text.size() != 7 || text[0] != '#')
        return false;
    int components[3];
    for (int c = 0; c < 3; ++c) {
        int high = HexDigit(text[1 + 2 * c]), low = HexDigit(text[2 + 2 * c]);
        if (high < 0 || low < 0)
            return false;
        components[c] = high * 16 + low;
    }
    color = Rgb(components[0], components[1], components[2]);
    return true;
}

nlohmann::ordered_json TierToJson(const Tier& tier) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (int k = 0; k < 8; ++k)
        object[TierNumberKeys[k]] = *TierNumber(const_cast<Tier&>(tier), k);
    object["solved"] = tier.Solved != 0 ? 1 : 0;
    object["color"] = ColorToHex(tier.Color);
    return object;
}

nlohmann::ordered_json AssemblyToJson(const Assembly& assembly) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["format"] = AssemblyJsonFormat;
    root["version"] = TirCurrentVersion;
    root["stretchX"] = assembly.StretchX;
    root["stretchY"] = assembly.StretchY;
    root["decimal"] = assembly.Decimal;
    root["metric"] = assembly.Metric;
    root["inscribed"] = assembly.Inscribed;
    root["interior"] = assembly.Interior;
    root["mitered"] = assembly.Mitered;
    nlohmann::ordered_json tiers = nlohmann::ordered_json::array();
    for (const Tier& tier : assembly.Tiers)
        tiers.push_back(TierToJson(tier));
    root["tiers"] = std::move(tiers);
    return root;
}

std::string WriteAssemblyJson(const Assembly& assembly) {
    return AssemblyToJson(assembly).dump(2) + "\n";
}

bool ReadAssemblyJson(const std::string& text, Assembly& assembly, std::string& error) {
    error.clear();
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = ParserMessage(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        error = "not enough memory";
        return false;
    }
    Assembly read(assembly.TierColor, assembly.HighlightColor);
    CJsonReader reader;
    bool ok;
    try {
        ok = reader.Read(root, read);
    } catch (const std::bad_alloc&) {
        reader.Error = "not enough memory";
        ok = false;
    }
    if (!ok) {
        error = reader.Error;
        return false;
    }
    if (!CheckReadAssembly(read, error))
        return false;
    assembly = std::move(read);
    return true;
}
