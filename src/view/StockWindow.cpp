// The Stock & Cost window, and the view's part in it: making it, and keeping it up to date.
#include "view/StockWindow.h"

#include "cutlist/CutList.h"
#include "document/SafeFileWrite.h"
#include "model/Assembly.h"
#include "pattern/PatternFormats.h"
#include "pattern/qt/PatternPdfFile.h"
#include "platform/qt/QtDeviceContext.h"
#include "print/PagePlan.h"
#include "render3d/ModelBuild.h"
#include "stock/StockPages.h"
#include "stock/StockReport.h"
#include "stock/StockSettings.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/StockSheetsView.h"
#include "view/ToolWindowSupport.h"
#include "view/UserMaterials.h"
#include "view/ViewPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>
#include <utility>

// What one plan made, on the planning thread, for the window.
struct CStockResult {
    // The window's Generation when this plan was started; Deliver drops the result if the window's
    // count has moved on since.
    int Generation = 0;
    bool Valid = false;
    CStockPlan Plan;
    std::string Problem;
};

// How a plan made on another thread finds the window, and how the window stops it: the window
// empties Receiver when it goes, so that a late result is dropped instead of reaching a window
// that is gone.
struct CStockChannel {
    // Held by the planning thread while it reads Receiver and posts to it, and by the window's
    // destructor while it clears Receiver.
    std::mutex Lock;
    CStockWindow* Receiver = nullptr;
    // Set to stop the plan under way; its progress in thousandths.
    std::atomic<bool> Stop{false};
    std::atomic<int> Permille{0};
};

