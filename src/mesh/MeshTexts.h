// The texts of the 3D model export: messages, report lines and the dialog's texts, in one place.
#pragma once

namespace MeshTexts {
// Holds the export's wording as constants, messages and report parts first and the dialog's labels
// after them. Many are fragments to be joined with a name or a number, so a space at the start or
// end belongs to the text, and losing it would run two words together. Texts without such a space
// at either end stand as whole sentences or labels.
inline constexpr const char* TierWord = "Tier ";
// Reads on from a name, as in "Tier 2 is not solved and is left out."
inline constexpr const char* NotSolvedLeftOut = " is not solved and is left out.";
inline constexpr const char* NoTilesLeftOut = " has no tiles and is left out.";
inline constexpr const char* NothingToDraw = "nothing to draw: no tier is solved";
inline constexpr const char* NotEnoughMemory =
    "There is not enough memory for the 3D model of this assembly.";
inline constexpr const char* NotClosed = " is not a closed solid; nothing was written.";
inline constexpr const char* Cancelled = "The export was cancelled; nothing was written.";
inline constexpr const char* FormName = "Form";
inline constexpr const char* SectorWord = " - Sector ";
inline constexpr const char* FormWallPositive = "The form's wall must be thicker than 0.";
inline constexpr const char* FormWallTooThick =
    "The form's wall is too thick for this assembly: its inside would reach past the axis.";
// The limits are spelled out in the text, so a change of the allowed range needs this sentence
// changed too.
inline constexpr const char* FormSplitRange = "The form is split into 1 to 360 sectors.";
inline constexpr const char* FormSplitSeams =
    " tiles, which cannot be shared out equally over the sectors along the tile seams.";
// The number of pieces goes between this text and FormPiecesEnd, whose plural suits any count but
// 1.
inline constexpr const char* FormPieces =
    "The tiers do not all meet edge to edge (their tile counts or ends differ), so the form is in ";
inline constexpr const char* FormPiecesEnd = " pieces.";
inline constexpr const char* PieceWord = " - Piece ";
inline constexpr const char* FormOverlaps =
    "The tiles' inside surfaces overlap, so no form can be made of them.";
inline constexpr const char* FormAndExploded = "The form is made of the assembled tiers, not "
                                               "the exploded view.";
// Ends in a space so that the list of endings can follow.
inline constexpr const char* UnknownEnding = "Name the file with one of the endings ";
inline constexpr const char* FixedMetres = " files are always in metres.";

inline constexpr const char* ReportObjects = "Objects: ";
inline constexpr const char* ReportTilesIn = " tiles in ";
// Singular and plural are separate texts here and for the form pieces, so the choice between them
// falls to the code that joins the line: "1 tier", but "2 tiers".
inline constexpr const char* ReportTier = " tier";
inline constexpr const char* ReportTiers = " tiers";
inline constexpr const char* ReportPieces = " form pieces";
inline constexpr const char* ReportPiece = " form piece";
inline constexpr const char* ReportTriangles = ", triangles: ";
inline constexpr const char* ReportSize = "Size: ";
inline constexpr const char* ReportBy = " x ";
} // namespace MeshTexts

// The export dialog.
namespace MeshDialogTexts {
inline constexpr const char* Title = "Export 3D Model";
// The & marks the next letter as the control's access key. The letters used in this dialog, T, O,
// P, D, X, U, F, B and E, are all different; a new label needs one that is still free, or two
// controls would answer to the same key.
inline constexpr const char* Tiles = "&Tiles";
inline constexpr const char* Form = "Assembly f&orm, wall:";
inline constexpr const char* Split = "S&plit into sectors:";
inline constexpr const char* Edges = "E&dges:";
inline constexpr const char* EdgesDocument = "As the document";
inline constexpr const char* EdgesMitered = "Mitered";
inline constexpr const char* EdgesSquare = "Square";
inline constexpr const char* Exploded = "E&xploded view";
inline constexpr const char* Units = "&Units:";
inline constexpr const char* File = "&File:";
inline constexpr const char* Browse = "&Browse...";
inline constexpr const char* Export = "&Export";
inline constexpr const char* Close = "Close";
inline constexpr const char* Progress = "Writing the 3D model...";
inline constexpr const char* Cancel = "Cancel";
inline constexpr const char* Written = "Written: ";
} // namespace MeshDialogTexts
