// The JSON form: its exact keys, doubles that read back unchanged, the same checks as the .tir
// reader, and .tir to JSON and back giving the same bytes.
#include "document/AssemblyJson.h"
#include "document/SafeFileWrite.h"
#include "document/TirFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Builds the two-tier assembly that the round-trip tests write out and read back. Its values are
// chosen to break careless number formatting: fractions with no exact binary form, the smallest
// and largest doubles, and a negative zero. The dimensions are not meant to be buildable, so use
// it to compare what was stored, not to solve anything.
Assembly Sample() {
    Assembly assembly(Rgb(9, 9, 9));
    assembly.StretchX = 0.1;
    assembly.StretchY = 2.0 / 3.0;
    assembly.Metric = true;
    // Goes with Metric: the reader turns Decimal on whenever metric is true, so a sample with
    // Metric alone would not come back equal to itself.
    assembly.Decimal = true;
    assembly.Interior = false;
    // A new assembly can already hold a starting tier, as the tests that touch Tiers[0] straight
    // after construction show. Clearing first makes the pushed tiers land at index 0 and 1, which
    // later checks rely on.
    assembly.Tiers.clear();
    // Eight values, four for each tier, picked by 4 * i. Tier 0 gets 0.1, 1/3, 1e-300 and the
    // smallest denormal; tier 1 gets the largest double, -0.0, 123456789.123456789 and 2.5e-5.
    // Reordering them moves the negative zero away from Tiers[1].TopDiameter, where a test looks
    // for it.
    const double awkward[] = {0.1,
                              1.0 / 3.0,
                              1e-300,
                              std::numeric_limits<double>::denorm_min(),
                              1.7976931348623157e308,
                              -0.0,
                              123456789.123456789,
                              2.5e-5};
    for (int i = 0; i < 2; ++i) {
        Tier tier;
        tier.NumTiles = 8 + i;
        tier.Height = awkward[4 * i];
        tier.TopDiameter = awkward[4 * i + 1];
        tier.BottomDiameter = awkward[4 * i + 2];
        tier.Thickness = awkward[4 * i + 3];
        tier.TileTop = std::sqrt(2.0) + i;
        tier.TileHeight = std::acos(-1.0) * (i + 1);
        tier.TileBase = -std::exp(1.0);
        // Tier 0 is marked solved (1) and tier 1 unsolved (0), so both states go through the round
        // trip, the unsolved one with nonzero tile results.
        tier.Solved = 1 - i;
        // Three different channels, so a swap of red, green and blue would show. The blue value
        // differs by tier: 0xf0, then 0xf1.
        tier.Color = Rgb(0xab, 0x01, 0xf0 + i);
        assembly.Tiers.push_back(tier);
    }
    return assembly;
}

TEST(AssemblyJson, WritesTheDocumentedKeysInTheirOrder) {
    Assembly assembly;
    assembly.Tiers[0].Solved = 1;
    assembly.Tiers[0].TileTop = 1.25;
    // Compares the compact dump as one string, so a renamed, moved, added or dropped key fails. It
    // also fixes the number types: doubles keep a point even when whole (8.0, 10.0), while version
    // and solved are plain integers.
    EXPECT_EQ(AssemblyToJson(assembly).dump(),
              "{\"format\":\"frustor-assembly\",\"version\":7,\"stretchX\":0.0,\"stretchY\":0.0,"
              "\"decimal\":false,\"metric\":false,\"inscribed\":true,\"interior\":true,"
              "\"mitered\":false,\"tiers\":[{\"numTiles\":8.0,\"height\":10.0,"
              "\"topDiameter\":3.0,\"bottomDiameter\":16.0,\"thickness\":0.125,\"tileTop\":1.25,"
              "\"tileHeight\":0.0,\"tileBase\":0.0,\"solved\":1,\"color\":\"#c0c0c0\"}]}");
}

