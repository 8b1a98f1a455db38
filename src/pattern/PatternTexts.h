// The texts of the cutting-pattern export: messages, report lines, labels and the dialog's
// texts, in one place.
#pragma once

namespace PatternTexts {
// Many of these are fragments to be joined, so the spaces at their ends are part of the text: a
// name, this, a low bound, And and a high bound read as one sentence. Two of them cannot be added
// with + because they are char pointers; one operand has to be a std::string.
inline constexpr const char* MustLieBetween = " must lie between ";
inline constexpr const char* And = " and ";
inline constexpr const char* StockWidthName = "The stock width";
inline constexpr const char* SpacingName = "The spacing";
inline constexpr const char* AllowanceName = "The allowance";
inline constexpr const char* OverlapName = "The sheet overlap";
inline constexpr const char* NothingChosen = "Choose the tiers or a template to export.";
inline constexpr const char* NoSuchTier = "There is no tier ";
inline constexpr const char* NothingToExport = "There is nothing to export.";
// Starts with a space because the words that say which template go before it. NoSuchTier is the
// other way round and ends with a space for the number.
inline constexpr const char* TemplateTooSmall =
    " template is too small for the allowance to cut and is left out.";

inline constexpr const char* ReportPieces = "Pieces: ";
inline constexpr const char* ReportStock = "Stock used: ";
inline constexpr const char* ReportBy = " by ";
inline constexpr const char* ReportCover = "Cover: ";
// The skipped count in this line is the grid's cells less the printed sheets: a 3 x 4 grid with 8
// printed gives 12 - 8 = 4.
inline constexpr const char* ReportSheets = "Sheets: ";
inline constexpr const char* ReportSkipped = " skipped";
inline constexpr const char* ReportAfterMap = " after a page map";

// The SVG writer puts this into an attribute without escaping it, so it must stay free of &, <, >
// and double quotes.
inline constexpr const char* LabelsLayer = "Labels";
inline constexpr const char* DxfLabelsLayer = "LABELS";

// For sheet 2 of 6 the title is this, 2, SheetOf, 6, a colon, then SheetRow and SheetColumn with
// their numbers. A titled layout begins with its own title and TitledPage instead.
inline constexpr const char* SheetName = "Sheet ";
inline constexpr const char* SheetRow = "Row ";
inline constexpr const char* SheetColumn = ", Column ";
inline constexpr const char* SheetOf = " of ";
// The size is spelled out in the text, so this and BoxMetric must change together with the box
// that DrawPatternSheet draws; otherwise a correct print would measure as wrong.
inline constexpr const char* BoxInches = "Calibration box 2 in by 1/2 in: measure it";
inline constexpr const char* BoxMetric = "Calibration box 5 cm by 1 cm: measure it";
// Quotes the words of JoinTo, which are printed on the join lines. If JoinTo is reworded, this and
// HowToJoinPages must follow, or the reader looks for a line that is not there.
inline constexpr const char* HowToJoin =
    "Cut on the dashed lines; lay each cut edge on the line \"join to\" this sheet's number.";
inline constexpr const char* HowToJoinPages =
    "Cut on the dashed lines; lay each cut edge on the line \"join to\" this page's number.";
inline constexpr const char* TitledPage = ", page ";
inline constexpr const char* MapPages = " pages to print";
inline constexpr const char* JoinTo = "join to ";
inline constexpr const char* JoinHere = " here";
inline constexpr const char* PageMap = "Page map";
inline constexpr const char* MapSheets = " sheets to print";
inline constexpr const char* MapSkipped = " left out because no line falls on them";
inline constexpr const char* MapCellSkipped = "skipped";
// Goes between TooManySheets and the limit: "The pattern would take more than 2000 sheets; at most
// 2000 are printed."
inline constexpr const char* MoreThan = "more than ";
inline constexpr const char* TooManySheets = "The pattern would take ";
// The 2000 is typed out here while the code compares with MaxSheets, so a change to that constant
// has to be made here too.
inline constexpr const char* SheetsLimit = " sheets; at most 2000 are printed.";
inline constexpr const char* PageTooSmall = "The page is too small for the sheet overlap.";
} // namespace PatternTexts

// The export dialog.
namespace PatternDialogTexts {
// In the texts below, an & marks the next letter as the keyboard shortcut. The marked letters are
// all different across this list, so a new or reworded text needs a letter not yet taken.
inline constexpr const char* Title = "Export Cutting Patterns";
inline constexpr const char* Tiers = "&Tiers";
inline constexpr const char* OnlyTiers = "O&nly tiers:";
inline constexpr const char* AllTiersHint = "all";
inline constexpr const char* TopTemplate = "Template to close the to&p";
inline constexpr const char* BottomTemplate = "Template to close the &bottom";
inline constexpr const char* Format = "&Format:";
inline constexpr const char* Surface = "&Surface:";
inline constexpr const char* SurfaceAutomatic = "Automatic";
inline constexpr const char* SurfaceInside = "Inside";
inline constexpr const char* SurfaceOutside = "Outside";
inline constexpr const char* Allowance = "&Allowance:";
inline constexpr const char* Copies = "&Copies:";
inline constexpr const char* CopiesOne = "One of each outline";
inline constexpr const char* CopiesAll = "One for every tile";
inline constexpr const char* StockWidth = "Stock &width:";
inline constexpr const char* Spacing = "Spac&ing:";
inline constexpr const char* Labels = "&Labels";
inline constexpr const char* Paper = "Pape&r:";
inline constexpr const char* PaperLetter = "Letter";
inline constexpr const char* PaperA4 = "A4";
inline constexpr const char* PaperPrinter = "Printer's page";
inline constexpr const char* Overlap = "&Overlap:";
inline constexpr const char* Export = "&Export...";
inline constexpr const char* Close = "Close";
// The example starts at 0 because tier numbers do, and an empty field means all tiers, which is
// also what AllTiersHint says.
inline constexpr const char* BadTierList =
    "Type tier numbers such as 0,2, or leave it empty for all.";
inline constexpr const char* Written = "Written: ";
inline constexpr const char* OpenFile = "Open File";
inline constexpr const char* OpenFolder = "Open Fol&der";
inline constexpr const char* LayingOut = "Laying out the pieces...";
inline constexpr const char* PreviewHint =
    "Wheel or + and - to zoom, drag or arrow keys to move, Home or a double click to fit";
inline constexpr const char* DefaultName = "pattern";
inline constexpr const char* NameSuffix = "-pattern";
} // namespace PatternDialogTexts
