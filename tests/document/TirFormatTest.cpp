// The .tir reader and writer: every version from 4 to 7 built byte by byte, the versions outside
// that range, and files that are cut short, count wrongly or hold values that are not numbers.
#include "document/TirFormat.h"

#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Quiet NaN compares unequal even to itself, so it appears below only as input bytes and the tests
// compare error texts or the zeros that replace it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One row serves both ends of the test: Name to Flags describe the file FileOf builds, the
// remaining fields what ReadTir must make of it. Tests that need only the bytes leave the expected
// part at neutral values.
struct VersionRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and hold
    // only letters and digits.
    const char* Name;
    // Written into the file as it stands, even outside 4 to 7; FileOf chooses the layout from it
    // separately.
    int Version;
    // The header after version and count, as the version lays it out.
    double First;
    // Stored integers in file order: Decimal, Metric, Inscribed, Interior, Mitered in versions 6
    // and 7, the same without Interior in version 5, and just two in version 4. FileOf writes as
    // many as are given, so a wrong number here shifts each record after the header.
    std::vector<int> Flags;
    // What the assembly must hold afterwards.
    double StretchX, StretchY;
    bool Decimal, Metric, Inscribed, Interior, Mitered;
    // Compared whole, line breaks included; empty only when the file is of version 7.
    const char* Message;
    // True for a version outside 4 to 7. The read itself still succeeds then, so a caller has to
    // look at this flag as well as at the returned value.
    bool Unsupported;
};

// Two tiers of the given version: records of 68 bytes below version 7, 72 with the colour.
std::string FileOf(const VersionRow& row) {
    // The count is fixed at 2, and the loop at the end must write just as many records.
    CTirBytes file;
    file.Int(row.Version).Int(2);
    // Versions above 7 are laid out as 7 and those below 4 as 6, not as 4: version 8 gives layout
    // 7, versions 3, 0 and -7 give layout 6.
    const int layout = row.Version > 7 ? 7 : (row.Version < 4 ? 6 : row.Version);
    // Layouts 6 and 7 hold StretchX here. In 4 and 5 the value has no effect, which is why the row
    // with 99.0 expects a stretch of 0.
    file.Double(row.First);
    // Only these layouts have a second double. It is the same for every row, so each row read in
    // layout 6 or 7 expects StretchY to be 0.75.
    if (layout >= 6)
        file.Double(0.75);
    for (int flag : row.Flags)
        file.Int(flag);
    for (int i = 0; i < 2; ++i) {
        // Most values move with i, so a reader that mixes up two fields or reads one tier twice is
        // noticed. Solved is i too: the first tier is unsolved and the second solved.
        file.TierValues(8 + i, 10 + i, 3 + i, 16 + i, 0.125, 1.5 + i, 11.5 + i, 6.5 + i, i);
        if (layout == 7)
            file.UInt(Rgb(10, 20 + i, 30));
    }
    return file.Bytes;
}

class TirVersionTest : public testing::TestWithParam<VersionRow> {};

// Builds the bytes from the row, reads them into an assembly with deliberately unusual settings,
// then compares each field. A field the version lacks must get its default from the reader, not
// keep what the assembly held before.
TEST_P(TirVersionTest, ReadsTheFieldsTheVersionHoldsAndDefaultsTheRest) {
    const VersionRow& row = GetParam();
    const std::string bytes = FileOf(row);
    Assembly assembly(Rgb(1, 1, 1), Rgb(2, 2, 2));
    // Both flags start opposite to the defaults. A version 4 file must turn Mitered off and
    // Interior on; had they started at those values, a reader that forgot to set them would pass.
    assembly.Mitered = true;
    assembly.Interior = false;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(bytes, assembly, result)) << result.Error;
    EXPECT_EQ(result.Version, row.Version);
    EXPECT_EQ(result.VersionMessage, row.Message);
    // Checked after a successful read: an unsupported version is reported beside the data and does
    // not make ReadTir return false.
    EXPECT_EQ(result.VersionUnsupported, row.Unsupported);
    EXPECT_EQ(assembly.StretchX, row.StretchX);
    EXPECT_EQ(assembly.StretchY, row.StretchY);
    EXPECT_EQ(assembly.Decimal, row.Decimal);
    EXPECT_EQ(assembly.Metric, row.Metric);
    EXPECT_EQ(assembly.Inscribed, row.Inscribed);
    EXPECT_EQ(assembly.Interior, row.Interior);
    EXPECT_EQ(assembly.Mitered, row.Mitered);
    // The display colours are not in the file.
    EXPECT_EQ(assembly.TierColor, Rgb(1, 1, 1));
    EXPECT_EQ(assembly.HighlightColor, Rgb(2, 2, 2));
    ASSERT_EQ(assembly.TierCount(), 2);
    // Agrees with the layout FileOf chose: version 8 carries colours because it is written as 7,
    // while version 3 is written as 6 and gets the grey default.
    const bool hasColor = row.Version >= 7;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Tier& tier = *assembly.TierAt(i);
        EXPECT_EQ(tier.NumTiles, 8 + i);
        EXPECT_EQ(tier.Height, 10 + i);
        EXPECT_EQ(tier.TopDiameter, 3 + i);
        EXPECT_EQ(tier.BottomDiameter, 16 + i);
        // These decimals are all exact in binary, so plain equality is enough here.
        EXPECT_EQ(tier.Thickness, 0.125);
        EXPECT_EQ(tier.TileTop, 1.5 + i);
        EXPECT_EQ(tier.TileHeight, 11.5 + i);
        EXPECT_EQ(tier.TileBase, 6.5 + i);
        EXPECT_EQ(tier.Solved, i);
        EXPECT_EQ(tier.Color, hasColor ? Rgb(10, 20 + i, 30) : Rgb(192, 192, 192));
    }
}

