// The texts of stock planning: the material file's messages and the plan's report.
#pragma once

namespace StockTexts {
inline constexpr const char* NotEnoughMemory = "not enough memory";
inline constexpr const char* FileTooLarge = "too large to be a material library";
inline constexpr const char* NulByte = "a NUL byte is not allowed";
inline constexpr const char* DuplicateKey = ": duplicate key";
inline constexpr const char* ExpectedDocument = "document: expected an object";
inline constexpr const char* ExpectedObject = ": expected an object";
inline constexpr const char* ExpectedArray = ": expected an array";
inline constexpr const char* ExpectedNumber = ": expected a number";
inline constexpr const char* ExpectedText = ": expected a text";
inline constexpr const char* ExpectedColour = ": expected a colour \"#rrggbb\"";
inline constexpr const char* ExpectedKind = ": expected \"sheet\" or \"strip\"";
inline constexpr const char* ExpectedGrain = ": expected \"none\" or \"along\"";
// "materials[0].price: expected a number from 0 to 1000000, not -3".
inline constexpr const char* ExpectedFrom = ": expected a number from ";
inline constexpr const char* ExpectedAbove = ": expected a number above ";
inline constexpr const char* ExpectedTo = " to ";
inline constexpr const char* ExpectedNot = ", not ";
inline constexpr const char* Missing = ": missing \"";
inline constexpr const char* NameTooLong = ": longer than 200 characters";
inline constexpr const char* OffcutsOnlySheets = ": only a sheet has offcuts";
inline constexpr const char* TooManyOffcuts = ": at most ";
inline constexpr const char* TooManyMaterials = ": at most ";
// "materials[3].color: #0000ff is already materials[0]".
inline constexpr const char* ColourTwice = ": ";
inline constexpr const char* ColourTwiceAt = " is already materials[";
} // namespace StockTexts

namespace StockTexts {
inline constexpr const char* MustLieBetween = " must lie between ";
inline constexpr const char* And = " and ";
inline constexpr const char* MustBeAbove = " must be above 0 and at most ";
inline constexpr const char* KerfName = "The kerf";
inline constexpr const char* SpacingName = "The spacing";
inline constexpr const char* MarginName = "The margin";
inline constexpr const char* AllowanceName = "The allowance";
inline constexpr const char* SheetName = "The sheet size";
inline constexpr const char* NothingToPlan = "There is nothing to plan: no tier has solved tiles.";
// "T2-0 (3 1/4 in by 14 in) is larger than the sheet of Blue cathedral glass (12 in by 12 in)
// whichever way it may lie."
inline constexpr const char* LargerThan = " is larger than the sheet of ";
inline constexpr const char* WiderThanStrip = " is wider than the strip of ";
inline constexpr const char* LongerThanBoard = " is longer than the board of ";
inline constexpr const char* WhicheverWay = " whichever way it may lie.";
inline constexpr const char* By = " by ";
inline constexpr const char* Stopped = "The plan was stopped.";
inline constexpr const char* NestFailed = "The nesting failed; the pieces are laid out in rows.";
// "No material for #00ff00: 12 in by 12 in sheets priced 0."
inline constexpr const char* NoMaterial = "No material for ";
inline constexpr const char* NoMaterialSheets = " sheets priced 0.";
inline constexpr const char* UnnamedSheet = "Sheet ";
} // namespace StockTexts

namespace StockTexts {
inline constexpr const char* SheetKind = "sheet";
inline constexpr const char* StripKind = "strip";
inline constexpr const char* ReportPieces = "  Pieces: ";
inline constexpr const char* ReportArea = ", area ";
inline constexpr const char* ReportSheets = "  Sheets: ";
inline constexpr const char* ReportBoards = "  Boards: ";
inline constexpr const char* ReportOffcuts = ", offcuts used: ";
inline constexpr const char* ReportLength = "  Length cut: ";
inline constexpr const char* ReportTier = "    Tier ";
inline constexpr const char* ReportWaste = "  Waste: ";
inline constexpr const char* ReportCost = "  Cost: ";
inline constexpr const char* ReportAt = " at ";
inline constexpr const char* ReportEach = " each";
inline constexpr const char* ReportFoil = "Foil: ";
inline constexpr const char* ReportRolls = " rolls, ";
inline constexpr const char* ReportRoll = " roll, ";
inline constexpr const char* ReportFoilUnpriced = " (no foil in the material library)";
inline constexpr const char* ReportTotal = "Total cost: ";
inline constexpr const char* ShoppingList = "Shopping list:";
inline constexpr const char* ShopSheets = " sheets of ";
inline constexpr const char* ShopSheet = " sheet of ";
inline constexpr const char* ShopBoards = " boards of ";
inline constexpr const char* ShopBoard = " board of ";
inline constexpr const char* ShopRolls = " rolls of foil";
inline constexpr const char* ShopRoll = " roll of foil";
inline constexpr const char* NoMaterialShort = " (no material: priced 0)";
inline constexpr const char* SquareIn = " sq in";
inline constexpr const char* SquareCm = " sq cm";
inline constexpr const char* LayoutSheet = "Sheet ";
inline constexpr const char* LayoutOffcut = " (offcut)";
inline constexpr const char* LayoutBoard = "Board ";
} // namespace StockTexts

namespace StockTexts {
// The printed plan's heading and the captions of its sheets.
inline constexpr const char* CaptionSheet = "Sheet ";
inline constexpr const char* CaptionBoard = "Board ";
inline constexpr const char* CaptionOffcut = "Offcut ";
inline constexpr const char* CaptionOf = " of ";
inline constexpr const char* CaptionDash = " - ";
inline constexpr const char* SettingsKerf = "Kerf ";
inline constexpr const char* SettingsSpacing = ", spacing ";
inline constexpr const char* SettingsMargin = ", margin ";
inline constexpr const char* SettingsAllowance = ", allowance ";
inline constexpr const char* SettingsTemplatesIn = "End templates planned with the tiers";
inline constexpr const char* SettingsTemplatesOut = "End templates left out";
inline constexpr const char* SettingsSheet = "A colour without a material: sheets of ";
inline constexpr const char* SettingsUnitsIn = "Lengths in inches";
inline constexpr const char* SettingsUnitsCm = "Lengths in centimetres";
} // namespace StockTexts
