// The "Stock & Cost" window of a document view: per material the sheets or boards with their
// pieces, the figures and the shopping list, the options the plan is made with (kept for the
// next time), and Copy, Print, Export Layouts and Help. The plan is made on a thread of its own
// from copies of the assembly and the build settings, so that the window and the view stay
// responsive however many tiles there are; a newer change stops the plan under way.
#pragma once

#include "stock/StockPlan.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDimensionEdit;
class CFrustorView;
class CStockSheetsView;
class QCheckBox;
class QDialog;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTimer;

namespace StockWindowTexts {
inline constexpr const char* Title = "Stock & Cost";
inline constexpr const char* Kerf = "&Kerf:";
inline constexpr const char* Spacing = "&Spacing:";
inline constexpr const char* Margin = "&Margin:";
inline constexpr const char* Allowance = "&Allowance:";
inline constexpr const char* Templates = "End &templates";
inline constexpr const char* Sheet = "Default s&heet:";
inline constexpr const char* SheetBy = "by";
inline constexpr const char* Copy = "&Copy";
inline constexpr const char* Print = "&Print...";
inline constexpr const char* Export = "&Export Layouts...";
inline constexpr const char* ExportTitle = "Export Layouts";
inline constexpr const char* ExportSuffix = "-stock";
inline constexpr const char* ExportDefaultName = "stock";
inline constexpr const char* Written = "Written: ";
inline constexpr const char* Help = "&Help";
inline constexpr const char* Close = "Close";
inline constexpr const char* Planning = "Planning... %p%";
inline constexpr const char* HelpCaption = "Stock & Cost Help";
inline constexpr const char* HelpResource = ":/help/stock.txt";
inline constexpr const char* LibraryDefault =
    "Materials: the default library (no library file of your own yet)";
inline constexpr const char* LibraryFrom = "Materials: ";
inline constexpr const char* LibraryBroken = "The material library could not be read, so the "
                                             "default is used: ";
inline constexpr const char* KerfName = "Kerf";
inline constexpr const char* SpacingName = "Spacing";
inline constexpr const char* MarginName = "Margin";
inline constexpr const char* AllowanceName = "Allowance";
inline constexpr const char* SheetWidthName = "Sheet width";
inline constexpr const char* SheetHeightName = "Sheet height";
} // namespace StockWindowTexts

struct CStockChannel;
struct CStockResult;

class CStockWindow : public QWidget {
public:
    // A separate window that belongs to view and goes with it.
    explicit CStockWindow(CFrustorView& view);
    ~CStockWindow() override;

    // Plans again from the view's assembly, a moment after the last of a run of changes.
    void Refresh();
    // "lamp.tir - Stock & Cost".
    void SetDocumentName(const QString& name);
    // The report as text on the clipboard: the settings, the notes, the figures and the
    // shopping list.
    void CopyToClipboard();
    QString ReportText() const;
    // The print dialog on the program's printer, then the pages; false when cancelled or nothing
    // could be printed.
    bool Print();
    bool PrintOn(QPrinter& printer);
    // Asks for a file (SVG, DXF or PDF) and writes the sheet layouts to it at real size.
    bool ExportLayouts();
    void ShowHelp();

    // True while a plan waits to start or runs.
    bool Busy() const;
    // The plan shown, valid when the last plan succeeded; otherwise Problem says why.
    const CStockPlan& Plan() const { return Current; }
    bool PlanValid() const { return Valid; }
    QString ProblemText() const;
    QString FiguresText() const;
    // The options as the fields hold them now; false with problem set when a field's text is not
    // a length.
    bool ReadOptions(CStockOptions& options, std::string& problem) const;

    // Export asks here for the file to write (suggested name and filter); empty cancels.
    std::function<QString(const QString& suggested, const QString& filter)> AskFileName;
    QString WrittenFile;

    CDimensionEdit* KerfField() const { return KerfEdit; }
    CDimensionEdit* SpacingField() const { return SpacingEdit; }
    CDimensionEdit* MarginField() const { return MarginEdit; }
    CDimensionEdit* AllowanceField() const { return AllowanceEdit; }
    CDimensionEdit* SheetWidthField() const { return SheetWidthEdit; }
    CDimensionEdit* SheetHeightField() const { return SheetHeightEdit; }
    QCheckBox* TemplatesBox() const { return TemplatesCheck; }
    CStockSheetsView* SheetsView() const { return Sheets; }
    QProgressBar* ProgressBar() const { return Progress; }
    QPushButton* CopyButton() const { return CopyBtn; }
    QPushButton* PrintButton() const { return PrintBtn; }
    QPushButton* ExportButton() const { return ExportBtn; }
    QDialog* HelpWindow() const { return Help; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StartPlan();
    // Takes the result's plan: a plan of a million pieces is not held twice.
    void Deliver(CStockResult& result);
    void ShowPlan();
    // The user's library, or the default when there is none yet or it is broken (with a note).
    void LoadLibrary(CMaterialLibrary& library, std::string& source, std::string& note) const;
    int LengthFormat() const;

    CFrustorView& View;
    CStockPlan Current;
    bool Valid = false;
    std::string Problem;
    std::vector<std::string> Notes;
    std::vector<std::string> Report;
    // The options and the library the plan shown was made with, for the printed heading.
    CStockOptions PlannedOptions;
    std::string LibrarySource;
    int PlannedFormat = 0;

    int Generation = 0;
    bool Pending = false;
    bool Running = false;
    std::shared_ptr<CStockChannel> Channel;

    CDimensionEdit* KerfEdit = nullptr;
    CDimensionEdit* SpacingEdit = nullptr;
    CDimensionEdit* MarginEdit = nullptr;
    CDimensionEdit* AllowanceEdit = nullptr;
    CDimensionEdit* SheetWidthEdit = nullptr;
    CDimensionEdit* SheetHeightEdit = nullptr;
    QCheckBox* TemplatesCheck = nullptr;
    CStockSheetsView* Sheets = nullptr;
    QLabel* Figures = nullptr;
    QLabel* Status = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QDialog* Help = nullptr;
    QTimer* Debounce = nullptr;
    QTimer* ProgressPoll = nullptr;
};
