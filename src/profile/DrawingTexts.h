// The messages of reading a drawing as a profile: what keeps a file or its outline from being one.
#pragma once

namespace DrawingTexts {
inline constexpr const char* NeitherSvgNorDxf = "%s is neither an SVG nor a DXF drawing.";
inline constexpr const char* TooLargeFile = "%s is larger than 64 MB, too large for a drawing.";
inline constexpr const char* SvgNotRead = "The SVG drawing cannot be read: %s.";
inline constexpr const char* DxfNotRead = "The DXF drawing cannot be read: %s.";
inline constexpr const char* BadSvgSize =
    "The SVG drawing's %s '%s' is not a length (a number with mm, cm, in, pt, pc or px).";
inline constexpr const char* BadViewBox =
    "The SVG drawing's viewBox '%s' is not four numbers with a width and a height above 0.";
inline constexpr const char* TooComplex =
    "The drawing holds more than 2000000 curve pieces, too many to read.";
inline constexpr const char* NoOutline = "The drawing holds no outline (no line, arc or curve).";
inline constexpr const char* NoSuchSource = "The drawing has no %s named '%s'; it has: %s.";
inline constexpr const char* WrongSourceKind =
    "An SVG drawing names its outlines by path (--path), a DXF drawing by layer (--layer).";
inline constexpr const char* Taken = "took %s '%s', the largest of %d outlines";
inline constexpr const char* TakenOnly = "took %s '%s'";
inline constexpr const char* Unnamed = "(unnamed)";
inline constexpr const char* NoHeight = "The outline has no height: its lowest and its highest "
                                        "point are at the same level.";
inline constexpr const char* Undercut =
    "The outline is not single-valued in height: it turns back down at x %s, y %s of the "
    "drawing, %s inches above its bottom (an undercut). Draw the outermost outline instead.";
inline constexpr const char* Ledge =
    "The outline is not single-valued in height: it runs level at x %s, y %s of the drawing, %s "
    "inches above its bottom (a ledge). Give the step a slope.";
inline constexpr const char* CrossesAxis =
    "The outline crosses its axis at x %s, y %s of the drawing, %s inches above its bottom.";
inline constexpr const char* NoUnits =
    "The DXF drawing states no units ($INSUNITS); give the profile's height (--height).";
inline constexpr const char* NotFinite = "A value of the drawing is not a number.";
inline constexpr const char* TooLarge =
    "The drawing is too large for a profile: at most 100000 inches high and wide.";
inline constexpr const char* TooDetailed =
    "The outline is too detailed: even flattened to %s inches it needs more than %d points.";
} // namespace DrawingTexts
