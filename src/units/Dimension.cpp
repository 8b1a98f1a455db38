// Formatting and parsing of lengths; the decimal point is always '.', whatever the locale.
#include "units/Dimension.h"

#include "units/Constants.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double InchesToCm = Units::CmPerInch;
constexpr double CmToInches = 1.0 / Units::CmPerInch;

// Beyond this a value has no meaningful sixteenths or thousandths left, and the whole part
// would no longer fit the integer conversion.
constexpr double LargestFormatted = 1e15;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string TrimLeading(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

std::string FormatLarge(double x) {
    // The largest double has 309 digits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", x);
    return buffer;
}

std::string FormatMagnitude(double x, int flags) {
    if (flags & DF_INT)
        x = std::trunc(x);
    else if (flags & DF_FRAC)
        x += 0.03125;
    if (flags & DF_CM)
        x *= InchesToCm;
    if (!(flags & (DF_FRAC | DF_INT)))
        x += 0.0005;
    if (x >= LargestFormatted)
        return FormatLarge(std::trunc(x));

    long w = static_cast<long>(x);
    char buffer[64];
    if (flags & DF_FRAC) {
        static const char* const Eighths[] = {"", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8"};
        int k = static_cast<int>((x - static_cast<double>(w)) * 16.0);
        if (k < 1)
            std::snprintf(buffer, sizeof buffer, "%ld", w);
        else if (k % 2 == 1)
            std::snprintf(buffer, sizeof buffer, "%ld %d/16", w, k);
        else
            std::snprintf(buffer, sizeof buffer, "%ld %s", w, Eighths[k / 2]);
        return buffer;
    }
    int m = static_cast<int>((x - static_cast<double>(w)) * 1000.0);
    if (m == 0)
        std::snprintf(buffer, sizeof buffer, "%ld", w);
    else if (m % 100 == 0)
        std::snprintf(buffer, sizeof buffer, "%ld.%d", w, m / 100);
    else if (m % 10 != 0)
        std::snprintf(buffer, sizeof buffer, "%ld.%03d", w, m);
    else
        std::snprintf(buffer, sizeof buffer, "%ld.%02d", w, m / 10);
    return buffer;
}

} // namespace

int LengthFormat(bool decimal, bool metric) {
    // Centimetres are always decimal, so no pair of flags gives a format the fields refuse.
    if (metric)
        return DF_CM;
    return DF_INCH | (decimal ? 0 : DF_FRAC);
}

bool CheckDimensionFormat(int flags, std::string& message) {
    if ((flags & DF_INCH) && (flags & DF_CM)) {
        message = DimensionMessages::InchWithCm;
        return false;
    }
    if ((flags & DF_CM) && (flags & DF_FRAC)) {
        message = DimensionMessages::CmWithFrac;
        return false;
    }
    message.clear();
    return true;
}

// Negative values (a tile base of very thick tiles) are written as the magnitude with a minus
// sign in front, so "-3 1/4" reads back as minus three and a quarter.
std::string FormatDimension(double value, int flags) {
    if (!std::isfinite(value))
        value = 0.0;
    if (value < 0.0) {
        std::string text = FormatMagnitude(-value, flags);
        return text == "0" ? text : "-" + text;
    }
    return FormatMagnitude(value, flags);
}

namespace {

// Where the decimal number starting at i ends: digits with at most one point, at least one digit,
// and an exponent only where digits follow its sign; i itself when no digit comes.
size_t ScanDecimal(const std::string& text, size_t i) {
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return start;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e]))
                ++e;
            i = e;
        }
    }
    return i;
}

} // namespace

double ReadLeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t numberStart = i;
    i = ScanDecimal(text, i);
    if (i == numberStart)
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + i;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

double ParseNumber(const std::string& input) {
    std::string text = TrimLeading(input);
    size_t slash = text.find('/');
    if (slash == std::string::npos)
        return ReadLeadingNumber(text);

    double whole = 0.0;
    bool negativeWhole = false;
    size_t space = text.find(' ');
    if (space != std::string::npos) {
        whole = ReadLeadingNumber(text);
        negativeWhole = !text.empty() && text[0] == '-';
        text = text.substr(space + 1);
        slash = text.find('/');
        if (slash == std::string::npos)
            return whole;
    }
    double num = ReadLeadingNumber(text.substr(0, slash));
    double den = ReadLeadingNumber(text.substr(slash + 1));
    if (std::fabs(den) < 0.0001)
        den = 1.0;
    // A minus sign before the whole part of a mixed number applies to the fraction as well.
    double value = negativeWhole ? whole - num / den : whole + num / den;
    return std::isfinite(value) ? value : 0.0;
}

