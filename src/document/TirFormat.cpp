// .tir reading and writing, byte by byte, so the layout is the same on any host.
#include "document/TirFormat.h"

#include "document/AssemblyCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Turns an assembly into .tir bytes and back, with every number stored lowest byte first. Reading
// goes through a cursor over the byte string: the version picks a layout, the layout decides which
// header fields and what record size follow, and the tiers are filled into a separate assembly
// that replaces the caller's only after the last check. Writing appends to a string, in the
// current layout only. Both directions depend on the same field order, so a change to one needs
// the same change in the other.
class CByteReader {
public:
    // Keeps a reference, not a copy, so the string must outlive the reader.
    explicit CByteReader(const std::string& bytes) : Bytes(bytes) {}

    std::size_t Remaining() const { return Bytes.size() - Position; }

    // On a short read it returns false with both value and Position untouched. The loop runs from
    // the highest byte down, so 2C 01 00 00 gives 0x012C, which is 300.
    bool ReadUInt32(std::uint32_t& value) {
        if (Remaining() < 4)
            return false;
        value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(Bytes[Position + i]);
        Position += 4;
        return true;
    }
    bool ReadInt32(std::int32_t& value) {
        std::uint32_t raw;
        if (!ReadUInt32(raw))
            return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    // A yes or no takes four bytes in the file, and any nonzero value counts as yes.
    bool ReadBool(bool& value) {
        std::uint32_t raw;
        if (!ReadUInt32(raw))
            return false;
        value = raw != 0;
        return true;
    }
    bool ReadDouble(double& value) {
        if (Remaining() < 8)
            return false;
        std::uint64_t raw = 0;
        for (int i = 7; i >= 0; --i)
            raw = (raw << 8) | static_cast<unsigned char>(Bytes[Position + i]);
        Position += 8;
        // Copies the bit pattern; a cast from raw would convert the integer's value instead.
        std::memcpy(&value, &raw, sizeof value);
        return true;
    }

private:
    const std::string& Bytes;
    std::size_t Position = 0;
};

// Emits the lowest byte first, the order ReadUInt32 expects: 300 goes out as 2C 01 00 00.
void PutUInt32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutInt32(std::string& out, std::int32_t value) {
    PutUInt32(out, static_cast<std::uint32_t>(value));
}

void PutBool(std::string& out, bool value) {
    PutUInt32(out, value ? 1u : 0u);
}

void PutDouble(std::string& out, double value) {
    std::uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((raw >> (8 * i)) & 0xff));
}

// Returns false so that a caller can set the error and leave in one statement. The version fields
// already in result stay set.
bool Fail(TirReadResult& result, const std::string& error) {
    result.Error = error;
    return false;
}

// The layout a version is read with: later versions as 7, earlier ones as 6.
int LayoutOf(int version) {
    if (version > TirCurrentVersion)
        return TirCurrentVersion;
    if (version < 4)
        return 6;
    return version;
}

} // namespace

