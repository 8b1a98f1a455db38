// The JSON form of an assembly.
#include "document/AssemblyJson.h"

#include "document/AssemblyCheck.h"
#include "document/TirFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace {

using nlohmann::json;

// Turns an assembly into indented JSON and back. Writing builds an ordered tree and dumps it;
// reading feeds parser events to CJsonSaxReader, whose stack of frames tells which object or array
// each value belongs to. Problems in the content do not stop the parse: the reader keeps the one
// of lowest rank, and Finish gives the verdict after the last event. ReadAssemblyJson fills a
// scratch assembly and hands it over only when the parse and CheckReadAssembly have both passed.
// Both directions share TierNumberKeys and TierNumber, which must list the same fields in the same
// order.
const char* const TierNumberKeys[] = {"numTiles",  "height",  "topDiameter", "bottomDiameter",
                                      "thickness", "tileTop", "tileHeight",  "tileBase"};

// Index is a position in TierNumberKeys, 0 to 7, and is not checked. Positions 0 to 4 are the
// inputs and 5 to 7 the computed values, a split that TierValue and FinishTier rely on. The
// pointer leads into tier and lives as long as it does.
double* TierNumber(Tier& tier, int index) {
    double* fields[] = {&tier.NumTiles,  &tier.Height,  &tier.TopDiameter, &tier.BottomDiameter,
                        &tier.Thickness, &tier.TileTop, &tier.TileHeight,  &tier.TileBase};
    return fields[index];
}

// The -1 for any other character lets ColorFromHex test both digits of a pair before combining
// them.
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

// Reads the JSON form as a stream of parser events, building the tiers as they arrive, so that
// reading takes memory of the order of the assembly itself rather than of a parsed tree. The
// checks are those of a reader that looks at the finished document in a fixed order (document,
// format, version, stretch values, flags, then each tier's keys in their written order): every
// problem found gets the rank of its place in that order and the lowest rank is reported, so a
// file with several problems names the same one whichever order its keys were written in. A
// syntax error anywhere comes first of all.
class CJsonSaxReader {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    explicit CJsonSaxReader(Assembly& read) : Read(read) {}

    // The caller's scratch assembly, filled while parsing. After an error it may hold some of the
    // values and tiers, so it must then be thrown away.
    Assembly& Read;
    std::string SyntaxError;

    // The error to report once the text has been read to its end, or "" when the file is sound.
    std::string Finish() {
        if (!SyntaxError.empty())
            return SyntaxError;
        // A document that is a lone value or an array never sets RootSeen and ends here.
        if (!RootSeen)
            return "document: expected an object";
        return BestError;
    }

