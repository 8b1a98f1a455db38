// The Export Cutting Patterns command of the view.
#include "document/DisplaySettings.h"
#include "model/Assembly.h"
#include "pattern/PatternFormats.h"
#include "pattern/PatternSettings.h"
#include "platform/UserPrompt.h"
#include "units/Dimension.h"
#include "view/ExportPatternsDlg.h"
#include "view/FrustorView.h"
#include "view/ViewDocument.h"

#include <QPrinter>

void CFrustorView::ExportCuttingPatterns() {
    CExportPatternsDlg dialog(Scene.Model, Model(), LengthFormat(Decimal, Metric),
                              Printer().pageLayout().pageSize(), window());
    CPatternOptions options;
    int format = PatternFormatIndex(PatternFormat::Svg);
    int paper = PatternPaperLetter;
    SettingsStore* store = Document.DisplayStore();
    if (store != nullptr)
        ReadPatternSettings(*store, options, format, paper);
    dialog.SetChoices(options, format, paper);
    dialog.ShowMessage = [this](const QString& message) {
        PromptRef.MessageBox(message.toStdString());
    };
    dialog.ShowStatus = [this](const QString& text) {
        PromptRef.SetStatusText(text.toStdString());
    };
    // The document's file, as its frame names it: the pattern is suggested beside it.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (!w->windowFilePath().isEmpty()) {
            dialog.SetDocumentPath(w->windowFilePath());
            break;
        }
    }
    // Closed or exported, the choices are there the next time.
    ExecDialog(dialog);
    if (store != nullptr)
        WritePatternSettings(*store, dialog.Choices(), dialog.Format(), dialog.Paper());
}