// An unsupported version is only flagged in result, and reading still goes on with the nearest
// layout, so a true return can come with VersionUnsupported set. On false, assembly is unchanged.
bool ReadTir(const std::string& bytes, Assembly& assembly, TirReadResult& result) {
    result = TirReadResult();
    CByteReader in(bytes);
    std::int32_t version;
    if (!in.ReadInt32(version))
        return Fail(result, TirMessages::UnexpectedEnd);
    result.Version = version;
    if (version > TirCurrentVersion) {
        result.VersionMessage = TirMessages::LaterVersion;
        result.VersionUnsupported = true;
    } else if (version < 4) {
        result.VersionMessage = TirMessages::IncompatibleVersion;
        result.VersionUnsupported = true;
    } else if (version < TirCurrentVersion) {
        result.VersionMessage = TirMessages::EarlierVersion;
    }
    const int layout = LayoutOf(version);

    std::int32_t count;
    if (!in.ReadInt32(count))
        return Fail(result, TirMessages::UnexpectedEnd);

    // Values a version does not hold keep these new-document ones.
    Assembly read(assembly.TierColor, assembly.HighlightColor);
    bool ok = true;
    if (layout >= 6) {
        ok = in.ReadDouble(read.StretchX) && in.ReadDouble(read.StretchY) &&
             in.ReadBool(read.Decimal) && in.ReadBool(read.Metric) && in.ReadBool(read.Inscribed) &&
             in.ReadBool(read.Interior) && in.ReadBool(read.Mitered);
    } else {
        // Versions 4 and 5 start with a double that later versions give no meaning to.
        double unused;
        // Layouts 4 and 5 carry no stretch, so StretchX and StretchY keep their starting values.
        ok = in.ReadDouble(unused) && in.ReadBool(read.Decimal) && in.ReadBool(read.Metric);
        if (ok && layout == 5)
            ok = in.ReadBool(read.Inscribed) && in.ReadBool(read.Mitered);
    }
    // The && chains stop at the first short read, so this one test covers the whole header.
    if (!ok)
        return Fail(result, TirMessages::UnexpectedEnd);
    if (!std::isfinite(read.StretchX) || !std::isfinite(read.StretchY))
        return Fail(result, "damaged file: the stretch values are not numbers");

    // The count is checked against what the rest of the file can hold before anything of that
    // size is allocated.
    const std::size_t recordSize = layout == TirCurrentVersion ? TirRecordSize : TirOldRecordSize;
    if (count < 1)
        return Fail(result, "damaged file: " + std::to_string(count) + " tiers");
    // Dividing the remaining bytes avoids a product that could overflow. A current record is eight
    // doubles and two 32-bit values, 72 bytes, so 150 bytes left hold 2 tiers and a count of 3 is
    // refused. Bytes left over after the last record are ignored.
    if (static_cast<std::size_t>(count) > in.Remaining() / recordSize)
        return Fail(result, TirMessages::UnexpectedEnd);
    if (count > MaxAssemblyTiers)
        return Fail(result, "an assembly holds at most " + std::to_string(MaxAssemblyTiers) +
                                " tiers, this file has " + std::to_string(count));

    read.Tiers.clear();
    try {
        read.Tiers.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return Fail(result, "not enough memory for " + std::to_string(count) + " tiers");
    }
    // The results of these reads are not tested because the size check above has already shown
    // that count whole records are there. A field added here must be added to the record size too.
    for (std::int32_t i = 0; i < count; ++i) {
        Tier tier;
        in.ReadDouble(tier.NumTiles);
        in.ReadDouble(tier.Height);
        in.ReadDouble(tier.TopDiameter);
        in.ReadDouble(tier.BottomDiameter);
        in.ReadDouble(tier.Thickness);
        in.ReadDouble(tier.TileTop);
        in.ReadDouble(tier.TileHeight);
        in.ReadDouble(tier.TileBase);
        std::int32_t solved = 0;
        in.ReadInt32(solved);
        // Solved is a yes or no; any other value a file holds counts as yes, as a boolean does.
        tier.Solved = solved != 0 ? 1 : 0;
        tier.Color = DefaultTierColor;
        if (layout == TirCurrentVersion) {
            std::uint32_t color = 0;
            in.ReadUInt32(color);
            // A colour has no high byte; whatever a file holds there is not drawn.
            tier.Color = color & 0x00ffffffu;
        }
        read.Tiers.push_back(tier);
    }
    std::string error;
    if (!CheckReadAssembly(read, error))
        return Fail(result, error);
    // The only change to the caller's assembly, made after everything that can fail.
    assembly = std::move(read);
    return true;
}

// The header comes to 44 bytes: version and count, two doubles, then five yes-or-no values of four
// bytes each. Its order must match the branch of ReadTir for layouts 6 and up.
std::string WriteTir(const Assembly& assembly) {
    std::string out;
    out.reserve(TirHeaderSize + TirRecordSize * assembly.Tiers.size());
    PutInt32(out, TirCurrentVersion);
    PutInt32(out, assembly.TierCount());
    PutDouble(out, assembly.StretchX);
    PutDouble(out, assembly.StretchY);
    PutBool(out, assembly.Decimal);
    PutBool(out, assembly.Metric);
    PutBool(out, assembly.Inscribed);
    PutBool(out, assembly.Interior);
    PutBool(out, assembly.Mitered);
    for (const Tier& tier : assembly.Tiers) {
        PutDouble(out, tier.NumTiles);
        PutDouble(out, tier.Height);
        PutDouble(out, tier.TopDiameter);
        PutDouble(out, tier.BottomDiameter);
        PutDouble(out, tier.Thickness);
        PutDouble(out, tier.TileTop);
        PutDouble(out, tier.TileHeight);
        PutDouble(out, tier.TileBase);
        PutInt32(out, tier.Solved);
        PutUInt32(out, tier.Color);
    }
    return out;
}
