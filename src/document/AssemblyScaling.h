// Scaling a whole assembly: every tier's diameters by one factor, every height by another, the
// stretch values following the diameters; thickness, tile counts and colours stay. Also the
// arithmetic behind the "Change Assembly Dimensions" fields, where a factor and a desired size
// drive each other.
#pragma once

#include "model/Assembly.h"
#include "units/Dimension.h"

#include <string>

namespace ScalingMessages {
inline constexpr const char* FactorNotPositive = "Scale Value(s) must be > 0.0";
inline constexpr const char* TooLarge =
    "Scale Value(s) would make the assembly larger than 1000000 inches.";
// The four fields as a message about their text names them.
inline constexpr const char* HeightFactor = "The height factor";
inline constexpr const char* DiameterFactor = "The diameter factor";
inline constexpr const char* DesiredHeight = "The desired height";
inline constexpr const char* DesiredDiameter = "The desired diameter";
} // namespace ScalingMessages

// The longest length, in inches, that scaling may give the assembly: the one bound of every
// length.
constexpr double MaxScaledLength = MaxLength;

// Whether the factors can scale assembly: both finite and above 0 (else FactorNotPositive), and
// no height, diameter, stretch value or the whole height beyond MaxScaledLength (else TooLarge).
bool CheckScaleFactors(const Assembly& assembly, double heightFactor, double diameterFactor,
                       std::string& message);

// The sum of every tier's height.
double AssemblyHeight(const Assembly& assembly);
// The largest top or bottom diameter of all tiers.
double MaxTierDiameter(const Assembly& assembly);

// A number as the dialog writes it: three decimals, rounded, '.' whatever the locale.
std::string FormatScaleValue(double value);

// Diameters times diameterFactor, height times heightFactor; nothing else changes.
void ScaleTier(Tier& tier, double heightFactor, double diameterFactor);

// The texts of the dialog's four number fields and the Keep Proportional box. Each "...Edited"
// call takes the text the user left in that field and rewrites the others, as one pass.
class CScaleFields {
public:
    CScaleFields(double currentHeight, double currentDiameter);

    double CurrentHeight;
    double CurrentDiameter;
    std::string HeightFactor = "1.0";
    std::string DiameterFactor = "1.0";
    std::string DesiredHeight;
    std::string DesiredDiameter;
    bool KeepProportional = true;
    // The diameter factor field is hidden while the factors are tied together.
    bool DiameterFactorVisible = false;

    void DesiredDiameterEdited(const std::string& text);
    void DesiredHeightEdited(const std::string& text);
    void DiameterFactorEdited(const std::string& text);
    void HeightFactorEdited(const std::string& text);
    void KeepProportionalClicked(bool checked);

    // The design scaled, when known: OK then also refuses factors that make it too large.
    const Assembly* Design = nullptr;

    // OK: both factors must be above 0, else message is the refusal and the dialog stays.
    bool Accept(double& heightFactor, double& diameterFactor, std::string& message) const;

private:
    void RecomputeDesired();
};