namespace {

using namespace StockWindowTexts;

// Changes closer together than this make one plan.
constexpr int DebounceMs = 150;
// The planning thread only stores a number; the window reads it at this pace, so progress needs no
// signals between threads.
constexpr int ProgressPollMs = 100;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The channel is shared, not owned: a running plan holds its own reference, so the channel
// outlives a window destroyed in the meantime.
CStockWindow::CStockWindow(CFrustorView& view)
    : QWidget(&view, Qt::Tool), View(view), Channel(std::make_shared<CStockChannel>()) {
    Channel->Receiver = this;
    SetDocumentName(view.DocumentName);
    // Closing only hides the window, so its fields and last plan are still there when the view
    // shows it again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* options = new QGridLayout;
    int column = 0;
    // Each field takes two grid columns, a label and its edit, and moves column past them; column
    // is set back to 0 before the second row.
    auto field = [this, options, &column](const char* label, int row) {
        auto* edit = new CDimensionEdit(this);
        auto* l = new QLabel(QString::fromUtf8(label), this);
        l->setBuddy(edit);
        options->addWidget(l, row, column);
        options->addWidget(edit, row, column + 1);
        column += 2;
        return edit;
    };
    KerfEdit = field(Kerf, 0);
    SpacingEdit = field(Spacing, 0);
    MarginEdit = field(Margin, 0);
    AllowanceEdit = field(Allowance, 0);
    column = 0;
    SheetWidthEdit = field(Sheet, 1);
    auto* by = new QLabel(QString::fromUtf8(SheetBy), this);
    options->addWidget(by, 1, column++, Qt::AlignRight);
    SheetHeightEdit = new CDimensionEdit(this);
    options->addWidget(SheetHeightEdit, 1, column++);
    TemplatesCheck = new QCheckBox(QString::fromUtf8(Templates), this);
    options->addWidget(TemplatesCheck, 1, column, 1, 2);
    // The four fields of the first row fill columns 0 to 7; the empty column 8 takes the spare
    // width, so the fields stay together at the left.
    options->setColumnStretch(8, 1);

    Sheets = new CStockSheetsView(this);
    Figures = new QLabel(this);
    Figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Figures->setMargin(6);
    auto* figuresArea = new QScrollArea(this);
    figuresArea->setWidget(Figures);
    figuresArea->setWidgetResizable(true);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(Sheets);
    split->addWidget(figuresArea);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // Room for the figures' longest lines ("Red cathedral glass (#ff0000), sheet 12 in by 12 in
    // at 0.00 each") beside two sheets at the readable scale.
    split->setSizes({620, 440});

    Status = new QLabel(this);
    Status->setWordWrap(true);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 1000);
    Progress->setFormat(QString::fromUtf8(Planning));
    Progress->setTextVisible(true);
    Progress->hide();
    CopyBtn = new QPushButton(QString::fromUtf8(Copy), this);
    // The text is qualified because the class's own Print hides the constant of that name; Help
    // below is qualified for the same reason.
    PrintBtn = new QPushButton(QString::fromUtf8(StockWindowTexts::Print), this);
    ExportBtn = new QPushButton(QString::fromUtf8(Export), this);
    HelpBtn = new QPushButton(QString::fromUtf8(StockWindowTexts::Help), this);
    auto* close = new QPushButton(QString::fromUtf8(Close), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Status, 1);
    buttons->addWidget(Progress, 1);
    for (QPushButton* b : {CopyBtn, PrintBtn, ExportBtn, HelpBtn, close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // Without a settings store the fields start from the defaults of CStockOptions.
    CStockOptions stored;
    if (const SettingsStore* store = View.DisplaySettings())
        ReadStockSettings(*store, stored);
    const int format = LengthFormat();
    for (CDimensionEdit* edit :
         {KerfEdit, SpacingEdit, MarginEdit, AllowanceEdit, SheetWidthEdit, SheetHeightEdit})
        edit->SetFormat(format);
    KerfEdit->SetValue(stored.Kerf);
    SpacingEdit->SetValue(stored.Spacing);
    MarginEdit->SetValue(stored.Margin);
    AllowanceEdit->SetValue(stored.Allowance);
    SheetWidthEdit->SetValue(stored.SheetWidth);
    SheetHeightEdit->SetValue(stored.SheetHeight);
    TemplatesCheck->setChecked(stored.Templates);

    Debounce = new QTimer(this);
    Debounce->setSingleShot(true);
    Debounce->setInterval(DebounceMs);
    connect(Debounce, &QTimer::timeout, this, [this] { StartPlan(); });
    ProgressPoll = new QTimer(this);
    ProgressPoll->setInterval(ProgressPollMs);
    connect(ProgressPoll, &QTimer::timeout, this,
            [this] { Progress->setValue(Channel->Permille.load()); });
    // Connected only after the stored values are in, so that filling the fields does not count as
    // a change and start a plan.
    for (CDimensionEdit* edit :
         {KerfEdit, SpacingEdit, MarginEdit, AllowanceEdit, SheetWidthEdit, SheetHeightEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(TemplatesCheck, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { Print(); });
    connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportLayouts(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Both need a valid plan; ShowPlan turns them on when one arrives. Copy stays on, since the
    // report can also carry a problem's text.
    for (QPushButton* b : {PrintBtn, ExportBtn})
        b->setEnabled(false);
    resize(1100, 700);
}

// Does not wait for a running plan. Under the lock, the thread has either posted its result
// already, which Qt discards along with the window, or it will find Receiver null and post
// nothing. Stop makes it give up early.
CStockWindow::~CStockWindow() {
    std::lock_guard<std::mutex> lock(Channel->Lock);
    Channel->Receiver = nullptr;
    Channel->Stop = true;
}

// Ctrl+C copies the report, except where a field holds the focus and copies its own text: the
// key is claimed here before the main window's Copy, which a tool window's keys would reach.
bool CStockWindow::event(QEvent* event) {
    // Accepting the override only keeps the shortcut from firing; Qt then sends the same keys as
    // an ordinary press, which reaches keyPressEvent unless the focused field uses it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CStockWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

int CStockWindow::LengthFormat() const {
    return ::LengthFormat(View.Decimal, View.Metric);
}

void CStockWindow::SetDocumentName(const QString& name) {
    const QString title = QString::fromUtf8(Title);
    setWindowTitle(name.isEmpty() ? title : name + QStringLiteral(" - ") + title);
}

// The single entry for every change, whether of an option or of the design: it makes the plan
// shown out of date and restarts the pause. Nothing is planned here; StartPlan does that when the
// timer runs out or when the stopped plan has been delivered.
void CStockWindow::Refresh() {
    // The fields follow Metric and Decimal Notation; their values stay as they are.
    const int format = LengthFormat();
    for (CDimensionEdit* edit :
         {KerfEdit, SpacingEdit, MarginEdit, AllowanceEdit, SheetWidthEdit, SheetHeightEdit}) {
        if (edit->GetFormat() != format) {
            // New text in the field would signal a change and call Refresh again from inside
            // itself.
            const QSignalBlocker blocker(edit);
            edit->SetFormat(format);
        }
    }
    // From here on, a result still on its way carries an older number and is dropped on arrival.
    ++Generation;
    Pending = true;
    // The plan under way is of an older design or older options: it stops, and the newer one
    // starts once it has.
    if (Running)
        Channel->Stop = true;
    // Starting a running timer begins its pause anew: changes at 0, 100 and 200 ms make one plan,
    // at 350 ms.
    Debounce->start();
}

// Pending covers the pause and the wait for a stopped plan to end; Running covers the plan itself,
// until its result is delivered.
bool CStockWindow::Busy() const {
    return Pending || Running;
}

// Stops at the first field that does not read and leaves its message in problem. The options are
// to be used only on true: after a failed check they are already filled with the rejected values.
bool CStockWindow::ReadOptions(CStockOptions& options, std::string& problem) const {
    // A length field whose text is not wholly a length says so, and nothing is planned from the
    // number its text starts with: the field keeps the text for the user to mend.
    const std::pair<const CDimensionEdit*, const char*> fields[] = {
        {KerfEdit, KerfName},
        {SpacingEdit, SpacingName},
        {MarginEdit, MarginName},
        {AllowanceEdit, AllowanceName},
        {SheetWidthEdit, SheetWidthName},
        {SheetHeightEdit, SheetHeightName}};
    for (const auto& [field, name] : fields) {
        problem = field->TextProblem(name);
        if (!problem.empty())
            return false;
    }
    options.Kerf = KerfEdit->GetValue();
    options.Spacing = SpacingEdit->GetValue();
    options.Margin = MarginEdit->GetValue();
    options.Allowance = AllowanceEdit->GetValue();
    options.SheetWidth = SheetWidthEdit->GetValue();
    options.SheetHeight = SheetHeightEdit->GetValue();
    options.Templates = TemplatesCheck->isChecked();
    // Each field may read well and the values still not do as a whole; an empty message means they
    // pass.
    problem = CheckStockOptions(options, LengthFormat());
    return problem.empty();
}

// Starts from the default materials and replaces them only if the user's file loads. A missing
// file is normal and passes without a word; one that fails to load leaves the defaults in use and
// puts the reason in note.
void CStockWindow::LoadLibrary(CMaterialLibrary& library, std::string& source,
                               std::string& note) const {
    const std::string path = UserMaterialLibraryPath();
    library = DefaultMaterials();
    source = LibraryDefault;
    note.clear();
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path)))
        return;
    std::string error;
    // Loaded into a library of its own, so that a file failing halfway cannot leave the defaults
    // partly overwritten.
    CMaterialLibrary read;
    if (LoadMaterialsFile(path, read, error)) {
        library = std::move(read);
        source = LibraryFrom + path;
    } else {
        note = LibraryBroken + error;
    }
}

// Runs on the window's thread, from the timer or from Deliver. One plan runs at a time: if one is
// still under way, this returns with Pending set, and Deliver calls again once that plan has
// ended.
void CStockWindow::StartPlan() {
    if (Running)
        return;
    Pending = false;
    const int generation = Generation;
    const int format = LengthFormat();
    CStockOptions options;
    std::string problem;
    if (!ReadOptions(options, problem)) {
        // The plan shown stays; the message says what to mend.
        Status->setText(Text(problem));
        return;
    }
    // Only options that passed the check are stored, so a half-typed value never replaces the last
    // good one.
    if (SettingsStore* store = View.DisplaySettings())
        WriteStockSettings(*store, options);
    CMaterialLibrary library;
    std::string source, libraryNote;
    LoadLibrary(library, source, libraryNote);
    // Kept because the report and the printed heading state the options planned with, not what the
    // fields have come to hold since.
    PlannedOptions = options;
    LibrarySource = source;
    PlannedFormat = format;

    // The thread works on copies only: the view's model and assembly go on changing meanwhile.
    auto settings = std::make_shared<C3DModel>();
    CopyBuildSettings(*settings, View.Scene.Model);
    auto assembly = std::make_shared<Assembly>(View.Model());
    Running = true;
    // The flag is shared by all runs. It can be cleared here because Running was false: the
    // previous thread posts its result as its last act and no longer reads the flag.
    Channel->Stop = false;
    Channel->Permille = 0;
    Progress->setValue(0);
    Progress->show();
    ProgressPoll->start();
    Status->setText(QString());
    // The task captures the channel and not the window; it may reach the window only through
    // Receiver, under the lock.
    std::shared_ptr<CStockChannel> channel = Channel;
    QThreadPool::globalInstance()->start([channel, generation, settings, assembly, options,
                                          library = std::move(library), format, libraryNote]() {
        auto result = std::make_shared<CStockResult>();
        result->Generation = generation;
        // Serves both ways: the share done goes out as thousandths, 0.25 as 250, and a false
        // return tells the planner to stop.
        const StockProgress progress = [&channel](double done) {
            channel->Permille = static_cast<int>(done * 1000.0);
            return !channel->Stop.load();
        };
        result->Valid = PlanStockRingByRing(*settings, *assembly, library, options, result->Plan,
                                            result->Problem, format, progress);
        // A stopped plan will be dropped, so the cut list for its foil is not worked out.
        if (result->Valid && !channel->Stop.load()) {
            // The foil is the cut list's: every piece wrapped round its perimeter.
            PriceFoil(result->Plan, MakeCutListTierByTier(*settings, *assembly).Totals.Foil,
                      library);
        }
        // Put first, and also when planning failed, so that the user learns the default materials
        // were used.
        if (!libraryNote.empty())
            result->Plan.Notes.insert(result->Plan.Notes.begin(), libraryNote);
        // The lock is held until the call is posted; released sooner, it would let the window be
        // destroyed between the test and the post.
        std::lock_guard<std::mutex> lock(channel->Lock);
        if (channel->Receiver != nullptr) {
            CStockWindow* window = channel->Receiver;
            // Queued, so Deliver runs on the window's thread, where widgets may be touched. The
            // shared result lives until then. A stopped plan is posted too, since only Deliver
            // clears Running.
            QMetaObject::invokeMethod(
                window, [window, result] { window->Deliver(*result); }, Qt::QueuedConnection);
        }
    });
}

// Ends a run, whether it finished, failed or was stopped, and takes over its result if nothing has
// changed since it began.
void CStockWindow::Deliver(CStockResult& result) {
    Running = false;
    ProgressPoll->stop();
    Progress->hide();
    // Say plan 4 was running when an edit made the count 5. If the pause ran out meanwhile,
    // StartPlan turned back at Running and the timer will not fire again, so the plan is started
    // here. If the pause still runs, the timer will start it.
    if (result.Generation != Generation) {
        // Changed meanwhile: this result is dropped; the newer one starts now unless its pause
        // is still running.
        if (Pending && !Debounce->isActive())
            StartPlan();
        return;
    }
    Valid = result.Valid;
    Problem = result.Problem;
    // The sheets view points at Current and its rows index into it, so ShowPlan must follow before
    // control returns to the event loop and a paint can come.
    Current = std::move(result.Plan);
    Notes = Current.Notes;
    // Written in the format the plan was started with, which its notes and problem text were made
    // for as well.
    Report = Valid ? StockReport(Current, PlannedFormat) : std::vector<std::string>();
    ShowPlan();
}

void CStockWindow::ShowPlan() {
    // The view keeps this pointer; Current is a member, so its address holds from plan to plan.
    // Without a valid plan the view is emptied.
    Sheets->SetPlan(Valid ? &Current : nullptr);
    Figures->setText(FiguresText());
    Status->setText(Valid ? QString() : Text(Problem));
    for (QPushButton* b : {PrintBtn, ExportBtn})
        b->setEnabled(Valid);
}

// Returns whatever the status line says now, which after an export is the name of the file
// written.
QString CStockWindow::ProblemText() const {
    return Status->text();
}

// Notes come first, then the report, with a blank line only when both are there. After a failed
// plan the report is empty and the problem closes the text.
QString CStockWindow::FiguresText() const {
    QStringList lines;
    for (const std::string& note : Notes)
        lines << Text(note);
    if (!Notes.empty() && !Report.empty())
        lines << QString();
    for (const std::string& line : Report)
        lines << Text(line);
    if (!Valid && !Problem.empty())
        lines << Text(Problem);
    return lines.join(QLatin1Char('\n'));
}

// Puts the title, the options planned with and the source of the materials above the figures, so
// that pasted text explains itself.
QString CStockWindow::ReportText() const {
    QStringList lines;
    lines << windowTitle();
    for (const std::string& line : StockSettingsLines(PlannedOptions, PlannedFormat))
        lines << Text(line);
    lines << Text(LibrarySource) << QString() << FiguresText();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void CStockWindow::CopyToClipboard() {
    QApplication::clipboard()->setText(ReportText());
}

bool CStockWindow::Print() {
    if (!Valid)
        return false;
    QPrinter& printer = View.Printer();
    QPrintDialog dialog(&printer, this);
    return View.ExecDialog(dialog) == QDialog::Accepted && PrintOn(printer);
}

// Apart from the dialog, so it prints on any printer already set up. The pages are laid out in
// full before the first is drawn, because the painter needs their count.
bool CStockWindow::PrintOn(QPrinter& printer) {
    if (!Valid)
        return false;
    // The printable area in the printer's own pixels, margins taken off; the pages are divided to
    // fit this size.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const CPageMetrics metrics = MakePageMetrics(printer.logicalDpiX(), printer.logicalDpiY(),
                                                 printable.width(), printable.height());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Measures through the printer's painter, so that text is fitted with the widths it will have
    // on paper.
    QtDeviceContext measure(painter, true);
    CStockHeading heading;
    heading.Title = windowTitle().toStdString();
    heading.Lines = StockSettingsLines(PlannedOptions, PlannedFormat);
    heading.Lines.push_back(LibrarySource);
    // The same notes and report as the window shows, passed as lines for the pages to place.
    std::vector<std::string> lines = Notes;
    lines.insert(lines.end(), Report.begin(), Report.end());
    const CStockPages pages(Current, lines, measure, metrics.PageWidth, metrics.PageHeight,
                            heading);
    return PaintPrinterPages(printer, painter, pages.PageCount(),
                             [&pages](DeviceContext& dc, int page) { pages.DrawPage(dc, page); });
}

// Asks for a path, lets its ending choose the format, builds the whole file in memory and then
// writes it. Returns false without a valid plan, on cancel or on failure; a failure shows its
// reason in the status line.
bool CStockWindow::ExportLayouts() {
    if (!Valid)
        return false;
    QStringList filters;
    for (const CPatternFormatInfo& f : PatternFormats())
        filters << QString::fromUtf8(f.Filter);
    QString suggested =
        QString::fromUtf8(ExportDefaultName) + QString::fromUtf8(PatternFormats().front().Ending);
    // The document's file, as its frame names it: the layouts are suggested beside it.
    for (QWidget* w = View.parentWidget(); w != nullptr; w = w->parentWidget()) {
        // The nearest parent with a file path wins. Only the last ending of its name is cut:
        // "lamp.v2.abc" suggests a name that starts with "lamp.v2".
        if (!w->windowFilePath().isEmpty()) {
            const QFileInfo document(w->windowFilePath());
            suggested =
                QDir(document.absolutePath())
                    .filePath(document.completeBaseName() + QString::fromUtf8(ExportSuffix) +
                              QString::fromUtf8(PatternFormats().front().Ending));
            break;
        }
    }
    const QString filter = filters.join(QStringLiteral(";;"));
    QString selected;
    // AskFileName, when set, takes the place of the dialog. No filter is chosen then, so selected
    // stays empty and a path without a known ending gets the first format.
    QString path = AskFileName ? AskFileName(suggested, filter)
                               : QFileDialog::getSaveFileName(this, QString::fromUtf8(ExportTitle),
                                                              suggested, filter, &selected);
    if (path.isEmpty())
        return false;
    // An ending typed by the user counts for more than the filter picked in the dialog.
    const CPatternFormatInfo* format = PatternFormatOfPath(path.toStdString());
    if (format == nullptr) {
        // No known ending typed: the one of the filter chosen is added.
        format = &PatternFormats().front();
        for (const CPatternFormatInfo& f : PatternFormats())
            if (selected == QString::fromUtf8(f.Filter))
                format = &f;
        // Added to the name, not put in place of what follows its last dot, so "lamp.v2" keeps its
        // "v2".
        path += QString::fromUtf8(format->Ending);
    }
    CPatternFileChoices choices;
    // Follows the units the plan was made in, even if the view has switched since.
    choices.Metric = (PlannedFormat & DF_CM) != 0;
    choices.Page = PatternPageLayout(View.Printer().pageLayout().pageSize());
    std::string bytes, error;
    // The writers of frustor-cli plan -o: a PDF prints each sheet by itself.
    const bool written =
        PatternLayoutsFileBytes(format->Id, StockSheetLayouts(Current), StockSheetsLayout(Current),
                                choices, bytes, error) &&
        WriteFileReplacing(path.toStdString(), bytes, error);
    // The file is written only if its bytes could be made, so error holds the message of whichever
    // step failed. WrittenFile keeps the last export that succeeded.
    if (!written) {
        Status->setText(Text(error));
        return false;
    }
    WrittenFile = QFileInfo(path).absoluteFilePath();
    Status->setText(QString::fromUtf8(Written) + WrittenFile);
    return true;
}

void CStockWindow::ShowHelp() {
    Help = ShowToolWindowHelp(*this, Help, HelpCaption, HelpResource);
}

// The window is made on first use and then kept. It is refreshed on each showing, because
// RefreshStockCost passes over it while hidden and the design may have changed in that time.
void CFrustorView::ShowStockCost() {
    if (!StockCostWindow)
        StockCostWindow = new CStockWindow(*this);
    StockCostWindow->Refresh();
    StockCostWindow->show();
    StockCostWindow->raise();
    StockCostWindow->activateWindow();
}

// A hidden window is left out of date on purpose, which saves planning sheets nobody is looking
// at.
void CFrustorView::RefreshStockCost() {
    if (StockCostWindow && StockCostWindow->isVisible())
        StockCostWindow->Refresh();
}

// Null until the window has been shown for the first time; after that it may be hidden, so callers
// must not take it as visible.
CStockWindow* CFrustorView::StockCost() const {
    return StockCostWindow.data();
}
