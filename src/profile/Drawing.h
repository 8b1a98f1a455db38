// A silhouette drawn in a vector program (an SVG or a DXF file) read as the points of a profile:
// the drawn outline flattened to a polyline close to it, its right half (or the half profile
// beside its axis) from the bottom up, sized by the drawing's units or to a given height.
#pragma once

#include "profile/Profile.h"

#include <cstddef>
#include <string>
#include <vector>

// A point of a drawing, in its own units, y up.
struct DrawnPoint {
    double X = 0.0;
    double Y = 0.0;
};

// A piece of a drawn curve: a straight line (degree 1) or a quadratic or cubic Bezier curve, its
// control points from the start to the end.
struct DrawnSegment {
    int Degree = 1;
    DrawnPoint P[4];

    const DrawnPoint& Start() const { return P[0]; }
    const DrawnPoint& End() const { return P[Degree]; }
};

// One drawn outline (an SVG subpath, a DXF entity) and what it belongs to: the id of its SVG
// element or the name of its DXF layer.
struct DrawnPiece {
    std::string Source;
    std::vector<DrawnSegment> Segments;
    bool Closed = false;
};

// What a reader found in a file.
struct DrawnFile {
    std::vector<DrawnPiece> Pieces;
    // The length of one drawing unit in inches; 0 when the file does not say.
    double UnitInches = 0.0;
    // What a source is called in the messages: "path" for SVG, "layer" for DXF.
    std::string SourceKind;
    // Whether the file's own y runs down (SVG), for the places the messages name.
    bool YDown = false;
};

struct DrawingOptions {
    // The profile's height in inches, to which the drawing is scaled; 0 for the drawing's units.
    double Height = 0.0;
    // The source (SVG element id or DXF layer) the outline is taken from; empty for the largest.
    std::string Source;
    // What Source names: "path" or "layer"; empty for either.
    std::string SourceKind;
    // How far the flattened polyline may stray from the drawn curve, in inches. Where it would
    // take more than MaxPoints points it is allowed twice as far, and again, until it fits.
    double Flatness = 0.001;
    std::size_t MaxPoints = 1000;
};

struct DrawnProfile {
    // From the bottom up: diameters (twice the drawn half width) and heights, in inches.
    std::vector<ProfilePoint> Points;
    // Which outline was taken and from how many ("took path 'bell', the largest of 3 outlines").
    std::string Taken;
    // How far the points stray from the drawn curve at most, in inches.
    double Flatness = 0.0;
};

// Reads an SVG or a DXF file (told apart by its content, not its name). False, with message set,
// for a file that is neither, holds no usable outline, or whose outline is no profile.
bool ReadDrawingProfile(const std::string& path, const DrawingOptions& options,
                        DrawnProfile& profile, std::string& message);
// The same from the bytes of a file.
bool DrawingProfileFromBytes(const std::string& bytes, const DrawingOptions& options,
                             DrawnProfile& profile, std::string& message);

// The readers: the outlines of an SVG document or a DXF file. False, with message set, for bytes
// that are not one.
bool ReadSvgDrawing(const std::string& bytes, DrawnFile& file, std::string& message);
bool ReadDxfDrawing(const std::string& bytes, DrawnFile& file, std::string& message);

// The profile of the outline of a drawing as read.
bool ProfileOfDrawing(const DrawnFile& file, const DrawingOptions& options, DrawnProfile& profile,
                      std::string& message);

// Circular and elliptical arcs as cubic Bezier segments, each of a twelfth of a turn or less
// (which strays from the arc by less than a millionth of its radius): the arc of the ellipse
// with centre c, radii rx and ry, its x axis turned by rotation, from angle a0 to a1 (radians,
// the sweep's direction given by their order), appended to segments.
void AppendArc(std::vector<DrawnSegment>& segments, DrawnPoint c, double rx, double ry,
               double rotation, double a0, double a1);
