// The view's Shape From Profile command: the dialog, then its tiers in place of the stack.
#include "document/FrustorDoc.h"
#include "model/Assembly.h"
#include "profile/ProfileFit.h"
#include "units/Dimension.h"
#include "view/FrustorView.h"
#include "view/ShapeFromProfileDlg.h"
#include "view/ViewDocument.h"

void CFrustorView::ShapeFromProfile() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr)
        return;
    // A pending panel edit goes into the current tier first, so that undo brings it back too.
    if (RecalcPending)
        Recalculate(RecalcCause::ResolveOnly());
    CShapeFromProfileDlg dialog(Model(), LengthFormat(Decimal, Metric), window());
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.FittedTiers().empty())
        return;
    Document.SaveHistory();
    // The tiers are solved through the panel, so that the user sees any warning of the solver.
    // Each tier keeps the colour of the tier it replaces, where the old stack had one.
    Model().Tiers =
        FittedTierRecords(dialog.FittedTiers(), dialog.Thickness(), TierColor, TierColors(Model()));
    Document.SetModified();
    FinishListChange(0);
    ResolveAllTiers();
}