// Expected for versions 4 to 6, which are read in full and may be saved again in the current
// format.
const char* const Earlier = "This document was created by an earlier version of Frustor.\r\nYou "
                            "can reformat it by clicking File->Save.";
// Expected for any version above 7, together with VersionUnsupported.
const char* const Later =
    "This document was created by a later\r\nversion of Frustor. App will terminate.";
// Expected for any version below 4, negative ones included.
const char* const Incompatible =
    "This document was created by an\r\nincompatible version of Frustor.\r\nApp will terminate.";

INSTANTIATE_TEST_SUITE_P(
    Versions, TirVersionTest,
    testing::Values(
        VersionRow{"Version7",
                   7,
                   1.25,
                   {1, 0, 0, 1, 1},
                   1.25,
                   0.75,
                   true,
                   false,
                   false,
                   true,
                   true,
                   "",
                   false},
        // Metric without Decimal reads as Decimal: centimetres have no sixteenths.
        VersionRow{"Version6",
                   6,
                   2.5,
                   {0, 1, 1, 0, 1},
                   2.5,
                   0.75,
                   true,
                   true,
                   true,
                   false,
                   true,
                   Earlier,
                   false},
        // The first double of version 5 is read and not used; Interior is always true.
        VersionRow{
            "Version5", 5, 99.0, {1, 1, 0, 1}, 0, 0, true, true, false, true, true, Earlier, false},
        VersionRow{"Version5NotANumberIsNotUsed",
                   5,
                   NaN,
                   {0, 0, 1, 0},
                   0,
                   0,
                   false,
                   false,
                   true,
                   true,
                   false,
                   Earlier,
                   false},
        VersionRow{
            "Version4", 4, 7.0, {1, 0}, 0, 0, true, false, true, true, false, Earlier, false},
        // Booleans are true for any value but 0.
        VersionRow{"BooleansOtherThanOne",
                   7,
                   0,
                   {2, -1, 0, 7, 0},
                   0,
                   0.75,
                   true,
                   true,
                   false,
                   true,
                   false,
                   "",
                   false},
        // Versions outside 4 to 7 are read in the nearest layout, then the program closes.
        VersionRow{"Version8ReadAs7",
                   8,
                   0.5,
                   {0, 0, 1, 1, 0},
                   0.5,
                   0.75,
                   false,
                   false,
                   true,
                   true,
                   false,
                   Later,
                   true},
        VersionRow{"Version1000ReadAs7",
                   1000,
                   0.5,
                   {0, 0, 1, 1, 0},
                   0.5,
                   0.75,
                   false,
                   false,
                   true,
                   true,
                   false,
                   Later,
                   true},
        VersionRow{"Version3ReadAs6",
                   3,
                   0.5,
                   {0, 0, 1, 1, 0},
                   0.5,
                   0.75,
                   false,
                   false,
                   true,
                   true,
                   false,
                   Incompatible,
                   true},
        VersionRow{"Version0ReadAs6",
                   0,
                   0.5,
                   {0, 0, 1, 1, 0},
                   0.5,
                   0.75,
                   false,
                   false,
                   true,
                   true,
                   false,
                   Incompatible,
                   true},
        VersionRow{"NegativeVersionReadAs6",
                   -7,
                   0.5,
                   {0, 0, 1, 1, 0},
                   0.5,
                   0.75,
                   false,
                   false,
                   true,
                   true,
                   false,
                   Incompatible,
                   true}),
    [](const testing::TestParamInfo<VersionRow>& info) { return info.param.Name; });