TEST(AssemblyJson, EveryValueReadsBackExactly) {
    const Assembly sample = Sample();
    Assembly read;
    std::string error;
    ASSERT_TRUE(ReadAssemblyJson(WriteAssemblyJson(sample), read, error)) << error;
    // Comparing the .tir text of both assemblies checks the values that form stores in one step,
    // with no field-by-field list to keep up to date.
    EXPECT_EQ(WriteTir(read), WriteTir(sample));
    // Needs signbit because -0.0 == 0.0 is true, so an ordinary equality check would pass even if
    // the sign were lost.
    EXPECT_TRUE(std::signbit(read.Tiers[1].TopDiameter));
    EXPECT_EQ(read.Tiers[0].Color, Rgb(0xab, 0x01, 0xf0));
    EXPECT_TRUE(read.Metric);
    EXPECT_FALSE(read.Interior);
}

TEST(AssemblyJson, TirToJsonAndBackGivesTheSameBytes) {
    const std::string tir = WriteTir(Sample());
    Assembly fromTir;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(tir, fromTir, result));
    Assembly fromJson;
    std::string error;
    ASSERT_TRUE(ReadAssemblyJson(WriteAssemblyJson(fromTir), fromJson, error)) << error;
    // Compares against the first .tir text, not a fresh one from Sample(), so a loss anywhere
    // along .tir, assembly, JSON, assembly, .tir shows up as a difference in bytes.
    EXPECT_EQ(WriteTir(fromJson), tir);
}

TEST(AssemblyJson, NumbersKeepTheirPointUnderACommaLocale) {
    // On failure setlocale returns null and leaves the locale as it was, so skipping here needs no
    // restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    const Assembly sample = Sample();
    const std::string text = WriteAssemblyJson(sample);
    Assembly read;
    std::string error;
    const bool ok = ReadAssemblyJson(text, read, error);
    // The locale belongs to the whole process. It is put back before the checks because a failing
    // ASSERT returns from the test at once and would leave the comma locale on for the tests that
    // follow.
    std::setlocale(LC_ALL, "C");
    // With the locale's decimal comma this would read 0,1. The space after the colon comes from
    // the indented text WriteAssemblyJson gives, unlike the compact dump checked above.
    EXPECT_NE(text.find("\"stretchX\": 0.1,"), std::string::npos) << text;
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(WriteTir(read), WriteTir(sample));
}

// Writing gives lower-case digits, while reading takes upper case too.
TEST(AssemblyJson, ColoursAreSixHexDigits) {
    EXPECT_EQ(ColorToHex(Rgb(255, 0, 16)), "#ff0010");
    COLORREF color = 0;
    EXPECT_TRUE(ColorFromHex("#FF0010", color));
    EXPECT_EQ(color, Rgb(255, 0, 16));
    // In turn: no leading #, five digits, seven digits, letters outside a to f, a space among the
    // digits, and an empty string. The fourth and fifth have the right length, so a length check
    // alone would let them through.
    for (const char* bad : {"ff0010", "#ff001", "#ff00100", "#gg0010", "#ff 010", ""}) {
        // A marker value, set again for each string, that shows a refused colour leaves the
        // caller's variable untouched.
        color = 7;
        EXPECT_FALSE(ColorFromHex(bad, color)) << bad;
        EXPECT_EQ(color, 7u);
    }
}

// Opens the root object and ends in a comma, so whatever is appended must start with a key and
// finally close the brace. Its 41 characters count towards the columns expected in the parse
// errors below.
const std::string Head = "{\"format\":\"frustor-assembly\",\"version\":7,";
// The five values a tier cannot do without, with no braces and no trailing comma, so a test can
// add optional keys after them. Its 78 characters also count towards the expected error columns.
const std::string Inputs =
    "\"numTiles\":8,\"height\":10,\"topDiameter\":3,\"bottomDiameter\":16,\"thickness\":0.125";

