// The panel's fields, one row each: what the field is called and says, how it reads, where it
// stands, and which value of the tier or the assembly it shows. The view makes, places, labels,
// fills, checks and steps through its fields from this table; the tile solver reads them by
// their PanelField and writes what it accepted back to the tier.
#pragma once

#include "model/SolverHost.h"

#include <cstddef>

class Assembly;
class CFrustorView;
struct Tier;

struct CPanelFieldRow {
    PanelField Field;
    // Drawn right-aligned before the field, and the field's name in a refusal of its text.
    const char* Label;
    // The field's tooltip; a length's tip ends with the unit it is in.
    const char* Tip;
    // A length, read and shown in the display's length format and unit; otherwise a whole count.
    bool Length;
    // The user types into it; the tier number is moved by its spin buttons instead.
    bool Typed;
    // Where the field stands in the panel (its left edge and height are those of every field).
    int Top;
    int Width;
    // The value it shows: one of the current tier's, or one of the assembly's (as stored when
    // the window opens, as the solver last accepted it afterwards). None for the tier number.
    double Tier::*OfTier = nullptr;
    double Assembly::*OfAssembly = nullptr;
    double CFrustorView::*Accepted = nullptr;
    // The command of the "All" button beside it that gives every tier this value; 0 for none.
    int AllCommand = 0;
};

// In the panel's order, top to bottom, which is also the order Tab steps through them and the
// order their texts are checked in.
const CPanelFieldRow* PanelFieldsBegin();
const CPanelFieldRow* PanelFieldsEnd();
std::size_t PanelFieldCount();
// The row of a field, or nullptr (Set Tile Limits is a button, not a field).
const CPanelFieldRow* FindPanelField(PanelField field);
