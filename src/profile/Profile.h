// A profile: the diameter of a vessel as a smooth function of the height above its foot, from
// which a stack of tiers is fitted. Diameters are in the document's diameter convention (what
// the panel takes), lengths in inches.
#pragma once

#include <string>
#include <vector>

enum class ProfileKind { Cylinder, Cone, Sphere, Bell, Tulip, Points };

// The name a profile kind goes by on the command line and in the dialog ("cylinder", ...), and
// the kind of a name; false for a name that is none.
const char* ProfileKindName(ProfileKind kind);
bool ProfileKindFromName(const std::string& name, ProfileKind& kind);

// How a profile of points runs between its points: the natural cubic spline (smoothest, but it
// can bulge past the points), the monotone piecewise cubic Hermite curve (pchip: between two
// neighbours it never leaves their diameters), or straight lines.
enum class ProfileInterpolation { Natural, Pchip, Linear };

// The name an interpolation goes by on the command line ("natural", "pchip", "linear"), and the
// interpolation of a name; false for a name that is none.
const char* InterpolationName(ProfileInterpolation interpolation);
bool InterpolationFromName(const std::string& name, ProfileInterpolation& interpolation);

// One point of a profile of points: a diameter at a height.
struct ProfilePoint {
    double Diameter = 0.0;
    double Height = 0.0;
};

class CProfile {
public:
    // A profile of one of the standard kinds (every kind but Points) over 0 <= z <= height. A
    // cylinder uses only bottom. False, with message set and the profile unchanged, for values
    // that make no profile.
    bool SetStandard(ProfileKind kind, double height, double bottom, double top,
                     std::string& message);
    // The curve of diameter against height through points given from the bottom up, by default
    // the natural cubic spline; z is measured from the first point. False, with message set and
    // the profile unchanged, for fewer than 2 points, heights not strictly rising, a negative
    // diameter, or a curve that dips below 0 or swings out past the size bound between points.
    bool SetPoints(const std::vector<ProfilePoint>& points, std::string& message,
                   ProfileInterpolation interpolation = ProfileInterpolation::Natural);

    ProfileKind Kind() const { return ProfileType; }
    ProfileInterpolation Interpolation() const { return Between; }
    double Height() const { return TotalHeight; }
    double BottomDiameter() const { return Diameter(0.0); }
    double TopDiameter() const { return Diameter(TotalHeight); }
    // The points of a profile of points, heights from the first point; empty for other kinds.
    const std::vector<ProfilePoint>& Points() const { return Knots; }

    // The diameter at height z, z held to 0..Height().
    double Diameter(double z) const;

private:
    double SplineDiameter(double z) const;

    ProfileKind ProfileType = ProfileKind::Cylinder;
    double TotalHeight = 1.0;
    double Bottom = 1.0;
    double Top = 1.0;
    // Sphere: the centre's height on the axis and the square of the radius, both in the (d/2, z)
    // half plane.
    double CentreZ = 0.0;
    double RadiusSquared = 0.0;
    // Points: the knots, how the curve runs between them and its slope at each.
    std::vector<ProfilePoint> Knots;
    ProfileInterpolation Between = ProfileInterpolation::Natural;
    std::vector<double> Slopes;
};