// Checks the test's own builder, on which the other version tests rest. Version and count take 8
// bytes and the first double 8; two flags make 24 and four make 32. The second double and a fifth
// flag make 44.
TEST(TirFormat, HeadersAndRecordsHaveTheSizesOfTheirVersion) {
    // Header sizes 24, 32, 44, 44 and record sizes 68, 68, 68, 72 for versions 4 to 7.
    const std::size_t expected[] = {24 + 2 * 68, 32 + 2 * 68, 44 + 2 * 68, 44 + 2 * 72};
    // Indexed by version less 4, so the entries must stay in version order.
    const std::vector<std::vector<int>> flags = {
        {0, 0}, {0, 0, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}};
    for (int v = 4; v <= 7; ++v) {
        // Only Version, First and Flags reach the file; the rest of the row just fills the
        // structure.
        VersionRow row{
            "",    v,  0,    flags[static_cast<std::size_t>(v - 4)], 0, 0, false, false, true, true,
            false, "", false};
        EXPECT_EQ(FileOf(row).size(), expected[v - 4]) << "version " << v;
    }
}

// Values chosen to show any loss on the way through a file: fractions with no exact binary form, a
// tiny negative number and a negative zero. Text or single precision in between would change them.
Assembly ThreeTierAssembly() {
    Assembly assembly;
    assembly.StretchX = 0.1;
    assembly.StretchY = 1.0 / 3.0;
    assembly.Decimal = true;
    assembly.Inscribed = false;
    assembly.Mitered = true;
    // A new assembly already holds one tier; without this there would be four.
    assembly.Tiers.clear();
    for (int i = 0; i < 3; ++i) {
        Tier tier;
        tier.NumTiles = 12 + i;
        tier.Height = 2.2 * (i + 1);
        tier.TopDiameter = 9.7 - i;
        tier.BottomDiameter = 10.1 - i;
        tier.Thickness = 0.1875;
        tier.TileTop = std::sqrt(2.0) * (i + 1);
        // Equal to 0 under ==, so only a comparison of bytes or of the sign bit can tell whether
        // the sign was kept.
        tier.TileHeight = -0.0;
        tier.TileBase = -1e-300;
        // Gives 0, 1, 0, so unsolved tiers with ordinary numbers in their results are covered as
        // well.
        tier.Solved = i % 2;
        tier.Color = Rgb(255, 128 + i, 1);
        assembly.Tiers.push_back(tier);
    }
    return assembly;
}

TEST(TirFormat, WritesVersion7ByteByByte) {
    const Assembly assembly = ThreeTierAssembly();
    CTirBytes expected;
    // The five flags are Decimal, Metric, Inscribed, Interior and Mitered. Metric and Interior are
    // not set by ThreeTierAssembly, so this also fixes their defaults as off and on.
    expected.Int(7).Int(3).Double(0.1).Double(1.0 / 3.0).Int(1).Int(0).Int(0).Int(1).Int(1);
    for (const Tier& t : assembly.Tiers) {
        expected.TierValues(t.NumTiles, t.Height, t.TopDiameter, t.BottomDiameter, t.Thickness,
                            t.TileTop, t.TileHeight, t.TileBase, t.Solved);
        expected.UInt(t.Color);
    }
    const std::string written = WriteTir(assembly);
    // 44 + 3 * 72 is 260 bytes. Checked apart from the content because a wrong size is easier to
    // read than two differing binary strings.
    EXPECT_EQ(written.size(), 44u + 3 * 72u);
    EXPECT_EQ(written, expected.Bytes);
}

TEST(TirFormat, AVersion7FileReadsAndWritesBackToTheSameBytes) {
    const std::string bytes = WriteTir(ThreeTierAssembly());
    Assembly read;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(bytes, read, result)) << result.Error;
    // Comparing the written bytes covers every stored field at once. It also shows that an
    // unsolved tier keeps its results when they are finite; only junk is replaced by 0.
    EXPECT_EQ(WriteTir(read), bytes);
    EXPECT_TRUE(std::signbit(read.Tiers[0].TileHeight));
}

