// The constants the measures are made of, each written once: the circle constant in the forms
// the model and the pages have always used, and the inch in centimetres and millimetres.
#pragma once

// π as the model's geometry has always written it, to eight decimals: the tile solver, the
// model build and the profile fit share it, and every size they have stored agrees with it.
constexpr double FrustorPi = 3.14159265;
// One degree in radians, in the model's π.
constexpr double DegreeFactor = FrustorPi / 180.0;

namespace Units {
// π to a double's precision, for what is measured afresh: the cut list's angles and areas, the
// circles drawn on the pattern sheets.
constexpr double ExactPi = 3.14159265358979323846;
// π as the tier page has always turned its miter angles into degrees, to five decimals.
constexpr double PagePi = 3.14159;
constexpr double CmPerInch = 2.54;
constexpr double MmPerInch = 25.4;
} // namespace Units