    // The value events return true even after a problem, so that parsing goes on and a problem of
    // lower rank, or a syntax error, can still be found.
    bool null() { return Value(ValueKind::Null, 0.0, 0, false, nullptr); }
    bool boolean(bool value) { return Value(ValueKind::Boolean, 0.0, 0, value, nullptr); }
    bool number_integer(number_integer_t value) {
        return Value(ValueKind::Integer, static_cast<double>(value), value, false, nullptr,
                     std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) {
        // Counts beyond the signed range still read as whole numbers, reported as written.
        const long long whole =
            value > static_cast<number_unsigned_t>(std::numeric_limits<long long>::max())
                ? std::numeric_limits<long long>::max()
                : static_cast<long long>(value);
        return Value(ValueKind::Integer, static_cast<double>(value), whole, false, nullptr,
                     std::to_string(value));
    }
    // A float carries no whole value and keeps its own kind, so 7.0 is refused as a version and
    // 1.0 as a solved flag.
    bool number_float(number_float_t value, const string_t&) {
        return Value(ValueKind::Float, value, 0, false, nullptr);
    }
    bool string(string_t& value) { return Value(ValueKind::String, 0.0, 0, false, &value); }
    bool binary(binary_t&) { return Value(ValueKind::Other, 0.0, 0, false, nullptr); }

    bool start_object(std::size_t) {
        // The role must be found before the new frame is pushed, because ChildRole reads the top
        // of the stack as the parent.
        const Role role = ChildRole(true);
        if (role == Role::Tier) {
            // Clears what the previous tier left behind. The colour is set beforehand because its
            // key may be missing.
            Current = Tier();
            Current.Color = DefaultTierColor;
            TierPresent = 0;
            CurrentSolved = 0;
        }
        Frames.emplace_back(role);
        return true;
    }

    bool end_object() {
        // TierIndex still names this tier when FinishTier runs: objects nested inside a tier are
        // Ignored and leave the index alone.
        Frame frame = std::move(Frames.back());
        Frames.pop_back();
        if (frame.Kind == Role::Root)
            FinishRoot();
        else if (frame.Kind == Role::Tier)
            FinishTier();
        return true;
    }

    bool start_array(std::size_t) {
        const Role role = ChildRole(false);
        Frames.emplace_back(role);
        return true;
    }

    bool end_array() {
        Frames.pop_back();
        return true;
    }

    bool key(string_t& name) {
        Frame& frame = Frames.back();
        // Kept for the value event that follows, which does not carry its own key. A repeated key
        // still overwrites the earlier value, but the recorded problem has the whole file refused.
        frame.Key = name;
        if (frame.Keys.count(name) != 0) {
            Problem(DuplicateRank(frame, name), Where(frame) + KeyPath(frame, name),
                    "duplicate key");
        } else {
            frame.Keys.insert(name);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // Returning false ends the parse. The message is kept apart from the ranked problems so
        // that Finish can put it first.
        SyntaxError = ParserMessage(error.what());
        return false;
    }

private:
    // Ignored covers the content of unknown keys and of containers in the wrong place; whatever is
    // nested in it is Ignored too.
    enum class Role { Root, Tiers, Tier, Ignored };
    enum class ValueKind { Null, Boolean, Integer, Float, String, Other };

    // One open object or array. Key is the latest key read in it, Elements counts the entries of
    // the tiers array, and Keys serves to detect duplicates.
    struct Frame {
        explicit Frame(Role kind) : Kind(kind) {}
        Role Kind;
        std::string Key;
        std::size_t Elements = 0;
        std::unordered_set<std::string> Keys;
    };

    // The place of a check in the reading order; a smaller rank is reported first.
    struct Rank {
        // Slot 0 is for unknown root keys, 1 to 10 for the known ones, 11 for tiers and 12 for
        // ignored content. The default is the largest value, so the first problem found always
        // replaces the initial BestRank.
        long long Slot = std::numeric_limits<long long>::max();
        long long TierIndex = 0;
        int KeyOrder = 0;
        bool operator<(const Rank& other) const {
            // Compares slot, then tier, then key: a bad colour in tier 2 (11, 2, 10) is reported
            // before a bad numTiles in tier 3 (11, 3, 1).
            return std::tie(Slot, TierIndex, KeyOrder) <
                   std::tie(other.Slot, other.TierIndex, other.KeyOrder);
        }
    };

    // Root keys in the order they are checked; unknown keys rank with the document itself.
    static int RootOrder(const std::string& name) {
        // The position plus one is the case number in RootValue and the rank used in FinishRoot,
        // so a key added or moved here needs both changed, and the loop bound too.
        static const char* const Order[] = {"format",  "version", "stretchX",  "stretchY",
                                            "decimal", "metric",  "inscribed", "interior",
                                            "mitered", "tiers"};
        for (int i = 0; i < 10; ++i)
            if (name == Order[i])
                return i + 1;
        return 0;
    }

    // Numbers 1 to 8 are TierNumberKeys positions plus one. The -1 of an unknown key makes
    // TierValue skip its value, while DuplicateRank places a repeat of it after the known keys, at
    // 11.
    static int TierKeyOrder(const std::string& name) {
        for (int k = 0; k < 8; ++k)
            if (name == TierNumberKeys[k])
                return k + 1;
        if (name == "solved")
            return 9;
        if (name == "color")
            return 10;
        return -1;
    }

    Rank RootRank(int order) const { return Rank{order, 0, 0}; }
    // Slot 11 lies above every root key's, so a fault in the header is reported before one in a
    // tier. A keyOrder of 0 stands for the tier as a whole.
    Rank TierRank(long long index, int keyOrder) const { return Rank{11, index, keyOrder}; }

    Rank DuplicateRank(const Frame& frame, const std::string& name) const {
        if (frame.Kind == Role::Root)
            return RootRank(RootOrder(name));
        if (frame.Kind == Role::Tier) {
            const int order = TierKeyOrder(name);
            return TierRank(TierIndex, order < 0 ? 11 : order);
        }
        // A duplicate inside content that is otherwise ignored ranks after every known check.
        return Rank{12, 0, 0};
    }

    std::string Where(const Frame& frame) const {
        if (frame.Kind == Role::Tier)
            return "tiers[" + std::to_string(TierIndex) + "]";
        return "";
    }

    static std::string KeyPath(const Frame& frame, const std::string& name) {
        if (frame.Kind == Role::Tier)
            return "." + name;
        return name;
    }

    void Problem(const Rank& rank, const std::string& where, const std::string& what) {
        // The strict comparison keeps the earlier of two problems with equal rank.
        if (rank < BestRank) {
            BestRank = rank;
            BestError = where + ": " + what;
        }
    }

    // Problem always stores at least the ": " between its two parts, so a non-empty text is a
    // sufficient sign of failure.
    bool Failed() const { return !BestError.empty(); }

    // What an object or array that starts now is, from where it stands.
    Role ChildRole(bool isObject) {
        if (Frames.empty()) {
            if (!isObject)
                return Role::Ignored;
            RootSeen = true;
            return Role::Root;
        }
        Frame& parent = Frames.back();
        if (parent.Kind == Role::Root && parent.Key == "tiers" && !isObject) {
            TiersSeen = true;
            return Role::Tiers;
        }
        if (parent.Kind == Role::Tiers) {
            // Entries that are not objects are counted as well, here and in Value, so the index in
            // a message is the true position in the array.
            TierIndex = static_cast<long long>(parent.Elements++);
            if (isObject)
                return Role::Tier;
            Problem(TierRank(TierIndex, 0), "tiers[" + std::to_string(TierIndex) + "]",
                    "expected an object");
            return Role::Ignored;
        }
        // An object or array standing where a plain value belongs is passed on as kind Other,
        // which gives the usual wrong-kind message for a known key and nothing for an unknown one.
        if (parent.Kind == Role::Root)
            RootValue(parent.Key, ValueKind::Other, 0.0, 0, false, nullptr, "");
        else if (parent.Kind == Role::Tier)
            TierValue(parent.Key, ValueKind::Other, 0.0, 0, nullptr);
        return Role::Ignored;
    }

    bool Value(ValueKind kind, double number, long long whole, bool flag, const string_t* text,
               const std::string& written = "") {
        // The whole document is a single plain value; RootSeen stays false and Finish reports it.
        if (Frames.empty())
            return true;
        Frame& frame = Frames.back();
        if (frame.Kind == Role::Root)
            RootValue(frame.Key, kind, number, whole, flag, text, written);
        else if (frame.Kind == Role::Tier)
            TierValue(frame.Key, kind, number, whole, text);
        else if (frame.Kind == Role::Tiers) {
            TierIndex = static_cast<long long>(frame.Elements++);
            Problem(TierRank(TierIndex, 0), "tiers[" + std::to_string(TierIndex) + "]",
                    "expected an object");
        }
        return true;
    }

    static bool IsNumber(ValueKind kind) {
        return kind == ValueKind::Integer || kind == ValueKind::Float;
    }

    void RootValue(const std::string& name, ValueKind kind, double number, long long whole,
                   bool flag, const string_t* text, const std::string& written) {
        const int order = RootOrder(name);
        switch (order) {
        case 1:
            FormatSeen = true;
            // The kind is tested first because text is null for anything but a string.
            if (kind != ValueKind::String || *text != AssemblyJsonFormat)
                Problem(RootRank(1), "format",
                        std::string("expected \"") + AssemblyJsonFormat + "\"");
            break;
        case 2:
            VersionSeen = true;
            if (kind != ValueKind::Integer)
                Problem(RootRank(2), "version", "expected a whole number");
            else if (whole != TirCurrentVersion || written != std::to_string(TirCurrentVersion))
                Problem(RootRank(2), "version", "only version 7 is read, not " + written);
            break;
        case 3:
        case 4:
            if (!IsNumber(kind))
                Problem(RootRank(order), "document." + name, "expected a number");
            else
                (order == 3 ? Read.StretchX : Read.StretchY) = number;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: {
            // Same order as keys 5 to 9 in RootOrder: "interior" is 8 there and so picks flags[3].
            bool* flags[] = {&Read.Decimal, &Read.Metric, &Read.Inscribed, &Read.Interior,
                             &Read.Mitered};
            if (kind != ValueKind::Boolean)
                Problem(RootRank(order), name, "expected true or false");
            else
                *flags[order - 5] = flag;
            break;
        }
        case 10:
            // An array arrives through start_array; anything else here is the wrong kind.
            TiersWrongKind = true;
            break;
        default:
            break;
        }
    }

    void TierValue(const std::string& name, ValueKind kind, double number, long long whole,
                   const string_t* text) {
        const int order = TierKeyOrder(name);
        const std::string where = "tiers[" + std::to_string(TierIndex) + "]";
        if (order >= 1 && order <= 8) {
            const int k = order - 1;
            // A computed value left empty (null) says the tier was not solved; an input must
            // be a number.
            if (k >= 5 && kind == ValueKind::Null)
                return;
            if (!IsNumber(kind)) {
                Problem(TierRank(TierIndex, order), where + "." + name, "expected a number");
                return;
            }
            // Bit k records that key k held a number: topDiameter, at position 2, sets 0x4. A
            // value of the wrong kind leaves the bit clear, and its own problem was recorded
            // first, with the same rank as the "missing" one.
            TierPresent |= 1u << k;
            *TierNumber(Current, k) = number;
        } else if (order == 9) {
            TierPresent |= 1u << 8;
            // Only the integers 0 and 1 pass; true and false are refused here, unlike for the root
            // flags.
            if (kind == ValueKind::Integer && (whole == 0 || whole == 1))
                CurrentSolved = static_cast<std::int32_t>(whole);
            else
                Problem(TierRank(TierIndex, 9), where + ".solved", "expected 0 or 1");
        } else if (order == 10) {
            if (kind != ValueKind::String || !ColorFromHex(*text, Current.Color))
                Problem(TierRank(TierIndex, 10), where + ".color", "expected a colour \"#rrggbb\"");
        }
    }

    void FinishTier() {
        const std::string where = "tiers[" + std::to_string(TierIndex) + "]";
        // Only the five inputs are required; the computed values may be absent.
        for (int k = 0; k < 5; ++k) {
            if ((TierPresent & (1u << k)) == 0)
                Problem(TierRank(TierIndex, k + 1), where,
                        std::string("missing \"") + TierNumberKeys[k] + "\"");
        }
        // The mask 0x1e0 is bits 5 to 8: tileTop, tileHeight, tileBase and solved. A tier with
        // "solved": 1 but a null tileBase lacks bit 7, so it becomes unsolved and all three
        // results are set to 0.
        const bool computed = (TierPresent & 0x1e0u) == 0x1e0u;
        Current.Solved = computed ? CurrentSolved : 0;
        if (!computed)
            Current.TileTop = Current.TileHeight = Current.TileBase = 0.0;
        // TierIndex counts from 0, so the first tier over the limit has exactly this index. The
        // rank is fixed there, so problems in the tiers within the limit are still reported first.
        if (TierIndex >= MaxAssemblyTiers)
            Problem(TierRank(MaxAssemblyTiers, 0), "tiers",
                    "an assembly holds at most " + std::to_string(MaxAssemblyTiers) + " tiers");
        // Once anything is wrong the file is refused whole: keep no more tiers.
        if (!Failed())
            Read.Tiers.push_back(Current);
    }

    // Runs when the root object closes, since only then is it certain that a key is missing.
    void FinishRoot() {
        if (!FormatSeen)
            Problem(RootRank(1), "format", std::string("expected \"") + AssemblyJsonFormat + "\"");
        if (!VersionSeen)
            Problem(RootRank(2), "version", "expected a whole number");
        // A missing key and one that holds something other than an array get the same message.
        if (!TiersSeen || TiersWrongKind)
            Problem(RootRank(10), "tiers", "expected an array");
        else if (Read.Tiers.empty() && !Failed())
            Problem(RootRank(10), "tiers", "damaged file: 0 tiers");
    }

    std::vector<Frame> Frames;
    Rank BestRank;
    std::string BestError;
    bool RootSeen = false;
    bool FormatSeen = false;
    bool VersionSeen = false;
    bool TiersSeen = false;
    bool TiersWrongKind = false;
    long long TierIndex = 0;
    Tier Current;
    // Bits 0 to 7 follow TierNumberKeys and bit 8 is "solved". The colour has no bit, being
    // optional.
    unsigned TierPresent = 0;
    std::int32_t CurrentSolved = 0;
};

// Line and column (from 1) of a byte of text, as the parser states them.
std::string TextPosition(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

std::string ColorToHex(COLORREF color) {
    static const char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int component : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        // The high four bits come first: 200 is 12 * 16 + 8 and gives "c8". A component must lie
        // in 0 to 255 to stay within Digits.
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
        // Component c takes the characters at 1 + 2c and 2 + 2c, so green (c = 1) is read from
        // positions 3 and 4. Digits of either case are accepted, and color is written only once
        // all six have been read.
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
    // The const_cast only lets the writer share TierNumber with the reader; the tier is not
    // changed through it.
    for (int k = 0; k < 8; ++k)
        object[TierNumberKeys[k]] = *TierNumber(const_cast<Tier&>(tier), k);
    // Any non-zero Solved is written as 1, because the reader accepts only 0 and 1.
    object["solved"] = tier.Solved != 0 ? 1 : 0;
    object["color"] = ColorToHex(tier.Color);
    return object;
}

nlohmann::ordered_json AssemblyToJson(const Assembly& assembly) {
    // An ordered object keeps the keys as inserted, so equal assemblies give equal text. The order
    // is also the one in which RootOrder ranks them.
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
    // The library dumps a number that is not finite as null, which the reader refuses for an
    // input, so WriteAssemblyFile runs CheckAssemblyToWrite beforehand.
    return AssemblyToJson(assembly).dump(2) + "\n";
}

bool ReadAssemblyJson(const std::string& text, Assembly& assembly, std::string& error) {
    error.clear();
    // The parser takes a NUL byte for the end of the text, which would quietly drop whatever
    // follows it; JSON never holds one outside a string, and inside one it must be escaped.
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        error = "parse error at " + TextPosition(text, nul) + ": a NUL byte is not allowed";
        return false;
    }
    // The JSON form holds neither of these two colours, so they are carried over from the caller's
    // assembly.
    Assembly read(assembly.TierColor, assembly.HighlightColor);
    // Only tiers from the file may remain, as FinishTier appends to this list and FinishRoot tests
    // whether it is empty.
    read.Tiers.clear();
    CJsonSaxReader reader(read);
    try {
        // The final true makes the parser read to the end of the text, so anything but white space
        // after the root object is a syntax error. The returned flag is not needed: Finish knows
        // of every failure.
        json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json,
                        true);
        error = reader.Finish();
    } catch (const std::bad_alloc&) {
        error = "not enough memory";
    }
    if (!error.empty())
        return false;
    // Runs on the finished assembly, as it judges what single events cannot show, such as the
    // total number of tiles.
    if (!CheckReadAssembly(read, error))
        return false;
    // The first change to the caller's assembly; each failure has returned before this point.
    assembly = std::move(read);
    return true;
}