namespace {

// A decimal number without a sign, all of text: digits with at most one point, at least one digit,
// and an optional exponent.
bool ReadUnsignedDecimal(const std::string& text, double& value) {
    const size_t end = ScanDecimal(text, 0);
    if (end == 0 || end != text.size())
        return false;
    double read = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// "N/D" of two unsigned decimals, with a denominator the lenient reading would not replace by 1.
bool ReadUnsignedFraction(const std::string& text, double& value) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos)
        return false;
    double numerator = 0.0, denominator = 0.0;
    if (!ReadUnsignedDecimal(text.substr(0, slash), numerator) ||
        !ReadUnsignedDecimal(text.substr(slash + 1), denominator) || !(denominator >= 0.0001))
        return false;
    const double v = numerator / denominator;
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool ReadNumber(const std::string& input, double& value) {
    std::string text = Trimmed(input);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    double magnitude = 0.0;
    const size_t space = text.find_first_of(" \t");
    if (space != std::string::npos) {
        // A mixed number: the whole part, spaces, a fraction.
        size_t fraction = space;
        while (fraction < text.size() && IsSpace(text[fraction]))
            ++fraction;
        double whole = 0.0, part = 0.0;
        if (!ReadUnsignedDecimal(text.substr(0, space), whole) ||
            !ReadUnsignedFraction(text.substr(fraction), part))
            return false;
        magnitude = whole + part;
    } else if (text.find('/') != std::string::npos) {
        if (!ReadUnsignedFraction(text, magnitude))
            return false;
    } else if (!ReadUnsignedDecimal(text, magnitude)) {
        return false;
    }
    if (!std::isfinite(magnitude))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadWholeNumber(const std::string& text, int& value) {
    double v = 0.0;
    if (!ReadNumber(text, v) || v != std::trunc(v) || v < -2147483648.0 || v > 2147483647.0)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ReadLength(const std::string& input, int lengthFormat, double& inches) {
    std::string text = Trimmed(input);
    double factor = (lengthFormat & DF_CM) ? CmToInches : 1.0;
    if (text.size() >= 2) {
        const std::string unit = {Lower(text[text.size() - 2]), Lower(text.back())};
        const bool named = unit == "in" || unit == "cm" || unit == "mm";
        if (named) {
            factor = unit == "in" ? 1.0 : unit == "cm" ? CmToInches : CmToInches / 10.0;
            text.resize(text.size() - 2);
            // The unit names the number before it: "in" alone is no length.
            if (text.empty() || !(IsDigit(text.back()) || text.back() == '.' || text.back() == ' '))
                return false;
        }
    }
    double v = 0.0;
    if (!ReadNumber(text, v))
        return false;
    v *= factor;
    if (!std::isfinite(v))
        return false;
    inches = v;
    return true;
}

bool LengthWithinBound(double inches) {
    return std::fabs(inches) <= MaxLength;
}

std::string CheckNumberText(const std::string& name, const std::string& text, double& value) {
    return ReadNumber(text, value) ? std::string() : DimensionMessages::NotANumber(name, text);
}

std::string CheckWholeText(const std::string& name, const std::string& text, int& value) {
    return ReadWholeNumber(text, value) ? std::string()
                                        : DimensionMessages::NotAWholeNumber(name, text);
}

std::string CheckLengthText(const std::string& name, const std::string& text, int lengthFormat,
                            double& inches) {
    double v = 0.0;
    if (!ReadLength(text, lengthFormat, v))
        return DimensionMessages::NotALength(name, text);
    if (!LengthWithinBound(v))
        return DimensionMessages::LengthTooLarge(name);
    inches = v;
    return std::string();
}

double ReadFieldText(const std::string& text, int format, bool& valid) {
    if (format & DF_INT) {
        int whole = 0;
        valid = ReadWholeNumber(text, whole);
        return valid ? whole : ParseDimension(text, format);
    }
    double inches = 0.0;
    valid = ReadLength(text, format, inches);
    return valid ? inches : ParseDimension(text, format);
}

std::string CheckFieldText(const std::string& name, const std::string& text, int format) {
    if (format & DF_INT) {
        int whole = 0;
        return CheckWholeText(name, text, whole);
    }
    double inches = 0.0;
    return CheckLengthText(name, text, format, inches);
}

namespace DimensionMessages {

std::string NotALength(const std::string& name, const std::string& text) {
    return name + " takes a length such as 10.5, 10 1/2 or 26.7cm, not '" + text + "'";
}

std::string NotANumber(const std::string& name, const std::string& text) {
    return name + " takes a number such as 2, 0.5 or 1 1/2, not '" + text + "'";
}

std::string NotAWholeNumber(const std::string& name, const std::string& text) {
    return name + " takes a whole number, not '" + text + "'";
}

std::string LengthTooLarge(const std::string& name) {
    return name + " must be 1000000 inches or less";
}

} // namespace DimensionMessages

double ParseDimension(const std::string& text, int flags) {
    double v = ParseNumber(text);
    if (flags & DF_INT)
        v = std::trunc(v);
    if (flags & DF_CM)
        v *= CmToInches;
    return v;
}

std::string FixedNumber(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0.0;
    char text[64];
    auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    std::string s(text, result.ptr);
    // A value that rounds to nothing is shown without its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}
