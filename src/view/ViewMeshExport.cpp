// The Export 3D Model command of the view.
#include "model/Assembly.h"
#include "platform/UserPrompt.h"
#include "units/Dimension.h"
#include "view/ExportMeshDlg.h"
#include "view/FrustorView.h"
#include "view/ViewDocument.h"

void CFrustorView::ExportMeshModel() {
    CExportMeshDlg dialog(Scene.Model, Model(), LengthFormat(Decimal, Metric), window());
    // Messages from the dialog appear through the view's own prompt. The dialog is local to this
    // call, so the captured view outlives the callback.
    dialog.ShowMessage = [this](const QString& message) {
        PromptRef.MessageBox(message.toStdString());
    };
    ExecDialog(dialog);
}
