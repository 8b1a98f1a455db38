// The Export Cutting Patterns dialog: what to export and how, a live preview of the layout on
// the stock with its report, and Export, which asks for the file name and writes the file.
#pragma once

#include "model/Assembly.h"
#include "pattern/PatternLayout.h"
#include "pattern/PatternOptions.h"
#include "render3d/3DViewState.h"

#include <QDialog>
#include <QPageSize>

#include <functional>

class CDimensionEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Paper choices likewise; the printer's page is the page of the program's printer.
enum PatternPaperChoice { PatternPaperLetter = 0, PatternPaperA4 = 1, PatternPaperPrinter = 2 };

class CExportPatternsDlg : public QDialog {
public:
    // lengthFormat is the DF_ format the lengths are shown and typed in; printerPage the page
    // size of the program's printer.
    CExportPatternsDlg(const C3DViewState& scene, const Assembly& assembly, int lengthFormat,
                       const QPageSize& printerPage, QWidget* parent = nullptr);

    void SetChoices(const CPatternOptions& options, int format, int paper);
    CPatternOptions Choices() const;
    // The index in PatternFormats().
    int Format() const;
    int Paper() const;

    // The layout the preview shows and the report under it; the report holds the reason when
    // the choices give no pattern.
    const CPatternLayout& Layout() const { return CurrentLayout; }
    bool LayoutValid() const { return Valid; }
    QString ReportText() const;

    // Export asks here for the file to write (suggested name and filter); empty cancels.
    std::function<QString(const QString& suggested, const QString& filter)> AskFileName;
    // Errors of writing are told here.
    std::function<void(const QString& message)> ShowMessage;
    // The file written by the last successful Export.
    QString WrittenFile;

    CDimensionEdit* AllowanceField() const { return Allowance; }
    QPushButton* ExportButton() const { return ExportPush; }
    QComboBox* PaperChoice() const { return PaperBox; }

private:
    void Refresh();
    void ExportFile();

    const C3DViewState& Scene;
    const Assembly& Model;
    int LengthFormat;
    QPageSize PrinterPage;
    CPatternLayout CurrentLayout;
    bool Valid = false;
    std::string Problem;

    QCheckBox* TierPieces = nullptr;
    QLineEdit* TierList = nullptr;
    QCheckBox* TopTemplate = nullptr;
    QCheckBox* BottomTemplate = nullptr;
    QComboBox* FormatBox = nullptr;
    QComboBox* SurfaceBox = nullptr;
    CDimensionEdit* Allowance = nullptr;
    QComboBox* CopiesBox = nullptr;
    CDimensionEdit* StockWidth = nullptr;
    CDimensionEdit* Spacing = nullptr;
    QCheckBox* Labels = nullptr;
    QComboBox* PaperBox = nullptr;
    CDimensionEdit* Overlap = nullptr;
    QWidget* Preview = nullptr;
    QLabel* Report = nullptr;
    QPushButton* ExportPush = nullptr;
    QPushButton* ClosePush = nullptr;
};
