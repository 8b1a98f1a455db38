// Text forms of lengths: the formatting and parsing tables, round trips, refused formats and
// texts the C library would read as something other than a plain number.
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs tables of texts and values through the formatter and through readers of differing
// strictness. ParseDimension and ParseNumber use whatever leading part makes sense and give 0 when
// there is none, while ReadNumber, ReadLength and ReadWholeNumber refuse a text that is not wholly
// a number. ReadFieldText stands between them: it returns the lenient value and reports through a
// flag whether the text was strictly valid. Lengths are inches throughout, and the flags decide
// how a text is written and which unit a bare number has.
constexpr int Frac = DF_INCH | DF_FRAC;
constexpr int Inch = DF_INCH;
constexpr int Cm = DF_CM;

struct FormatCase {
    double Value;
    int Flags;
    const char* Text;
};

TEST(FormatDimension, MatchesTheTableOfTexts) {
    const std::vector<FormatCase> cases = {
        {3.25, Frac, "3 1/4"},    {3.3, Frac, "3 5/16"},
        {0.125, Frac, "0 1/8"},   {2.999, Frac, "3"},
        {10, Frac, "10"},         {11.927, Frac, "11 15/16"},
        {19.882, Frac, "19 7/8"}, {3.25, Inch, "3.25"},
        {3.5, Inch, "3.5"},       {3.125, Inch, "3.125"},
        {3.005, Inch, "3.005"},   {3.05, Inch, "3.05"},
        {2.3, Inch, "2.3"},       {2.0 / 3.0, Inch, "0.667"},
        {10, Cm, "25.4"},         {3, Cm, "7.62"},
        {0.125, Cm, "0.318"},     {8.9, DF_INT, "8"},
        {0, Frac, "0"},           {0, Inch, "0"},
        {0.5, Frac, "0 1/2"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDimension(c.Value, c.Flags), c.Text) << c.Value << " flags " << c.Flags;
}

// The minus has to survive a whole part of zero, as in -0 1/2, but must go when the value itself
// rounds to zero, as -0.0001 does at three places. DF_INT cuts toward zero, so -8.9 gives -8 and
// not -9.
TEST(FormatDimension, WritesNegativeValuesWithALeadingMinus) {
    EXPECT_EQ(FormatDimension(-3.25, Frac), "-3 1/4");
    EXPECT_EQ(FormatDimension(-0.5, Frac), "-0 1/2");
    EXPECT_EQ(FormatDimension(-2.3, Inch), "-2.3");
    EXPECT_EQ(FormatDimension(-0.0001, Inch), "0");
    EXPECT_EQ(FormatDimension(-8.9, DF_INT), "-8");
}

TEST(FormatDimension, NonFiniteAndHugeValuesGiveDefinedTexts) {
    EXPECT_EQ(FormatDimension(std::numeric_limits<double>::infinity(), Frac), "0");
    EXPECT_EQ(FormatDimension(std::numeric_limits<double>::quiet_NaN(), Inch), "0");
    // 1e200 is beyond the range of the built-in integer types, so a conversion through one of them
    // could not give a text that reads back to the same value.
    EXPECT_EQ(ParseNumber(FormatDimension(1e200, DF_INT)), 1e200);
    EXPECT_EQ(ParseNumber(FormatDimension(1e17, Frac)), 1e17);
}

struct ParseCase {
    const char* Text;
    int Flags;
    double Value;
};

// The lenient rules at their edges: a missing or zero denominator counts as 1, so "12 1/" is 12 +
// 1 = 13 and "3 1/0" is 4. A leading minus covers the fraction too, giving -3.25 for "-3 1/4".
// Without a space before it, "-1" is not a numerator of its own, and "3-1/4" comes out as 3 / 4 =
// 0.75.
TEST(ParseDimension, MatchesTheTableOfValues) {
    const std::vector<ParseCase> cases = {
        {"3 1/4", Inch, 3.25}, {"1/4", Inch, 0.25},    {"  7", Inch, 7.0},  {"3  1/4", Inch, 3.25},
        {"3 1/0", Inch, 4.0},  {"abc", Inch, 0.0},     {"", Inch, 0.0},     {"3-1/4", Inch, 0.75},
        {"12 1/", Inch, 13.0}, {"12 1/2", Inch, 12.5}, {"12 ", Inch, 12.0}, {"-3 1/4", Inch, -3.25},
        {"8.9", DF_INT, 8.0},  {"2.5e1", Inch, 25.0},  {"1e", Inch, 1.0},   {"+4", Inch, 4.0},
        {".5", Inch, 0.5},     {"7 abc", Inch, 7.0},
    };
    for (const ParseCase& c : cases)
        EXPECT_DOUBLE_EQ(ParseDimension(c.Text, c.Flags), c.Value) << "'" << c.Text << "'";
    // Compared with a tolerance because 7.62 and 2.54 have no exact binary form, so their quotient
    // need not be exactly 3.
    EXPECT_NEAR(ParseDimension("7.62", Cm), 3.0, 1e-12);
}

// strtod takes inf, nan and hexadecimal, and turns 1e400 into infinity. A value like that would
// spread through later arithmetic, so the loop demands a finite result even where the odd part is
// only the numerator or denominator.
TEST(ParseDimension, ReadsNonNumbersTheCLibraryWouldAcceptAsZero) {
    for (const char* text : {"inf", "INFINITY", "nan", "-inf", "0x10", "1e400", "-1e400", "1/0x2",
                             "inf 1/2", "1 nan/2"}) {
        const double value = ParseNumber(text);
        EXPECT_TRUE(std::isfinite(value)) << text;
    }
    EXPECT_EQ(ParseNumber("inf"), 0.0);
    EXPECT_EQ(ParseNumber("nan"), 0.0);
    EXPECT_EQ(ParseNumber("0x10"), 0.0);
    EXPECT_EQ(ParseNumber("1e400"), 0.0);
    EXPECT_EQ(ParseDimension("inf", DF_INT), 0.0);
}

// The first formatting may lose digits, but a second must change nothing. With Frac, "19.882" is
// shown as 19 7/8, reads back as 19.875 and is shown as 19 7/8 again.
TEST(ParseDimension, FormattedTextReadsBackToTheSameValueInEveryFormat) {
    const std::vector<int> formats = {Frac, Inch, Cm, DF_INT};
    const std::vector<const char*> texts = {"3 5/16", "11 15/16", "0 1/8", "2.3",    "0.667",
                                            "25.4",   "7.62",     "8",     "19.882", "1/3"};
    for (int flags : formats) {
        for (const char* text : texts) {
            const double value = ParseDimension(text, flags);
            const std::string shown = FormatDimension(value, flags);
            const double again = ParseDimension(shown, flags);
            EXPECT_EQ(FormatDimension(again, flags), shown) << text << " flags " << flags;
            // A tolerance of 0.0 demands the identical double, not just a close one.
            EXPECT_NEAR(again, ParseDimension(FormatDimension(again, flags), flags), 0.0)
                << text << " flags " << flags;
        }
    }
    // Values that are already what a field shows stay exactly the same.
    for (double value : {3.25, 0.125, 11.5}) {
        // These values are whole sixteenths and need at most three decimals, so neither format
        // rounds them and exact equality can be asked for.
        EXPECT_EQ(ParseDimension(FormatDimension(value, Frac), Frac), value);
        EXPECT_EQ(ParseDimension(FormatDimension(value, Inch), Inch), value);
    }
}

TEST(CheckDimensionFormat, RefusesInchWithCmFirstThenCmWithFractions) {
    std::string message;
    EXPECT_FALSE(CheckDimensionFormat(DF_INCH | DF_CM, message));
    EXPECT_EQ(message, "DF_INCH not allowed with DF_CM");
    // With all three flags set both rules are broken, and the inch with cm message must win.
    EXPECT_FALSE(CheckDimensionFormat(DF_INCH | DF_CM | DF_FRAC, message));
    EXPECT_EQ(message, "DF_INCH not allowed with DF_CM");
    EXPECT_FALSE(CheckDimensionFormat(DF_CM | DF_FRAC, message));
    EXPECT_EQ(message, "DF_CM not allowed with DF_FRAC");
    for (int flags : std::vector<int>{DF_INCH, DF_CM, DF_INCH | DF_FRAC, DF_INT, DF_DEFAULT}) {
        EXPECT_TRUE(CheckDimensionFormat(flags, message)) << flags;
        // The message still holds the last refusal when the loop begins, so this shows that a
        // successful check clears it.
        EXPECT_TRUE(message.empty());
    }
}

TEST(LengthFormat, FollowsTheDisplaySettings) {
    // The first argument chooses decimals, the second centimetres.
    EXPECT_EQ(LengthFormat(false, false), DF_INCH | DF_FRAC);
    EXPECT_EQ(LengthFormat(true, false), DF_INCH);
    EXPECT_EQ(LengthFormat(true, true), DF_CM);
}

// Metric forces decimals: even a Metric setting without Decimal (a hand-edited store or file)
// gives a format that the fields accept and that writes no sixteenths of a centimetre.
TEST(LengthFormat, MetricIsDecimalEvenWithoutTheDecimalFlag) {
    EXPECT_EQ(LengthFormat(false, true), DF_CM);
    std::string message;
    EXPECT_TRUE(CheckDimensionFormat(LengthFormat(false, true), message)) << message;
    EXPECT_EQ(FormatDimension(0.0, LengthFormat(false, true)), "0");
    EXPECT_EQ(FormatDimension(1.0, LengthFormat(false, true)), "2.54");
}

// Qt sets the C library's locale from the environment; a German user's comma must not change
// how numbers are read or written.
TEST(Dimension, IsUnaffectedByALocaleWithADecimalComma) {
    // Copied into a string because the pointer setlocale returns may refer to storage that the
    // next call overwrites.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ASSERT_NE(german, nullptr) << "the de_DE.UTF-8 locale is not installed";
    // Makes sure the locale really uses a comma; with a point the checks below would prove
    // nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(ParseDimension("3.25", Inch), 3.25);
    // The lenient reader stops at the comma and keeps 3, whereas ReadLength further down refuses
    // the same text outright.
    EXPECT_EQ(ParseDimension("3,25", Inch), 3.0);
    EXPECT_EQ(FormatDimension(3.25, Inch), "3.25");
    EXPECT_EQ(FormatDimension(10, Cm), "25.4");
    double value = 0.0;
    EXPECT_TRUE(ReadLength("3.25", Inch, value));
    EXPECT_EQ(value, 3.25);
    EXPECT_FALSE(ReadLength("3,25", Inch, value));
    // The locale belongs to the whole process, so tests run later in the same program would
    // otherwise inherit it.
    std::setlocale(LC_ALL, previous.c_str());
}

// What the strict readers must refuse: text a slip of the keyboard or another program's habits
// make, which a prefix reading would turn into a wrong number without a word.
const char* const JunkTexts[] = {
    "",      " ",    "abc",     "1-2",   "2-3",  "e5",     "--7",     "1/0",     "1 1/0",
    "1abc",  "24,5", "9,5",     "0x10",  "2e",   "9.5\"",  "inf",     "nan",     "-inf",
    "1e400", "1 2",  "1/2/3",   "12 1/", "1 /2", "3 -1/4", "- 1",     "1..2",    "in",
    "cm",    "1mmm", "1 in in", ".",     "+",    "1e+",    "3 1/4 5", "1in 1/2",
};

TEST(StrictReading, RefusesEveryTextThatIsNotWhollyANumber) {
    // The 42s are markers: each reader must return false and also leave its output as it was, so
    // that a caller keeps its earlier value after a refusal.
    for (const char* text : JunkTexts) {
        double number = 42.0, length = 42.0;
        int whole = 42;
        EXPECT_FALSE(ReadNumber(text, number)) << "'" << text << "'";
        EXPECT_FALSE(ReadLength(text, Frac, length)) << "'" << text << "'";
        EXPECT_FALSE(ReadLength(text, Cm, length)) << "'" << text << "'";
        EXPECT_FALSE(ReadWholeNumber(text, whole)) << "'" << text << "'";
        // A refused reading leaves the value alone.
        EXPECT_EQ(number, 42.0);
        EXPECT_EQ(length, 42.0);
        EXPECT_EQ(whole, 42);
        bool valid = true;
        // Only the flag matters here. The returned value is ignored, since the lenient reading may
        // still find a number in such a text, such as 12 + 1 in "12 1/".
        ReadFieldText(text, Frac, valid);
        EXPECT_FALSE(valid) << "'" << text << "'";
        EXPECT_EQ(CheckFieldText("Tier Height", text, Frac),
                  "Tier Height takes a length such as 10.5, 10 1/2 or 26.7cm, not '" +
                      std::string(text) + "'");
    }
}

struct LengthCase {
    const char* Text;
    int Flags;
    double Inches;
};

// A unit named in the text overrides the one from the flags: "1in" under Cm is 1 inch and "2.54cm"
// under Frac is 1 inch too. A bare number takes the unit of the format, so "2.54" under Cm is also
// 1 inch.
TEST(StrictReading, ReadsDecimalsFractionsMixedNumbersAndNamedUnits) {
    const double cm = 1.0 / 2.54;
    const std::vector<LengthCase> cases = {
        {"10", Frac, 10.0},         {"  10  ", Frac, 10.0},
        {"9.5", Frac, 9.5},         {".5", Inch, 0.5},
        {"+4", Inch, 4.0},          {"-2.5", Inch, -2.5},
        {"1e3", Inch, 1000.0},      {"2.5E-1", Inch, 0.25},
        {"1/4", Frac, 0.25},        {"-1/4", Frac, -0.25},
        {"3 1/4", Frac, 3.25},      {"3  1/4", Frac, 3.25},
        {"-3 1/4", Frac, -3.25},    {"7 15/16", Frac, 7.0 + 15.0 / 16.0},
        {"2.54", Cm, 1.0},          {"7.62", Cm, 3.0},
        {"1in", Cm, 1.0},           {"1 in", Cm, 1.0},
        {"3 1/4in", Cm, 3.25},      {"2.54cm", Frac, 1.0},
        {"10 cm", Inch, 10.0 * cm}, {"0.5cm", Inch, 0.5 * cm},
        {"60cm", Inch, 60.0 * cm},  {"1mm", Inch, 0.1 * cm},
        {"25.4 mm", Frac, 1.0},     {"12CM", Inch, 12.0 * cm},
        {"0.25 in", Frac, 0.25},
    };
    for (const LengthCase& c : cases) {
        double inches = 0.0;
        ASSERT_TRUE(ReadLength(c.Text, c.Flags, inches)) << "'" << c.Text << "'";
        // The tolerance grows with the expected value but not below 1e-12: for 1000 inches it is
        // 1e-9, for 0.25 it stays 1e-12.
        EXPECT_NEAR(inches, c.Inches, 1e-12 * std::max(1.0, std::fabs(c.Inches)))
            << "'" << c.Text << "'";
        // While typing, a field takes the same value as the strict reading.
        bool valid = false;
        EXPECT_NEAR(ReadFieldText(c.Text, c.Flags, valid), c.Inches, 1e-9) << "'" << c.Text << "'";
        EXPECT_TRUE(valid);
    }
}

TEST(StrictReading, ANumberHasNoUnitAndAWholeNumberNoFraction) {
    double number = 0.0;
    EXPECT_TRUE(ReadNumber("1 1/2", number));
    EXPECT_EQ(number, 1.5);
    EXPECT_FALSE(ReadNumber("2in", number));
    int whole = 0;
    // Whole is judged by value and not by spelling, so 8.0 and 16/2 both pass as 8.
    for (const auto& [text, value] : std::vector<std::pair<const char*, int>>{
             {"8", 8}, {"+8", 8}, {" 12 ", 12}, {"8.0", 8}, {"-3", -3}, {"16/2", 8}}) {
        ASSERT_TRUE(ReadWholeNumber(text, whole)) << text;
        EXPECT_EQ(whole, value) << text;
    }
    // 2147483648 is one more than a 32-bit int can hold, so it is refused for its size although it
    // is whole.
    for (const char* text : {"8.5", "1e10", "8 tiles", "1/3", "2147483648"})
        EXPECT_FALSE(ReadWholeNumber(text, whole)) << text;
}

// The bound applies to the magnitude after conversion to inches and includes the limit itself.
// 2540001cm is about 1000000.4 inches and is refused, as is -1000001. An empty message means
// success, and only then is the output written.
TEST(StrictReading, EveryLengthIsBoundedAtAMillionInches) {
    double inches = 0.0;
    EXPECT_EQ(CheckLengthText("--top", "1000000", Frac, inches), "");
    EXPECT_EQ(inches, 1000000.0);
    EXPECT_EQ(CheckLengthText("--top", "-1000000", Inch, inches), "");
    for (const char* text : {"1000000.5", "10000000000000", "2540001cm", "-1000001", "1e80"}) {
        inches = 7.0;
        EXPECT_EQ(CheckLengthText("--top", text, Frac, inches),
                  "--top must be 1000000 inches or less")
            << text;
        EXPECT_EQ(inches, 7.0);
    }
    EXPECT_TRUE(LengthWithinBound(MaxLength));
    // nextafter gives the very next double above MaxLength, the 2e6 only setting the direction, so
    // this pins the limit to the last bit.
    EXPECT_FALSE(LengthWithinBound(std::nextafter(MaxLength, 2e6)));
    EXPECT_EQ(CheckFieldText("Top Diameter", "1e7", Inch),
              "Top Diameter must be 1000000 inches or less");
}

TEST(StrictReading, AFieldWhileTypingStillReadsWhatIsHalfTyped) {
    bool valid = true;
    // The value agrees with ParseDimension, 12 + 1 = 13, so a field can follow the typing while
    // the flag tells that the text is not yet acceptable.
    EXPECT_EQ(ReadFieldText("12 1/", Frac, valid), 13.0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(ReadFieldText("9,5", Frac, valid), 9.0);
    EXPECT_FALSE(valid);
    // A count cuts 8.9 down to 8 but still marks it invalid, because a fraction is not a whole
    // number.
    EXPECT_EQ(ReadFieldText("8.9", DF_INT, valid), 8.0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(CheckFieldText("Number of Tiles", "8.9", DF_INT),
              "Number of Tiles takes a whole number, not '8.9'");
    EXPECT_EQ(CheckFieldText("Number of Tiles", "12", DF_INT), "");
}

} // namespace
