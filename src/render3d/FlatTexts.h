// The texts of pieces laid flat and packed in rows, shared by the pattern export and stock
// planning.
#pragma once

namespace FlatTexts {
inline constexpr const char* TierHasNoTiles = "Tier ";
inline constexpr const char* TierLeftOut = " has no solved tiles and is left out.";
inline constexpr const char* TemplateMissing = "The ";
inline constexpr const char* TemplateLeftOut = " template has no outline and is left out.";
inline constexpr const char* AllowanceRemoves = "The allowance leaves nothing of piece ";
inline constexpr const char* TooLarge = " is too large to lay out: check the design's sizes.";
inline constexpr const char* Tiles = " tiles ";
inline constexpr const char* MoreTiles = " and ";
inline constexpr const char* MoreTilesEnd = " more";
inline constexpr const char* WiderThanStock = " is wider than the stock, whichever way it lies.";
} // namespace FlatTexts
