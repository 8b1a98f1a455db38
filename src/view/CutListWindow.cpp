// The cut list window, and the view's part in it: making it, and keeping it up to date.
#include "view/CutListWindow.h"

#include "cutlist/CutListPages.h"
#include "platform/qt/QtDeviceContext.h"
#include "print/PagePlan.h"
#include "units/Dimension.h"
#include "view/ColorSwatch.h"
#include "view/FrustorView.h"
#include "view/HistoryWindow.h"
#include "view/StockWindow.h"
#include "view/ToolWindowSupport.h"
#include "view/UserMaterials.h"
#include "view/ViewPrinting.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// A tool window of its document: kept above it by the window manager, and named after it so
// that the cut lists of several documents are told apart.
CCutListWindow::CCutListWindow(CFrustorView& view) : QWidget(&view, Qt::Tool), View(view) {
    SetDocumentName(view.DocumentName);
    // Closing only hides the window, so the view's pointer stays good and ShowCutList can bring
    // back the same window with its size. The view, as parent, deletes it in the end.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Grid = new QTableWidget(this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // CopySelectedRows asks for selectedRows(), which counts only rows selected in full.
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->setVisible(false);
    Grid->setWordWrap(false);
    // Tab leaves the table for the next control rather than walking its cells: the arrow keys
    // move within it.
    Grid->setTabKeyNavigation(false);
    // Ctrl+C in the table copies whole rows under the header, not the one cell under the cursor.
    Grid->installEventFilter(this);
    TotalsText = new QLabel(this);
    TotalsText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TotalsText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* wasteLabel = new QLabel(QString::fromUtf8(CutListWindowTexts::Waste), this);
    Waste = new QDoubleSpinBox(this);
    // Typed and shown with a decimal point whatever the desktop's language, as every number.
    Waste->setLocale(QLocale::c());
    // Range and decimals come before setValue, since the box clamps and rounds a value at the
    // moment it is set: with one decimal 12.34 becomes 12.3.
    Waste->setRange(0.0, MaxWastePercent);
    Waste->setDecimals(1);
    Waste->setSuffix(QStringLiteral(" %"));
    const SettingsStore* store = View.DisplaySettings();
    // Set before valueChanged is connected, so opening the window does not write the stored
    // percentage back. Without a store the default stands.
    Waste->setValue(store != nullptr ? StoredWastePercent(*store) : DefaultWastePercent);
    // valueChanged waits for Enter, a step or the loss of focus, so typing 15 does not store and
    // show 1 on the way.
    Waste->setKeyboardTracking(false);
    wasteLabel->setBuddy(Waste);
    CopyBtn = new QPushButton(QString::fromUtf8(CutListWindowTexts::Copy), this);
    PrintBtn = new QPushButton(QString::fromUtf8(CutListWindowTexts::Print), this);
    HelpBtn = new QPushButton(QString::fromUtf8(CutListWindowTexts::Help), this);
    auto* close = new QPushButton(QString::fromUtf8(CutListWindowTexts::Close), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(wasteLabel);
    buttons->addWidget(Waste);
    buttons->addStretch(1);
    for (QPushButton* b : {CopyBtn, PrintBtn, HelpBtn, close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(TotalsText);
    layout->addLayout(buttons);

    connect(Waste, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        Current.SetWaste(value);
        // The next cut list, of this document or another, starts from the allowance chosen.
        if (SettingsStore* settings = View.DisplaySettings())
            StoreWastePercent(*settings, value);
        // Takes only the totals of a freshly made table. The cells in Shown and Grid are left as
        // they are, so the selection and the column widths survive a change of the allowance.
        Shown.Totals = CutListTable(Current, LengthFormat(View.Decimal, View.Metric)).Totals;
        ShowTotals();
    });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { Print(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Works from whichever control of the window has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(1100, 420);
}

// Rebuilds from the model outwards: Current holds the figures, Shown the same as text in the
// view's length format, and the widgets show Shown. Copying and printing read Shown too, so they
// match what was last refreshed. The allowance comes from the box, not the store, so the choice
// made in this window holds.
void CCutListWindow::Refresh() {
    Current = MakeCutList(View.Scene.Model, View.Model(), Waste->value());
    // Read each time: the Materials dialog may have renamed a glass since.
    Current.SetMaterialNames(UserMaterialNames());
    Shown = CutListTable(Current, LengthFormat(View.Decimal, View.Metric));
    ShowTable();
    ShowTotals();
}

void CCutListWindow::ShowTable() {
    // Deletes the old items and headings; the table owns the items handed to it below.
    Grid->clear();
    Grid->setColumnCount(static_cast<int>(Shown.Header.size()));
    Grid->setRowCount(static_cast<int>(Shown.Cells.size()));
    QStringList headings;
    for (const std::string& heading : Shown.Header) {
        std::string top, unit;
        SplitCutListHeading(heading, top, unit);
        headings.push_back(unit.empty() ? Text(top) : Text(top + "\n" + unit));
    }
    Grid->setHorizontalHeaderLabels(headings);
    const int last = static_cast<int>(Shown.Header.size()) - 1;
    for (int r = 0; r < static_cast<int>(Shown.Cells.size()); ++r) {
        const auto& cells = Shown.Cells[static_cast<size_t>(r)];
        // Row r of the text belongs to Current.Rows[r]. Text rows beyond those get null here, and
        // with it neither swatch nor grey.
        const CCutListRow* row = r < static_cast<int>(Current.Rows.size())
                                     ? &Current.Rows[static_cast<size_t>(r)]
                                     : nullptr;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(Text(cells[static_cast<size_t>(c)]));
            // Numbers line up on the right; the tier, the material and the colour read from the
            // left.
            item->setTextAlignment(Qt::AlignVCenter |
                                   (c == 0 || c >= last - 1 ? Qt::AlignLeft : Qt::AlignRight));
            if (c == last && row != nullptr)
                item->setIcon(ColorSwatch(row->Color));
            if (row != nullptr && !row->Solved)
                item->setForeground(QColor(127, 127, 127));
            Grid->setItem(r, c, item);
        }
    }
    // Done after filling, as it measures the cells; FitToTable then adds up the widths found here.
    Grid->resizeColumnsToContents();
}

// Needs a filled table: the width is the sum of the columns plus frame, scroll bar and margins, so
// ShowCutList calls it after Refresh.
void CCutListWindow::FitToTable() {
    int width = 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < Grid->columnCount(); ++c)
        width += Grid->columnWidth(c);
    width += layout()->contentsMargins().left() + layout()->contentsMargins().right();
    const QScreen* screen = this->screen();
    // Nine tenths of the usable screen, 1728 of 1920 pixels; with no screen known the width wanted
    // is its own limit.
    const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : width;
    // Room for the rows up to a dozen, the totals and the buttons below them.
    const int rows = std::min(Grid->rowCount(), 12);
    const int wanted = Grid->horizontalHeader()->sizeHint().height() +
                       rows * Grid->verticalHeader()->defaultSectionSize() +
                       Grid->horizontalScrollBar()->sizeHint().height() + 2 * Grid->frameWidth() +
                       TotalsText->sizeHint().height() + 80;
    // std::clamp needs its upper bound no lower than its lower one, so room is raised to 600
    // first: a room of 576 gives a window 600 wide.
    resize(std::clamp(width, 600, std::max(room, 600)), std::max(wanted, 300));
}

void CCutListWindow::ShowTotals() {
    QStringList lines;
    for (const std::string& line : Shown.Totals)
        lines.push_back(Text(line));
    TotalsText->setText(lines.join(QLatin1Char('\n')));
}

void CCutListWindow::CopyToClipboard() {
    QApplication::clipboard()->setText(Text(CutListTabText(Shown)));
}

bool CCutListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid only for key events. Returning true
    // keeps the event from the table, whose own copying would put a single cell on the clipboard.
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopySelectedRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CCutListWindow::CopySelectedRows() {
    const QModelIndexList selected = Grid->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        CopyToClipboard();
        return;
    }
    std::vector<int> rows;
    // Grid rows serve as indexes into Shown, which holds because the table is left unsorted;
    // turning sorting on would break the match.
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    QApplication::clipboard()->setText(Text(CutListTabRows(Shown, rows)));
}

bool CCutListWindow::Print() {
    QPrinter& printer = View.Printer();
    // The printer is shared with the tier pages: the cut list's orientation is its own.
    const QPageLayout::Orientation kept = printer.pageLayout().orientation();
    if (Current.Mitered)
        printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // Cancelling skips PrintOn altogether. The old orientation goes back in either case, which
    // also drops one chosen in the dialog.
    const bool printed = View.ExecDialog(dialog) == QDialog::Accepted && PrintOn(printer);
    printer.setPageOrientation(kept);
    return printed;
}

// Draws on the printer as it is already set up: its resolution and printable area in pixels go
// into metrics, then the pages are laid out before the first is drawn.
bool CCutListWindow::PrintOn(QPrinter& printer) {
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const CPageMetrics metrics = MakePageMetrics(printer.logicalDpiX(), printer.logicalDpiY(),
                                                 printable.width(), printable.height());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Made after begin because it measures text through the active painter, on the printer itself.
    QtDeviceContext measure(painter, true);
    CCutListHeading heading;
    heading.Title = windowTitle().toStdString();
    heading.Lines =
        CutListSettingsLines(Current, View.Model(), LengthFormat(View.Decimal, View.Metric));
    const CCutListPages pages(Shown, measure, metrics.PageWidth, metrics.PageHeight, heading);
    return PaintPrinterPages(printer, painter, pages.PageCount(),
                             [&pages](DeviceContext& dc, int page) { pages.DrawPage(dc, page); });
}

void CCutListWindow::ShowHelp() {
    Help = ShowToolWindowHelp(*this, Help, CutListWindowTexts::HelpCaption,
                              CutListWindowTexts::HelpResource);
}

void CCutListWindow::SetDocumentName(const QString& name) {
    const QString title = QString::fromUtf8(CutListTexts::Title);
    setWindowTitle(name.isEmpty() ? title : name + QStringLiteral(" - ") + title);
}

void CFrustorView::SetDocumentName(const QString& name) {
    // Kept as well as passed on: a cut list window made later takes its title from here in its
    // constructor.
    DocumentName = name;
    if (CutListWindow)
        CutListWindow->SetDocumentName(name);
    if (HistoryWindow)
        HistoryWindow->SetDocumentName(name);
    if (StockCostWindow)
        StockCostWindow->SetDocumentName(name);
}

// The first call makes the window and fits it to the filled table. Later calls refresh the
// contents but keep the size the user gave it, and bring it to the front if it was covered or
// closed.
void CFrustorView::ShowCutList() {
    const bool first = !CutListWindow;
    if (first)
        CutListWindow = new CCutListWindow(*this);
    CutListWindow->Refresh();
    if (first)
        CutListWindow->FitToTable();
    CutListWindow->show();
    CutListWindow->raise();
    CutListWindow->activateWindow();
}

// A closed window is skipped, since ShowCutList refreshes it before showing it again.
void CFrustorView::RefreshCutList() {
    if (CutListWindow && CutListWindow->isVisible())
        CutListWindow->Refresh();
}

// Null until ShowCutList has made the window.
CCutListWindow* CFrustorView::CutList() const {
    return CutListWindow.data();
}
