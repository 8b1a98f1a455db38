// Text forms of lengths: the formatting and parsing tables, round trips, refused formats and
// texts the C library would read as something other than a plain number.
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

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
    EXPECT_EQ(ParseNumber(FormatDimension(1e200, DF_INT)), 1e200);
    EXPECT_EQ(ParseNumber(FormatDimension(1e17, Frac)), 1e17);
}

struct ParseCase {
    const char* Text;
    int Flags;
    double Value;
};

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
    EXPECT_NEAR(ParseDimension("7.62", Cm), 3.0, 1e-12);
}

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
            EXPECT_NEAR(again, ParseDimension(FormatDimension(again, flags), flags), 0.0)
                << text << " flags " << flags;
        }
    }
    // Values that are already what a field shows stay exactly the same.
    for (double value : {3.25, 0.125, 11.5}) {
        EXPECT_EQ(ParseDimension(FormatDimension(value, Frac), Frac), value);
        EXPECT_EQ(ParseDimension(FormatDimension(value, Inch), Inch), value);
    }
}

TEST(CheckDimensionFormat, RefusesInchWithCmFirstThenCmWithFractions) {
    std::string message;
    EXPECT_FALSE(CheckDimensionFormat(DF_INCH | DF_CM, message));
    EXPECT_EQ(message, "DF_INCH not allowed with DF_CM");
    EXPECT_FALSE(CheckDimensionFormat(DF_INCH | DF_CM | DF_FRAC, message));
    EXPECT_EQ(message, "DF_INCH not allowed with DF_CM");
    EXPECT_FALSE(CheckDimensionFormat(DF_CM | DF_FRAC, message));
    EXPECT_EQ(message, "DF_CM not allowed with DF_FRAC");
    for (int flags : std::vector<int>{DF_INCH, DF_CM, DF_INCH | DF_FRAC, DF_INT, DF_DEFAULT}) {
        EXPECT_TRUE(CheckDimensionFormat(flags, message)) << flags;
        EXPECT_TRUE(message.empty());
    }
}

TEST(LengthFormat, FollowsTheDisplaySettings) {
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
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ASSERT_NE(german, nullptr) << "the de_DE.UTF-8 locale is not installed";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(ParseDimension("3.25", Inch), 3.25);
    EXPECT_EQ(ParseDimension("3,25", Inch), 3.0);
    EXPECT_EQ(FormatDimension(3.25, Inch), "3.25");
    EXPECT_EQ(FormatDimension(10, Cm), "25.4");
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
