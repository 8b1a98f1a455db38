// The "Cut List" window of a document view: the table of tiles to cut with their sizes, areas,
// foil and saw settings, the totals with the waste allowance below it, and Copy, Print and Help.
#pragma once

#include "cutlist/CutList.h"
#include "cutlist/CutListText.h"

#include <QWidget>

class CFrustorView;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace CutListWindowTexts {
inline constexpr const char* Waste = "&Waste allowance:";
inline constexpr const char* Copy = "&Copy";
inline constexpr const char* Print = "&Print...";
inline constexpr const char* Help = "&Help";
inline constexpr const char* Close = "Close";
inline constexpr const char* HelpCaption = "Cut List Help";
inline constexpr const char* HelpResource = ":/help/cutlist.txt";
} // namespace CutListWindowTexts

class CCutListWindow : public QWidget {
public:
    // A separate window that belongs to view and goes with it.
    explicit CCutListWindow(CFrustorView& view);

    // Reads the cut list again from the view's model, in the view's length format.
    void Refresh();
    // "lamp.tir - Cut List".
    void SetDocumentName(const QString& name);
    // The table as tab-separated text on the clipboard.
    void CopyToClipboard();
    // The header and the selected rows (Ctrl+C in the table), the whole table when none is
    // selected.
    void CopySelectedRows();
    // The print dialog on the program's printer, then the pages; false when cancelled or nothing
    // could be printed. The wider table of mitered tiers is offered in landscape.
    bool Print();
    bool PrintOn(QPrinter& printer);
    void ShowHelp();
    // As wide as the table's columns, within the screen.
    void FitToTable();

    const CCutList& List() const { return Current; }
    const CCutListTable& Table() const { return Shown; }
    QTableWidget* TableWidget() const { return Grid; }
    QLabel* TotalsLabel() const { return TotalsText; }
    QDoubleSpinBox* WasteBox() const { return Waste; }
    QPushButton* CopyButton() const { return CopyBtn; }
    QPushButton* PrintButton() const { return PrintBtn; }
    QPushButton* HelpButton() const { return HelpBtn; }
    // The help window once it was asked for.
    QDialog* HelpWindow() const { return Help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTable();
    void ShowTotals();

    CFrustorView& View;
    CCutList Current;
    CCutListTable Shown;
    QTableWidget* Grid = nullptr;
    QLabel* TotalsText = nullptr;
    QDoubleSpinBox* Waste = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QDialog* Help = nullptr;
};
