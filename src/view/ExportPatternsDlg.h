// The Export Cutting Patterns dialog: what to export and how, a preview of the layout on the
// stock that zooms and pans, with the printed sheets' grid, and its report; Export asks for the
// file name, writes the file and says where it went. The layout is made off the user-interface
// thread a moment after the last change, so the window never waits for it.
#pragma once

#include "model/Assembly.h"
#include "pattern/PatternOptions.h"
#include "pattern/PatternSheets.h"
#include "render3d/3DModel.h"
#include "render3d/PatternLayout.h"

#include <QDialog>
#include <QPageSize>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDimensionEdit;
class CPatternPreview;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// Paper choices in the order of the dialog's list and of the settings store; the printer's page
// is the page of the program's printer.
enum PatternPaperChoice { PatternPaperLetter = 0, PatternPaperA4 = 1, PatternPaperPrinter = 2 };

struct CPatternLayoutResult;
struct CPatternLayoutRequest;
struct CPatternLayoutChannel;

class CExportPatternsDlg : public QDialog {
public:
    // lengthFormat is the DF_ format the lengths are shown and typed in; printerPage the page
    // size of the program's printer.
    CExportPatternsDlg(const C3DModel& scene, const Assembly& assembly, int lengthFormat,
                       const QPageSize& printerPage, QWidget* parent = nullptr);
    ~CExportPatternsDlg() override;

    void SetChoices(const CPatternOptions& options, int format, int paper);
    CPatternOptions Choices() const;
    // The index in PatternFormats().
    int Format() const;
    int Paper() const;
    // The document's file: the suggested name is its own with "-pattern" and the format's
    // ending, in its folder. Empty for a document never saved.
    void SetDocumentPath(const QString& path);
    QString SuggestedName() const;

    // The layout the preview shows and the report under it; the report holds the reason when
    // the choices give no pattern. While LayoutBusy, a newer layout is on its way.
    const CPatternLayout& Layout() const { return CurrentLayout; }
    bool LayoutValid() const { return Valid; }
    bool LayoutBusy() const { return Pending || Running; }
    // The printed sheets, when the format is printed and the layout valid.
    const CSheetPlan* SheetPlan() const { return HasPlan ? &CurrentPlan : nullptr; }
    QString ReportText() const;

    // Export asks here for the file to write (suggested name and filter); empty cancels.
    std::function<QString(const QString& suggested, const QString& filter)> AskFileName;
    // Errors of writing are told here.
    std::function<void(const QString& message)> ShowMessage;
    // Where the written file went, for the program's status bar.
    std::function<void(const QString& text)> ShowStatus;
    // Opens a file or folder with the desktop's program for it.
    std::function<void(const QString& path)> OpenPath;
    // The file written by the last successful Export.
    QString WrittenFile;

    CDimensionEdit* AllowanceField() const { return Allowance; }
    QPushButton* ExportButton() const { return ExportPush; }
    QPushButton* OpenFileButton() const { return OpenFilePush; }
    QPushButton* OpenFolderButton() const { return OpenFolderPush; }
    QComboBox* PaperChoice() const { return PaperBox; }
    CPatternPreview* PreviewWidget() const { return Preview; }
    QString WrittenText() const;

private:
    // Every change asks for a new layout, made once the changes pause.
    void Refresh();
    void StartLayout();
    void Deliver(const CPatternLayoutResult& result);
    bool ReadPieces(CPatternLayoutRequest& request, CPatternLayoutResult& result) const;
    CPatternLayoutResult LayOutNow(int generation) const;
    void ShowResult();
    void ExportFile();
    QPageSize ChosenPage() const;

    const C3DModel& Scene;
    const Assembly& Model;
    int LengthFormat;
    QPageSize PrinterPage;
    QString DocumentPath;
    CPatternLayout CurrentLayout;
    CSheetPlan CurrentPlan;
    bool HasPlan = false;
    bool Valid = false;
    std::vector<std::string> Notes;
    std::string Problem;
    // The latest request, and whether one waits to start or runs.
    int Generation = 0;
    bool Pending = false;
    bool Running = false;
    std::shared_ptr<CPatternLayoutChannel> Channel;
    // What each colour is cut from, read from the user's library as the dialog opens.
    std::map<COLORREF, std::string> MaterialNames;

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
    CPatternPreview* Preview = nullptr;
    QLabel* Report = nullptr;
    QProgressBar* Busy = nullptr;
    QLabel* Written = nullptr;
    QPushButton* OpenFilePush = nullptr;
    QPushButton* OpenFolderPush = nullptr;
    QPushButton* ExportPush = nullptr;
    QPushButton* ClosePush = nullptr;
    QTimer* Debounce = nullptr;
    QTimer* BusyDelay = nullptr;
};