TEST(AssemblyJson, LeftOutValuesTakeTheirNewDocumentValues) {
    Assembly read;
    std::string error;
    // The unknown key "comment" is skipped, even though it holds an array.
    ASSERT_TRUE(
        ReadAssemblyJson(Head + "\"tiers\":[{" + Inputs + "}],\"comment\":[1,2]}", read, error))
        << error;
    EXPECT_EQ(read.StretchX, 0);
    EXPECT_EQ(read.StretchY, 0);
    EXPECT_TRUE(read.Inscribed);
    EXPECT_TRUE(read.Interior);
    EXPECT_FALSE(read.Mitered);
    EXPECT_FALSE(read.Decimal);
    ASSERT_EQ(read.TierCount(), 1);
    EXPECT_EQ(read.Tiers[0].NumTiles, 8);
    EXPECT_EQ(read.Tiers[0].Thickness, 0.125);
    EXPECT_EQ(read.Tiers[0].Solved, 0);
    EXPECT_EQ(read.Tiers[0].Color, Rgb(192, 192, 192));
}

TEST(AssemblyJson, ATierWithoutAllItsComputedValuesIsUnsolved) {
    // Each row leaves out one of the four computed keys: tileBase, then solved, then tileTop.
    const char* partial[] = {
        ",\"tileTop\":1,\"tileHeight\":2,\"solved\":1",
        ",\"tileTop\":1,\"tileHeight\":2,\"tileBase\":3",
        ",\"tileHeight\":2,\"tileBase\":3,\"solved\":1",
    };
    for (const char* computed : partial) {
        Assembly read;
        std::string error;
        ASSERT_TRUE(
            ReadAssemblyJson(Head + "\"tiers\":[{" + Inputs + computed + "}]}", read, error))
            << error;
        // The results count only as a complete set. In the first row tileTop is given as 1 and
        // solved as 1, yet both read as 0 because tileBase is missing.
        EXPECT_EQ(read.Tiers[0].Solved, 0) << computed;
        EXPECT_EQ(read.Tiers[0].TileTop, 0) << computed;
        EXPECT_EQ(read.Tiers[0].TileBase, 0) << computed;
    }
    // The counterpart to the loop: with all four keys present the tier reads as solved and keeps
    // its results.
    Assembly read;
    std::string error;
    ASSERT_TRUE(ReadAssemblyJson(Head + "\"tiers\":[{" + Inputs +
                                     ",\"tileTop\":1,\"tileHeight\":2,\"tileBase\":3,"
                                     "\"solved\":1}]}",
                                 read, error));
    EXPECT_EQ(read.Tiers[0].Solved, 1);
    EXPECT_EQ(read.Tiers[0].TileBase, 3);
}

// A writer gives null for a value that is not a number; in an unsolved tier's results (or any
// tier's) that is a result left out, so the tier reads as unsolved instead of the file being
// refused.
TEST(AssemblyJson, NullResultsReadAsAnUnsolvedTier) {
    // Both states are tried, since solved set to 1 must not make a tier count as solved when its
    // results are null.
    for (const char* solved : {"0", "1"}) {
        Assembly read;
        std::string error;
        ASSERT_TRUE(ReadAssemblyJson(Head + "\"tiers\":[{" + Inputs +
                                         ",\"tileTop\":null,\"tileHeight\":null,"
                                         "\"tileBase\":null,\"solved\":" +
                                         solved + "}]}",
                                     read, error))
            << error;
        EXPECT_EQ(read.Tiers[0].Solved, 0) << solved;
        EXPECT_EQ(read.Tiers[0].TileTop, 0) << solved;
        EXPECT_EQ(read.Tiers[0].TileHeight, 0) << solved;
    }
}

TEST(AssemblyJson, MetricWithoutDecimalReadsAsDecimal) {
    Assembly read;
    std::string error;
    // The file says decimal is false outright, so this shows metric overriding a given value and
    // not merely filling in a missing one.
    ASSERT_TRUE(ReadAssemblyJson(
        Head + "\"decimal\":false,\"metric\":true,\"tiers\":[{" + Inputs + "}]}", read, error))
        << error;
    EXPECT_TRUE(read.Metric);
    EXPECT_TRUE(read.Decimal);
}