TEST(TirFormat, AnOlderFileIsSavedAsVersion7WithGreyTiers) {
    VersionRow row{"", 6, 0, {0, 0, 1, 1, 0}, 0, 0, false, false, true, true, false, "", false};
    Assembly read;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(FileOf(row), read, result));
    const std::string saved = WriteTir(read);
    ASSERT_EQ(saved.size(), 44u + 2 * 72u);
    // The version is stored with its lowest byte first, so the first byte alone is 7.
    EXPECT_EQ(saved[0], 7);
    // The first tier's colour follows the 44 byte header and 68 bytes of values, at byte 112. The
    // length of 4 is given because the text ends in a zero byte that would otherwise be dropped.
    EXPECT_EQ(saved.substr(44 + 68, 4), std::string("\xc0\xc0\xc0\x00", 4));
}

TEST(TirFormat, SolvedIsReadAsZeroOrOne) {
    // Includes a negative number and the largest one: anything but 0 counts as solved, and it is
    // stored as 1 rather than as found.
    for (std::int32_t stored : {0, 1, 2, -1, 0x7fffffff}) {
        CTirBytes file;
        file.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
        file.TierValues(8, 10, 3, 16, 0.125, 1, 2, 3, stored).UInt(0);
        Assembly read;
        TirReadResult result;
        ASSERT_TRUE(ReadTir(file.Bytes, read, result));
        EXPECT_EQ(read.Tiers[0].Solved, stored != 0 ? 1 : 0) << stored;
    }
}

TEST(TirFormat, AColourKeepsNoHighByte) {
    CTirBytes file;
    file.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    // The top byte is set to ff and must be cleared on reading, leaving 00102030, so that colours
    // can be compared with plain equality.
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0xff102030u);
    Assembly read;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(file.Bytes, read, result));
    EXPECT_EQ(read.Tiers[0].Color, 0x00102030u);
}

// A read that fails leaves the assembly as it was.
void ExpectRefused(const std::string& bytes, const std::string& error) {
    // Sets values that differ from both the defaults and the files used here, so even a partly
    // applied read would show. The callers pass bytes that must fail and the exact text expected.
    Assembly assembly(Rgb(5, 5, 5));
    assembly.Tiers[0].Height = 42;
    assembly.StretchX = 3;
    TirReadResult result;
    EXPECT_FALSE(ReadTir(bytes, assembly, result));
    EXPECT_EQ(result.Error, error);
    // Stops before Tiers[0] is used if the tiers were changed. In a helper this ends the helper
    // only; the calling test goes on with its next case.
    ASSERT_EQ(assembly.TierCount(), 1);
    EXPECT_EQ(assembly.Tiers[0].Height, 42);
    EXPECT_EQ(assembly.StretchX, 3);
    EXPECT_TRUE(assembly.Interior);
}

TEST(TirFormat, AFileCutAtAnyByteFailsAsUnexpectedEnd) {
    const std::vector<std::vector<int>> flags = {
        {0, 0}, {0, 0, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}};
    // Version 8 is included because it goes through the layout of 7, and so takes the flags of
    // index 3.
    for (int v = 4; v <= 8; ++v) {
        VersionRow row{"",   v,    0,     flags[static_cast<std::size_t>(v > 7 ? 3 : v - 4)],
                       0,    0,    false, false,
                       true, true, false, "",
                       false};
        const std::string whole = FileOf(row);
        // From an empty file to one byte short of whole: 0 to 159 for version 4, whose file has
        // 160 bytes. The uncut file is left out since it reads well.
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            SCOPED_TRACE("version " + std::to_string(v) + " cut at " + std::to_string(cut));
            ExpectRefused(whole.substr(0, cut), "unexpected end of file");
        }
    }
}

// A count to claim in the header of a file that really holds two records, and the error it must
// give.
struct CountRow {
    const char* Name;
    std::int32_t Count;
    const char* Error;
};

class TirCountTest : public testing::TestWithParam<CountRow> {};

// The count is the only thing wrong with the file. Zero or less is called damage, and more than
// the two records present is called an early end.
TEST_P(TirCountTest, ARecordCountTheFileCannotHoldFailsBeforeAllocating) {
    const CountRow& row = GetParam();
    CTirBytes file;
    file.Int(7).Int(row.Count).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    for (int i = 0; i < 2; ++i)
        file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
    ExpectRefused(file.Bytes, row.Error);
}

