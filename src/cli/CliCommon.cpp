// Shared CLI helpers.
#include "cli/CliCommon.h"

#include "units/Dimension.h"

bool ParseUnitsOption(const std::string& text, int& flags) {
    if (text == "frac")
        flags = DF_INCH | DF_FRAC;
    else if (text == "in")
        flags = DF_INCH;
    else if (text == "cm")
        flags = DF_CM;
    else
        return false;
    return true;
}

bool CCliOptions::TakeValue(std::string& value) {
    if (Index + 1 >= Args.size())
        return false;
    ++Index;
    value = Args[Index];
    ++Index;
    return true;
}