// The JSON form has the same bound on the tiles of the whole assembly as the .tir form.
TEST(AssemblyJson, MoreTilesInAllThanTheAssemblyMayHoldAreRefused) {
    // Makes a document of count equal tiers with the given number of tiles each. The std::string
    // in the middle is needed because two string literals cannot be joined with +.
    auto tiers = [](int count, int tiles) {
        std::string text = Head + "\"tiers\":[";
        for (int i = 0; i < count; ++i) {
            text += (i > 0 ? ",{" : "{") + std::string("\"numTiles\":") + std::to_string(tiles) +
                    ",\"height\":1,\"topDiameter\":3,\"bottomDiameter\":16,"
                    "\"thickness\":0.125}";
        }
        return text + "]}";
    };
    Assembly read;
    std::string error;
    // 100 tiers of 10000 tiles make exactly 1000000, which is still accepted; one more tier makes
    // 1010000, the total quoted in the error.
    EXPECT_TRUE(ReadAssemblyJson(tiers(100, 10000), read, error)) << error;
    EXPECT_EQ(read.TierCount(), 100);
    // The accepted tiers have height 1, so 42 surviving the next call proves that a refused read
    // leaves the caller's assembly alone.
    read.Tiers[0].Height = 42;
    EXPECT_FALSE(ReadAssemblyJson(tiers(101, 10000), read, error));
    EXPECT_EQ(error, "An assembly may hold at most 1000000 tiles in all tiers together. This "
                     "file holds 1010000.");
    EXPECT_EQ(read.Tiers[0].Height, 42);
}

TEST(AssemblyJson, AnEmptyComputedValueLeavesTheTierUnsolved) {
    Assembly read;
    std::string error;
    ASSERT_TRUE(ReadAssemblyJson(Head + "\"tiers\":[{" + Inputs +
                                     ",\"tileTop\":null,\"tileHeight\":2,\"tileBase\":3,"
                                     "\"solved\":1}]}",
                                 read, error))
        << error;
    // A single null is enough: solved is 1 and tileHeight is 2 in the text, but both read as 0.
    EXPECT_EQ(read.Tiers[0].Solved, 0);
    EXPECT_EQ(read.Tiers[0].TileHeight, 0);
}

TEST(AssemblyJson, KeysMayComeInAnyOrder) {
    Assembly read;
    std::string error;
    // The format and version come last here, after the tiers they govern, so the reader cannot
    // depend on meeting them first.
    ASSERT_TRUE(ReadAssemblyJson("{\"tiers\":[{\"color\":\"#010203\",\"thickness\":0.5,"
                                 "\"bottomDiameter\":16,\"topDiameter\":3,\"height\":10,"
                                 "\"numTiles\":8}],\"mitered\":true,\"version\":7,"
                                 "\"format\":\"frustor-assembly\"}",
                                 read, error))
        << error;
    EXPECT_TRUE(read.Mitered);
    EXPECT_EQ(read.Tiers[0].Thickness, 0.5);
    EXPECT_EQ(read.Tiers[0].Color, Rgb(1, 2, 3));
}

// The largest assembly the readers accept, written with the longest numbers the writer can
// produce, still fits within the size the readers take, so whatever is written opens again.
TEST(AssemblyJson, TheLargestAssemblyWrittenFitsTheReadLimit) {
    Tier longest;
    for (double* value :
         {&longest.NumTiles, &longest.Height, &longest.TopDiameter, &longest.BottomDiameter,
          &longest.Thickness, &longest.TileTop, &longest.TileHeight, &longest.TileBase})
        *value = -2.2250738585072014e-308;
    longest.Color = Rgb(255, 255, 255);
    Assembly one;
    one.Tiers = {longest};
    Assembly two;
    two.Tiers = {longest, longest};
    // The difference between two tiers and one is the cost of each further tier, including its
    // separator. The full size is then the one-tier text plus that cost times the remaining tiers,
    // so no huge assembly has to be built.
    const std::size_t perTier = WriteAssemblyJson(two).size() - WriteAssemblyJson(one).size();
    const std::size_t largest =
        WriteAssemblyJson(one).size() + perTier * static_cast<std::size_t>(MaxAssemblyTiers - 1);
    EXPECT_LT(largest, LargestAssemblyFileBytes);
    EXPECT_LT(WriteTir(one).size() + (WriteTir(two).size() - WriteTir(one).size()) *
                                         static_cast<std::size_t>(MaxAssemblyTiers - 1),
              LargestAssemblyFileBytes);
}

