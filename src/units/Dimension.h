// Text forms of lengths: whole inches with sixteenths, decimal inches, decimal centimetres and
// plain whole numbers, and the reading of typed text back into inches.
#pragma once

#include <string>

enum DimensionFlags : int {
    DF_INCH = 1,
    DF_CM = 2,
    DF_FRAC = 4,
    DF_INT = 8,
};

// The format of a field that has not been given one yet.
constexpr int DF_DEFAULT = DF_INCH | DF_FRAC;

// The format of lengths for the given display settings.
int LengthFormat(bool decimal, bool metric);

// Refuses the combinations a field cannot show; message gets the refusal text.
bool CheckDimensionFormat(int flags, std::string& message);

std::string FormatDimension(double value, int flags);
double ParseDimension(const std::string& text, int flags);
double ParseNumber(const std::string& text);

// The number at the start of text after leading white space, as the C library's decimal
// conversion reads it, but never infinite, NaN or hexadecimal: anything else reads as 0.
double ReadLeadingNumber(const std::string& text);

// A number with a fixed count of decimals and '.' as the decimal mark whatever the locale; never
// "-0" or "-0.00", and 0 for a value that is not finite.
std::string FixedNumber(double value, int decimals);

// The longest length, in inches, that any value may have (typed, given on a command line, read
// from a file or made by scaling): far beyond any real object, and small enough that every size
// the program derives from it (areas, bevels, shading, pattern coordinates) stays finite.
constexpr double MaxLength = 1000000.0;

// The strict readings of every number a user gives, in a field or on a command line. The whole
// text, apart from white space before and after it, must be the number: anything else (a comma
// for a point, a trailing letter, an empty text) is refused with false and value unchanged, never
// read as 0 or as the number it starts with. Decimal point '.', whatever the locale.
//
// A number: an optional sign, then a decimal (2, 0.5, .5, 1e3), a fraction (1/4) or a mixed number
// (3 1/4, the whole part and the fraction apart by spaces); never infinite, NaN or hexadecimal,
// and a fraction's denominator is at least 0.0001.
bool ReadNumber(const std::string& text, double& value);
// A number whose value is whole and fits an int (8, +8, 8.0).
bool ReadWholeNumber(const std::string& text, int& value);
// A length into inches: a number in the unit of lengthFormat (centimetres with DF_CM, else
// inches), or followed by "in", "cm" or "mm" (with or without a space) naming its unit outright.
// The length bound is not checked here (see CheckLengthText).
bool ReadLength(const std::string& text, int lengthFormat, double& inches);
// Whether a length lies within MaxLength either way.
bool LengthWithinBound(double inches);

// The readings above with the refusal in words, for the field or option called name: empty when
// the text was read (value set), else the message to show (value unchanged). A length past
// MaxLength is refused too.
std::string CheckNumberText(const std::string& name, const std::string& text, double& value);
std::string CheckWholeText(const std::string& name, const std::string& text, int& value);
std::string CheckLengthText(const std::string& name, const std::string& text, int lengthFormat,
                            double& inches);

// How a field of the given format reads its text while the user types: the strict reading when
// the text is wholly a number (whole numbers with DF_INT, lengths otherwise), else the lenient
// reading of ParseDimension, so that a half-typed "12 1/" already stands for a value. valid tells
// which of the two it was.
double ReadFieldText(const std::string& text, int format, bool& valid);
// The refusal of a field's text that is not wholly a number of its format (or a length past the
// bound); empty when the text reads.
std::string CheckFieldText(const std::string& name, const std::string& text, int format);

namespace DimensionMessages {
inline constexpr const char* InchWithCm = "DF_INCH not allowed with DF_CM";
inline constexpr const char* CmWithFrac = "DF_CM not allowed with DF_FRAC";
std::string NotALength(const std::string& name, const std::string& text);
std::string NotANumber(const std::string& name, const std::string& text);
std::string NotAWholeNumber(const std::string& name, const std::string& text);
std::string LengthTooLarge(const std::string& name);
} // namespace DimensionMessages