// The largest count times 72 is about 154.6 billion bytes, far beyond 32 bits, so the reader's
// size check must not overflow. That count is also above the tier limit, yet the end of file is
// what is reported: the length is checked first.
INSTANTIATE_TEST_SUITE_P(
    Counts, TirCountTest,
    testing::Values(CountRow{"Zero", 0, "damaged file: 0 tiers"},
                    CountRow{"MinusOne", -1, "damaged file: -1 tiers"},
                    CountRow{"Smallest", std::numeric_limits<std::int32_t>::min(),
                             "damaged file: -2147483648 tiers"},
                    CountRow{"OneMoreThanHeld", 3, "unexpected end of file"},
                    CountRow{"Largest", std::numeric_limits<std::int32_t>::max(),
                             "unexpected end of file"}),
    [](const testing::TestParamInfo<CountRow>& info) { return info.param.Name; });

TEST(TirFormat, MoreTiersThanAnAssemblyMayHoldAreRefused) {
    // The limit itself must be accepted and one more refused.
    for (std::int32_t count : {static_cast<std::int32_t>(MaxAssemblyTiers),
                               static_cast<std::int32_t>(MaxAssemblyTiers + 1)}) {
        CTirBytes file;
        file.Int(7).Int(count).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
        // All records are really written, about 24 MB, or the file would fail as cut short. Three
        // tiles each keep 333333 tiers at 999999 tiles, just under the limit of 1000000 for all
        // tiers. With one tier more the tiles come to 1000002, so the expected text also shows
        // that tiers are checked before tiles.
        for (std::int32_t i = 0; i < count; ++i)
            file.TierValues(3, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
        Assembly read;
        TirReadResult result;
        if (count == MaxAssemblyTiers) {
            EXPECT_TRUE(ReadTir(file.Bytes, read, result)) << result.Error;
            EXPECT_EQ(read.TierCount(), count);
        } else {
            // The numbers are spelled out, so a change of MaxAssemblyTiers needs a change here
            // too.
            ExpectRefused(file.Bytes,
                          "an assembly holds at most 333333 tiers, this file has 333334");
        }
    }
}

// Bytes after the last counted record are ignored. The heights 10 and 11 tell the two records
// apart, so the one kept must be the first.
TEST(TirFormat, ACountBelowTheRecordsHeldReadsThatManyTiers) {
    CTirBytes file;
    file.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    for (int i = 0; i < 2; ++i)
        file.TierValues(8, 10 + i, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
    Assembly read;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(file.Bytes, read, result));
    ASSERT_EQ(read.TierCount(), 1);
    EXPECT_EQ(read.Tiers[0].Height, 10);
}

TEST(TirFormat, AValueThatIsNotANumberMarksTheFileDamaged) {
    for (double bad : {NaN, Inf, -Inf}) {
        for (int stretch = 0; stretch < 2; ++stretch) {
            CTirBytes file;
            // Puts the bad value into one stretch at a time and leaves the other at 0, so a check
            // of only one of them would be noticed.
            file.Int(7).Int(1).Double(stretch == 0 ? bad : 0).Double(stretch == 1 ? bad : 0);
            file.Int(0).Int(0).Int(1).Int(1).Int(0);
            file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
            ExpectRefused(file.Bytes, "damaged file: the stretch values are not numbers");
        }
        // Each of the eight doubles of the second tier in turn.
        for (int field = 0; field < 8; ++field) {
            SCOPED_TRACE("field " + std::to_string(field) + " = " + std::to_string(bad));
            // The tile count comes first: it is stored as a double like the others, so it too can
            // be something other than a number.
            double v[8] = {8, 10, 3, 16, 0.125, 1, 2, 3};
            v[field] = bad;
            CTirBytes file;
            // Version 6 records end after Solved, so no colour follows the values.
            file.Int(6).Int(2).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
            file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0);
            // Solved has to be 1, since bad results in an unsolved tier are accepted and read as
            // 0. The message counts tiers from 0, so this second one is tier 1.
            file.TierValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 1);
            ExpectRefused(file.Bytes, "damaged file: tier 1 holds a value that is not a number");
        }
    }
}