TEST(AssemblyJson, MoreTiersThanAnAssemblyMayHoldAreRefused) {
    std::string text = Head + "\"tiers\":[";
    // The <= gives one tier more than the limit. At 8 tiles each these would also pass the limit
    // on tiles, so the expected message shows that the tier count is what gets reported.
    for (long long i = 0; i <= MaxAssemblyTiers; ++i)
        text += (i == 0 ? "{" : ",{") + Inputs + "}";
    text += "]}";
    Assembly read;
    std::string error;
    EXPECT_FALSE(ReadAssemblyJson(text, read, error));
    EXPECT_EQ(error, "tiers: an assembly holds at most 333333 tiers");
}

// One refused document and the exact message it must give. Text is a std::string because some rows
// contain NUL bytes, which would end a plain C string early. Name becomes part of the test's name,
// so it must be unique and use only letters, digits and underscores.
struct BadJsonRow {
    const char* Name;
    std::string Text;
    std::string Error;
};

class BadJsonTest : public testing::TestWithParam<BadJsonRow> {};

TEST_P(BadJsonTest, FailsWithTheReasonAndWhere) {
    const BadJsonRow& row = GetParam();
    Assembly assembly;
    // A new assembly has height 10, so 42 is a mark that would vanish if a failed read replaced or
    // partly filled the caller's assembly.
    assembly.Tiers[0].Height = 42;
    std::string error;
    EXPECT_FALSE(ReadAssemblyJson(row.Text, assembly, error));
    EXPECT_EQ(error, row.Error);
    EXPECT_EQ(assembly.Tiers[0].Height, 42);
}

// Leaves the tier, the array and the root object open, so a row ends them with "}]}" after any
// extra keys. It must stay below Inputs, since constants in one source file are initialised in the
// order they are written.
const std::string Tier0 = "\"tiers\":[{" + Inputs;

