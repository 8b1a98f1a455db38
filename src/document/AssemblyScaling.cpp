// Scaling arithmetic.
#include "document/AssemblyScaling.h"

#include "units/Dimension.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The desired size for a factor; empty when the factor gives no size.
std::string DesiredText(double current, double factor) {
    if (!(factor > 0.0))
        return "";
    return FormatScaleValue(current * factor);
}

// What a field stands for while the user types: its strict reading when it has one (a desired
// size may name its unit), else what its text starts with, so that the other fields follow a
// half-typed number; OK refuses a text that does not read.
double FactorValue(const std::string& text) {
    double value = 0.0;
    return ReadNumber(text, value) ? value : ParseNumber(text);
}

double SizeValue(const std::string& text) {
    double inches = 0.0;
    return ReadLength(text, DF_INCH, inches) ? inches : ParseNumber(text);
}

} // namespace

double AssemblyHeight(const Assembly& assembly) {
    double height = 0.0;
    for (const Tier& tier : assembly.Tiers)
        height += tier.Height;
    return height;
}

double MaxTierDiameter(const Assembly& assembly) {
    double largest = 0.0;
    for (const Tier& tier : assembly.Tiers)
        largest = std::max({largest, tier.TopDiameter, tier.BottomDiameter});
    return largest;
}

std::string FormatScaleValue(double value) {
    if (!std::isfinite(value))
        return "";
    // 309 digits for the largest double, a point, three decimals and a sign.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        return "";
    return std::string(buffer, result.ptr);
}

void ScaleTier(Tier& tier, double heightFactor, double diameterFactor) {
    tier.BottomDiameter *= diameterFactor;
    tier.TopDiameter *= diameterFactor;
    tier.Height *= heightFactor;
}

CScaleFields::CScaleFields(double currentHeight, double currentDiameter)
    : CurrentHeight(currentHeight), CurrentDiameter(currentDiameter),
      DesiredHeight(FormatScaleValue(currentHeight)),
      DesiredDiameter(FormatScaleValue(currentDiameter)) {}

void CScaleFields::RecomputeDesired() {
    DesiredHeight = DesiredText(CurrentHeight, FactorValue(HeightFactor));
    DesiredDiameter = DesiredText(CurrentDiameter, FactorValue(DiameterFactor));
}

void CScaleFields::DesiredDiameterEdited(const std::string& text) {
    DesiredDiameter = text;
    // A flat assembly of no diameter gives no factor; the factor then stays as it was.
    if (!(CurrentDiameter > 0.0))
        return;
    const double factor = SizeValue(text) / CurrentDiameter;
    DiameterFactor = FormatScaleValue(factor);
    if (KeepProportional) {
        HeightFactor = DiameterFactor;
        DesiredHeight = DesiredText(CurrentHeight, factor);
    }
}

void CScaleFields::DesiredHeightEdited(const std::string& text) {
    DesiredHeight = text;
    // An assembly of height 0 gives no factor from a desired height.
    if (!(CurrentHeight > 0.0))
        return;
    const double factor = SizeValue(text) / CurrentHeight;
    HeightFactor = FormatScaleValue(factor);
    if (KeepProportional) {
        DiameterFactor = HeightFactor;
        DesiredDiameter = DesiredText(CurrentDiameter, factor);
    }
}

void CScaleFields::DiameterFactorEdited(const std::string& text) {
    DiameterFactor = text;
    RecomputeDesired();
}

void CScaleFields::HeightFactorEdited(const std::string& text) {
    HeightFactor = text;
    if (KeepProportional)
        DiameterFactor = HeightFactor;
    RecomputeDesired();
}

void CScaleFields::KeepProportionalClicked(bool checked) {
    KeepProportional = checked;
    if (checked)
        DiameterFactor = HeightFactor;
    DiameterFactorVisible = !checked;
    RecomputeDesired();
}

bool CScaleFields::Accept(double& heightFactor, double& diameterFactor,
                          std::string& message) const {
    // Every text the user can have typed must read wholly; the factors written from a desired
    // size always do.
    double inches = 0.0;
    for (const auto& [text, name] :
         {std::pair<const std::string&, const char*>{DesiredHeight, ScalingMessages::DesiredHeight},
          {DesiredDiameter, ScalingMessages::DesiredDiameter}}) {
        if (!text.empty() && !ReadLength(text, DF_INCH, inches)) {
            message = DimensionMessages::NotALength(name, text) + ".";
            return false;
        }
    }
    for (const auto& [text, name] :
         {std::pair<const std::string&, const char*>{HeightFactor, ScalingMessages::HeightFactor},
          {DiameterFactor, ScalingMessages::DiameterFactor}}) {
        if (!ReadNumber(text, heightFactor)) {
            message = DimensionMessages::NotANumber(name, text) + ".";
            return false;
        }
    }
    heightFactor = FactorValue(HeightFactor);
    diameterFactor = FactorValue(DiameterFactor);
    if (!(heightFactor > 0.0) || !(diameterFactor > 0.0)) {
        message = ScalingMessages::FactorNotPositive;
        return false;
    }
    if (Design != nullptr)
        return CheckScaleFactors(*Design, heightFactor, diameterFactor, message);
    message.clear();
    return true;
}

bool CheckScaleFactors(const Assembly& assembly, double heightFactor, double diameterFactor,
                       std::string& message) {
    message.clear();
    if (!(heightFactor > 0.0) || !(diameterFactor > 0.0)) {
        message = ScalingMessages::FactorNotPositive;
        return false;
    }
    // A product beyond the bound (infinite included) or not a number at all is refused; the
    // comparison is written so that a NaN fails it.
    auto fits = [](double length, double factor) {
        return std::fabs(length * factor) <= MaxScaledLength;
    };
    bool ok = std::isfinite(heightFactor) && std::isfinite(diameterFactor) &&
              fits(AssemblyHeight(assembly), heightFactor) &&
              fits(assembly.StretchX, diameterFactor) && fits(assembly.StretchY, diameterFactor);
    for (const Tier& tier : assembly.Tiers) {
        ok = ok && fits(tier.Height, heightFactor) && fits(tier.TopDiameter, diameterFactor) &&
             fits(tier.BottomDiameter, diameterFactor);
    }
    if (!ok)
        message = ScalingMessages::TooLarge;
    return ok;
}
