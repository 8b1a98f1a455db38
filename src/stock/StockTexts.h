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
