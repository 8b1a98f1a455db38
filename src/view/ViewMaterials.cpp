// The Materials command of the view.
#include "model/Assembly.h"
#include "platform/UserPrompt.h"
#include "units/Dimension.h"
#include "view/FrustorView.h"
#include "view/MaterialsDlg.h"
#include "view/MaterialsTexts.h"
#include "view/UserMaterials.h"

#include <vector>

void CFrustorView::EditMaterials() {
    std::vector<COLORREF> colors;
    for (int i = 0; i < Model().TierCount(); ++i)
        if (const Tier* tier = Model().TierAt(i))
            colors.push_back(tier->Color);
    const std::string path = UserMaterialLibraryPath();
    CMaterialsDlg dialog(colors, path, LengthFormat(Decimal, Metric), window());
    dialog.SetPrompt(&PromptRef);
    if (!dialog.LoadProblem().empty() && !path.empty())
        PromptRef.MessageBox(MaterialsTexts::Unreadable + dialog.LoadProblem() +
                             MaterialsTexts::StartsFromDefault + path +
                             MaterialsTexts::BrokenSuffix);
    // The cut list names its materials from the file, so it is read again after a save.
    if (ExecDialog(dialog) == QDialog::Accepted) {
        RefreshCutList();
        RefreshStockCost();
    }
}
