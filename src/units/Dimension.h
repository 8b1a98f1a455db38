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

namespace DimensionMessages {
inline constexpr const char* InchWithCm = "DF_INCH not allowed with DF_CM";
inline constexpr const char* CmWithFrac = "DF_CM not allowed with DF_FRAC";
} // namespace DimensionMessages