// The results of a tier whose Solved is 0 carry no meaning, so junk there (whatever was in
// memory when the file was written) does not make the file unreadable: the tier reads as
// unsolved with results of 0. A solved tier's results and every tier's inputs must be numbers.
TEST(TirFormat, JunkInAnUnsolvedTiersResultsReadsAsZero) {
    for (double bad : {NaN, Inf, -Inf}) {
        SCOPED_TRACE(bad);
        // Values 0 to 2 spoil one result and 3 spoils all of them. With only the first spoiled the
        // stored results are bad, 2, 3, and all three must still read as 0.
        for (int junk = 0; junk < 4; ++junk) {
            // One of the three results in turn, then all three together.
            double r[3] = {1, 2, 3};
            for (int k = 0; k < 3; ++k)
                if (junk == k || junk == 3)
                    r[k] = bad;
            CTirBytes file;
            file.Int(7).Int(2).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
            file.TierValues(8, 10, 3, 16, 0.125, 1.5, 11.5, 6.5, 1).UInt(0);
            // Its bottom diameter is 3 where the first tier has 16, so the check below shows that
            // this tier's own inputs survive while its results are cleared.
            file.TierValues(8, 10, 3, 3, 0.125, r[0], r[1], r[2], 0).UInt(0);
            Assembly read;
            TirReadResult result;
            ASSERT_TRUE(ReadTir(file.Bytes, read, result)) << result.Error;
            EXPECT_EQ(read.Tiers[1].Solved, 0);
            EXPECT_EQ(read.Tiers[1].TileTop, 0);
            EXPECT_EQ(read.Tiers[1].TileHeight, 0);
            EXPECT_EQ(read.Tiers[1].TileBase, 0);
            EXPECT_EQ(read.Tiers[1].BottomDiameter, 3);
            // The solved tier beside it keeps its results: the clearing is done tier by tier.
            EXPECT_EQ(read.Tiers[0].TileHeight, 11.5);
        }
        // The same unsolved state does not excuse a bad input: each of the five is tried in turn
        // and must be refused.
        for (int field = 0; field < 5; ++field) {
            double v[5] = {8, 10, 3, 16, 0.125};
            v[field] = bad;
            CTirBytes file;
            file.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
            file.TierValues(v[0], v[1], v[2], v[3], v[4], 0, 0, 0, 0).UInt(0);
            ExpectRefused(file.Bytes, "damaged file: tier 0 holds a value that is not a number");
        }
    }
}

// n tiers of the given tile counts, cycling through them.
std::string TiersOf(int n, std::vector<double> counts) {
    CTirBytes file;
    file.Int(7).Int(n).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    // With counts {10000, -10000} the even tiers get the first value and the odd ones the second.
    // The list must not be empty, as its size is the divisor.
    for (int i = 0; i < n; ++i)
        file.TierValues(counts[static_cast<size_t>(i) % counts.size()], 1, 3, 16, 0.125, 0, 0, 0, 0)
            .UInt(0);
    return file.Bytes;
}

// One tier may have 10,000 tiles, but 1,000 such tiers built a model too large for any machine:
// the whole assembly is bounded, and a damaged negative count cannot hide the others.
TEST(TirFormat, MoreTilesInAllThanTheAssemblyMayHoldAreRefused) {
    Assembly read;
    TirReadResult result;
    // 100 * 10000 is exactly the limit and must be accepted.
    ASSERT_TRUE(ReadTir(TiersOf(100, {10000}), read, result)) << result.Error;
    EXPECT_EQ(read.TotalTiles(), 1000000);
    // Holds is the total as the message prints it, with negative counts taken as nothing. In the
    // row with 1e300 and -1e300 a plain sum would leave 8 and let the file through; counted this
    // way it stays 1e+300 and is refused.
    const struct {
        int Tiers;
        std::vector<double> Counts;
        const char* Holds;
    } rows[] = {{1000, {10000}, "10000000"},
                {101, {10000}, "1010000"},
                {2, {1000001, 8}, "1000009"},
                {3, {1e300, -1e300, 8}, "1e+300"},
                {200, {10000, -10000}, "1000000"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Holds);
        const std::string bytes = TiersOf(row.Tiers, row.Counts);
        // The one row that must be read: 100 tiers of 10000 reach the limit exactly, and the 100
        // negative ones neither lower nor raise the total.
        if (std::string(row.Holds) == "1000000") {
            ASSERT_TRUE(ReadTir(bytes, read, result)) << result.Error;
            continue;
        }
        ExpectRefused(bytes, std::string("An assembly may hold at most 1000000 tiles in all tiers "
                                         "together. This file holds ") +
                                 row.Holds + ".");
    }
}

} // namespace