// The columns follow from the shared constants: Head is 41 characters and Tier0 is 88, so text cut
// after them ends at 129 and the error names column 130. With "}]}" added, a second document
// starts at column 133. Changing either constant means recounting these. Most other messages name
// the place by path, such as tiers[1].height, counting tiers from 0.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadJsonTest,
    testing::Values(
        BadJsonRow{"Empty", "",
                   "parse error at line 1, column 1: syntax error while parsing value - "
                   "unexpected end of input; expected '[', '{', or a literal"},
        BadJsonRow{"CutShort", Head + Tier0,
                   "parse error at line 1, column 130: syntax error while parsing object - "
                   "unexpected end of input; expected '}'"},
        BadJsonRow{"Overflow", Head + "\"stretchX\":1e999," + Tier0 + "}]}",
                   "number overflow parsing '1e999'"},
        BadJsonRow{"NotAnObject", "[1]", "document: expected an object"},
        BadJsonRow{"WrongFormat", "{\"format\":\"other\",\"version\":7}",
                   "format: expected \"frustor-assembly\""},
        BadJsonRow{"VersionAsText", "{\"format\":\"frustor-assembly\",\"version\":\"7\"}",
                   "version: expected a whole number"},
        BadJsonRow{"OtherVersion", "{\"format\":\"frustor-assembly\",\"version\":6}",
                   "version: only version 7 is read, not 6"},
        BadJsonRow{"NoTiers", Head + "\"stretchX\":0}", "tiers: expected an array"},
        BadJsonRow{"ZeroTiers", Head + "\"tiers\":[]}", "tiers: damaged file: 0 tiers"},
        BadJsonRow{"TierNotAnObject", Head + "\"tiers\":[7]}", "tiers[0]: expected an object"},
        BadJsonRow{"MissingInput", Head + "\"tiers\":[{\"numTiles\":8}]}",
                   "tiers[0]: missing \"height\""},
        BadJsonRow{"HeightAsText", Head + Tier0 + "},{\"numTiles\":8,\"height\":\"10\"}]}",
                   "tiers[1].height: expected a number"},
        BadJsonRow{"TrailingText", Head + Tier0 + "}]}\n]",
                   "parse error at line 2, column 1: syntax error while parsing value - "
                   "unexpected ']'; expected end of input"},
        BadJsonRow{"SecondDocument", Head + Tier0 + "}]}{}",
                   "parse error at line 1, column 133: syntax error while parsing value - "
                   "unexpected '{'; expected end of input"},
        BadJsonRow{"NulAfterTheDocument", Head + Tier0 + "}]}\n" + std::string(1, '\0') + "x",
                   "parse error at line 2, column 1: a NUL byte is not allowed"},
        BadJsonRow{"NulInAString", Head + "\"note\":\"a" + std::string(1, '\0') + "\"}",
                   "parse error at line 1, column 51: a NUL byte is not allowed"},
        BadJsonRow{"DuplicateRootKey", Head + "\"mitered\":true,\"mitered\":false," + Tier0 + "}]}",
                   "mitered: duplicate key"},
        BadJsonRow{"DuplicateTierKey", Head + Tier0 + ",\"height\":4}]}",
                   "tiers[0].height: duplicate key"},
        BadJsonRow{"DuplicateKeyInIgnoredContent",
                   Head + "\"note\":{\"a\":1,\"b\":[{\"c\":1,\"c\":2}]}," + Tier0 + "}]}",
                   "c: duplicate key"},
        BadJsonRow{"VersionBeyondTheSignedRange",
                   "{\"format\":\"frustor-assembly\",\"version\":18446744073709551615}",
                   "version: only version 7 is read, not 18446744073709551615"},
        BadJsonRow{"NegativeVersion", "{\"format\":\"frustor-assembly\",\"version\":-1}",
                   "version: only version 7 is read, not -1"},
        BadJsonRow{"VersionWithAPoint", "{\"format\":\"frustor-assembly\",\"version\":7.0}",
                   "version: expected a whole number"},
        // Whatever order the keys come in, the first problem in the reading order is named.
        BadJsonRow{"FormatCheckedBeforeTiers", "{\"tiers\":[7],\"version\":7,\"format\":\"other\"}",
                   "format: expected \"frustor-assembly\""},
        BadJsonRow{"EarlierTierFirst", Head + "\"tiers\":[{\"numTiles\":8},{\"height\":\"x\"}]}",
                   "tiers[0]: missing \"height\""},
        BadJsonRow{"KeysInTheirOrderWithinATier",
                   Head + "\"tiers\":[{\"color\":1,\"numTiles\":8,\"height\":null}]}",
                   "tiers[0].height: expected a number"},
        BadJsonRow{"NullInput",
                   Head + "\"tiers\":[{\"numTiles\":8,\"height\":10,\"topDiameter\":3,"
                          "\"bottomDiameter\":16,\"thickness\":null}]}",
                   "tiers[0].thickness: expected a number"},
        BadJsonRow{"StretchAsBoolean", Head + "\"stretchY\":true," + Tier0 + "}]}",
                   "document.stretchY: expected a number"},
        BadJsonRow{"FlagAsNumber", Head + "\"mitered\":1," + Tier0 + "}]}",
                   "mitered: expected true or false"},
        BadJsonRow{"SolvedTwo", Head + Tier0 + ",\"solved\":2}]}",
                   "tiers[0].solved: expected 0 or 1"},
        BadJsonRow{"SolvedAsBoolean", Head + Tier0 + ",\"solved\":true}]}",
                   "tiers[0].solved: expected 0 or 1"},
        BadJsonRow{"ColourAsNumber", Head + Tier0 + ",\"color\":255}]}",
                   "tiers[0].color: expected a colour \"#rrggbb\""},
        BadJsonRow{"ColourCutShort", Head + Tier0 + ",\"color\":\"#12345\"}]}",
                   "tiers[0].color: expected a colour \"#rrggbb\""}),
    [](const testing::TestParamInfo<BadJsonRow>& info) { return info.param.Name; });

} // namespace
