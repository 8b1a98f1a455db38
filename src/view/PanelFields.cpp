// The table of the panel's fields.
#include "view/PanelFields.h"
#include "commands/CommandIds.h"
#include "model/Assembly.h"
#include "model/Tier.h"
#include "view/FrustorView.h"
#include "view/ViewTexts.h"

#include <iterator>

namespace {

// A typed field of the current tier. The assembly pointers and AllCommand keep their defaults,
// null and 0, so the row names one source for its value.
CPanelFieldRow Row(PanelField field, const char* label, const char* tip, bool length, int top,
                   double Tier::*ofTier) {
    CPanelFieldRow r{field, label, tip, length, true, top, 98};
    r.OfTier = ofTier;
    return r;
}

// Works on its own copy of the row and returns it, so it can wrap a Row call inside the table.
CPanelFieldRow WithAllButton(CPanelFieldRow r, int command) {
    r.AllCommand = command;
    return r;
}

// Sets the stored and the accepted value together, since the field shows first one and then the
// other; a row with only one of them would break that switch. Such a field is a length in every
// case.
CPanelFieldRow OfTheAssembly(PanelField field, const char* label, const char* tip, int top,
                             double Assembly::*stored, double CFrustorView::*accepted) {
    CPanelFieldRow r{field, label, tip, true, true, top, 98};
    r.OfAssembly = stored;
    r.Accepted = accepted;
    return r;
}

using namespace ViewTexts;

// The order here and the Top values must agree, or Tab would jump about the panel. The tier number
// is written out because it is not typed into and has no value pointer.
const CPanelFieldRow Fields[] = {
    {PanelField::TierNum, TierNum, TierNumTip, false, false, 13, 80},
    WithAllButton(Row(PanelField::NumTiles, NumTiles, NumTilesTip, false, 49, &Tier::NumTiles),
                  CommandId::AllNTiles),
    WithAllButton(Row(PanelField::Thickness, Thickness, ThicknessTip, true, 71, &Tier::Thickness),
                  CommandId::AllThick),
    OfTheAssembly(PanelField::StretchX, StretchX, StretchXTip, 93, &Assembly::StretchX,
                  &CFrustorView::AcceptedStretchX),
    OfTheAssembly(PanelField::StretchY, StretchY, StretchYTip, 115, &Assembly::StretchY,
                  &CFrustorView::AcceptedStretchY),
    Row(PanelField::TopDiameter, TopDiameter, TopDiameterTip, true, 159, &Tier::TopDiameter),
    Row(PanelField::TierHeight, TierHeight, TierHeightTip, true, 181, &Tier::Height),
    Row(PanelField::BottomDiameter, BottomDiameter, BottomDiameterTip, true, 203,
        &Tier::BottomDiameter),
};

} // namespace

const CPanelFieldRow* PanelFieldsBegin() {
    return std::begin(Fields);
}

// One past the last row: a bound for loops, not to be dereferenced.
const CPanelFieldRow* PanelFieldsEnd() {
    return std::end(Fields);
}

std::size_t PanelFieldCount() {
    return std::size(Fields);
}

// The result points into the constant table, so it stays valid; test it for null before use.
const CPanelFieldRow* FindPanelField(PanelField field) {
    for (const CPanelFieldRow& r : Fields)
        if (r.Field == field)
            return &r;
    return nullptr;
}
