// The texts of the Materials dialog, in one place.
#pragma once

namespace MaterialsTexts {
inline constexpr const char* Title = "Materials";
inline constexpr const char* Intro =
    "What each tier colour is cut from. The colours of this document come first; a colour "
    "without a name has no material yet.";
// The & marks the letter that works with Alt: M here, then A, R and S on the buttons, all
// different, so each reaches one control. A new text needs a letter of its own.
inline constexpr const char* TableLabel = "&Materials:";
inline constexpr const char* Color = "Color";
inline constexpr const char* Name = "Name";
inline constexpr const char* Kind = "Kind";
inline constexpr const char* Width = "Width";
inline constexpr const char* HeightOrLength = "Height / Length";
inline constexpr const char* Price = "Price";
inline constexpr const char* Sheet = "sheet";
inline constexpr const char* Strip = "strip";
inline constexpr const char* UsedHere = "used in this document";
inline constexpr const char* Add = "&Add";
inline constexpr const char* Remove = "&Remove";
inline constexpr const char* Save = "&Save";
inline constexpr const char* Cancel = "Cancel";
// Ends in a space so that a number can follow directly; the refusals below begin with a colon or a
// space so that they can be joined on in the same way.
inline constexpr const char* Row = "Row ";
inline constexpr const char* NotAColor = ": the color must be # and six hexadecimal digits, "
                                         "such as #0000ff, not \"";
// Stops at an open quote, which TextEnd closes after the refused text: Row, 3, NotAKind, tube and
// TextEnd join to Row 3: the kind is sheet or strip, not "tube".
inline constexpr const char* NotAKind = ": the kind is sheet or strip, not \"";
inline constexpr const char* TextEnd = "\".";
inline constexpr const char* SizeFrom = " must be more than 0 and at most ";
// Zero passes here, unlike in SizeFrom: a material may cost nothing but must have a size.
inline constexpr const char* PriceFrom = " must be 0 or more and at most ";
inline constexpr const char* Stop = ".";
inline constexpr const char* Inches = " in";
inline constexpr const char* Centimetres = " cm";
inline constexpr const char* ColorTaken = ": the color ";
inline constexpr const char* ColorTakenBy = " is already that of row ";
inline constexpr const char* CannotSave = "The material library cannot be saved: ";
inline constexpr const char* NoPlace =
    "There is no folder for the material library: neither XDG_CONFIG_HOME nor HOME is set.";
inline constexpr const char* Unreadable = "The material library cannot be read: ";
// Opens with a line break to stand below the reason, and ends in a space for a file name.
inline constexpr const char* StartsFromDefault =
    "\nThe dialog starts from the default library; saving keeps the old file beside it as ";
inline constexpr const char* BrokenSuffix = ".broken";
inline constexpr const char* NewMaterial = "New material";
} // namespace MaterialsTexts
