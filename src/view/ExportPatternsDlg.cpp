// The export dialog, laid out to grow with its window: the choices on the left, the preview and
// the report on the right.
#include "view/ExportPatternsDlg.h"

#include "document/SafeFileWrite.h"
#include "pattern/PatternExport.h"
#include "pattern/PatternFormats.h"
#include "pattern/PatternPieces.h"
#include "pattern/PatternTexts.h"
#include "pattern/qt/PatternPdfFile.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/PatternPreview.h"
#include "view/UserMaterials.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <mutex>
#include <utility>

// What one layout made: the pieces packed, and the printed sheets when asked.
struct CPatternLayoutResult {
    // The value of the dialog's counter when this layout was asked for; Deliver() drops the result
    // if the counter has moved on since.
    int Generation = 0;
    bool Valid = false;
    CPatternLayout Layout;
    bool HasPlan = false;
    CSheetPlan Plan;
    // Filled in two steps: first by reading the pieces, then by packing them and planning the
    // sheets. A valid layout can have notes too.
    std::vector<std::string> Notes;
    // Why there is no pattern; shown in place of the report when Valid is false.
    std::string Problem;
};

// How a layout made on another thread finds the dialog: through this, which the dialog empties
// when it closes, so that a late result is dropped instead of reaching a dialog that is gone.
struct CPatternLayoutChannel {
    // Guards Receiver. The worker holds it while it posts to the dialog and the destructor while
    // it clears the pointer, so the dialog cannot go away in the middle of a post.
    std::mutex Lock;
    CExportPatternsDlg* Receiver = nullptr;
};

namespace {

using namespace PatternDialogTexts;

// Changes closer together than this make one layout.
constexpr int DebounceMs = 150;
// A layout that takes longer than this shows that it is working.
constexpr int BusyAfterMs = 300;

// Reads a comma-separated list such as "2, 5,11" into {2, 5, 11}; order and duplicates are kept.
// Blank text, or the hint itself, gives an empty list and true. An empty part, as in "2,,5", a
// part that is not a number, or one outside 0 to 99999 gives false and leaves the tiers read so
// far, here {2}, in the list.
bool ParseTierList(const QString& text, std::vector<int>& tiers) {
    tiers.clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QString::fromUtf8(AllTiersHint))
        return true;
    for (const QString& part : trimmed.split(',')) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < 0 || value > 99999)
            return false;
        tiers.push_back(value);
    }
    return true;
}

// The steps after the pieces are read from the model: on copies only.
void FinishLayout(std::vector<CPatternPiece> pieces, const CPatternOptions& options, bool sheets,
                  const CPatternFileChoices& choices, CPatternLayoutResult& result) {
    // May run on a pool thread, so it works on its arguments alone and must not touch the dialog,
    // the scene or the assembly.
    result.Valid = FinishPatternLayout(std::move(pieces), options, result.Layout, result.Notes,
                                       result.Problem);
    if (result.Valid && sheets) {
        std::string why;
        // Sheets that cannot be planned do not spoil the layout: Valid stays true, HasPlan stays
        // false and the reason joins the notes.
        result.HasPlan = PlanPatternSheets(result.Layout, choices, result.Plan, why);
        if (!result.HasPlan)
            result.Notes.push_back(why);
    }
}

} // namespace

CExportPatternsDlg::CExportPatternsDlg(const C3DModel& scene, const Assembly& assembly,
                                       int lengthFormat, const QPageSize& printerPage,
                                       QWidget* parent)
    : QDialog(parent), Scene(scene), Model(assembly), LengthFormat(lengthFormat),
      PrinterPage(printerPage), Channel(std::make_shared<CPatternLayoutChannel>()),
      MaterialNames(UserMaterialNames()) {
    // From here a worker can find the dialog; the destructor takes the pointer out again.
    Channel->Receiver = this;
    setWindowTitle(QString::fromUtf8(Title));
    setModal(true);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout(this);
    auto* choices = new QGridLayout;
    grid->addLayout(choices, 0, 0);
    // Shared by reference with the helpers below, each of which takes the next row. The order of
    // the calls is thus the order on the screen.
    int row = 0;
    auto label = [this, choices, &row](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        choices->addWidget(l, row, 0);
        choices->addWidget(buddy, row, 1);
        ++row;
    };
    auto box = [this, choices, &row](const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        choices->addWidget(b, row++, 0, 1, 2);
        return b;
    };
    auto combo = [this](std::initializer_list<const char*> items) {
        auto* c = new QComboBox(this);
        for (const char* item : items)
            c->addItem(QString::fromUtf8(item));
        return c;
    };
    auto length = [this]() {
        auto* f = new CDimensionEdit(this);
        f->SetFormat(LengthFormat);
        return f;
    };

    // Created in tab order, top to bottom.
    TierPieces = box(Tiers);
    TierList = new QLineEdit(this);
    TierList->setPlaceholderText(QString::fromUtf8(AllTiersHint));
    label(OnlyTiers, TierList);
    TopTemplate = box(PatternDialogTexts::TopTemplate);
    BottomTemplate = box(PatternDialogTexts::BottomTemplate);
    // Filled from PatternFormats() in its own order, so the list index is the format index that
    // Format() returns.
    FormatBox = combo({});
    for (const CPatternFormatInfo& f : PatternFormats())
        FormatBox->addItem(QString::fromUtf8(f.Title));
    label(PatternDialogTexts::Format, FormatBox);
    // The order must match PatternSurface, as the index is cast to it and back.
    SurfaceBox = combo({SurfaceAutomatic, SurfaceInside, SurfaceOutside});
    label(PatternDialogTexts::Surface, SurfaceBox);
    Allowance = length();
    label(PatternDialogTexts::Allowance, Allowance);
    // Index 1 stands for all copies in SetChoices() and Choices().
    CopiesBox = combo({CopiesOne, CopiesAll});
    label(Copies, CopiesBox);
    StockWidth = length();
    label(PatternDialogTexts::StockWidth, StockWidth);
    Spacing = length();
    label(PatternDialogTexts::Spacing, Spacing);
    Labels = box(PatternDialogTexts::Labels);
    // Same order as PatternPaperChoice, whose values are compared with the index.
    PaperBox = combo({PaperLetter, PaperA4, PaperPrinter});
    label(PatternDialogTexts::Paper, PaperBox);
    Overlap = length();
    label(PatternDialogTexts::Overlap, Overlap);
    // The empty row after the last choice takes the spare height, which keeps the choices together
    // at the top when the window grows.
    choices->setRowStretch(row, 1);

    Preview = new CPatternPreview(this);
    Preview->setToolTip(QString::fromUtf8(PreviewHint));
    grid->addWidget(Preview, 0, 1);
    Report = new QLabel(this);
    Report->setWordWrap(true);
    Report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(Report, 1, 1);
    Busy = new QProgressBar(this);
    // Equal ends make Qt show a moving busy bar, since the layout reports no progress.
    Busy->setRange(0, 0);
    Busy->setFormat(QString::fromUtf8(LayingOut));
    Busy->setTextVisible(true);
    Busy->hide();
    grid->addWidget(Busy, 2, 1);

    auto* bottom = new QHBoxLayout;
    Written = new QLabel(this);
    Written->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bottom->addWidget(Written, 1);
    OpenFilePush = new QPushButton(QString::fromUtf8(OpenFile), this);
    OpenFolderPush = new QPushButton(QString::fromUtf8(OpenFolder), this);
    ExportPush = new QPushButton(QString::fromUtf8(Export), this);
    ExportPush->setDefault(true);
    ClosePush = new QPushButton(QString::fromUtf8(Close), this);
    for (QPushButton* b : {OpenFilePush, OpenFolderPush})
        b->setEnabled(false);
    for (QPushButton* b : {OpenFilePush, OpenFolderPush, ExportPush, ClosePush})
        bottom->addWidget(b);
    grid->addLayout(bottom, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    resize(900, 600);

    Debounce = new QTimer(this);
    // Each start() restarts the timer, so it fires once the changes pause. Changes at 0, 100 and
    // 200 ms give a single layout at about 350 ms.
    Debounce->setSingleShot(true);
    Debounce->setInterval(DebounceMs);
    connect(Debounce, &QTimer::timeout, this, [this] { StartLayout(); });
    BusyDelay = new QTimer(this);
    BusyDelay->setSingleShot(true);
    BusyDelay->setInterval(BusyAfterMs);
    // Running is asked again when the timer fires, so the bar stays hidden if no layout is under
    // way by then.
    connect(BusyDelay, &QTimer::timeout, this, [this] { Busy->setVisible(Running); });

    // Before the connections, so the first values do not each ask for a layout. The Refresh() at
    // the end of SetChoices() starts the timer, and the first preview comes once the event loop
    // runs.
    SetChoices(CPatternOptions(), 0, PatternPaperLetter);
    for (QCheckBox* b : {TierPieces, TopTemplate, BottomTemplate, Labels})
        connect(b, &QCheckBox::toggled, this, [this] { Refresh(); });
    for (QComboBox* c : {FormatBox, SurfaceBox, CopiesBox, PaperBox})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    // The list type is spelled out because the fields are of two classes; they are handled here
    // through their common base QLineEdit.
    for (QLineEdit* e :
         std::initializer_list<QLineEdit*>{TierList, Allowance, StockWidth, Spacing, Overlap})
        connect(e, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(ExportPush, &QPushButton::clicked, this, [this] { ExportFile(); });
    connect(ClosePush, &QPushButton::clicked, this, &QDialog::reject);
    auto open = [this](const QString& path) {
        if (OpenPath)
            OpenPath(path);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    // The path is read at the click, not at the connection, so the button opens the file of the
    // latest export.
    connect(OpenFilePush, &QPushButton::clicked, this, [this, open] { open(WrittenFile); });
    connect(OpenFolderPush, &QPushButton::clicked, this,
            [this, open] { open(QFileInfo(WrittenFile).absolutePath()); });
    TierPieces->setFocus();
}

CExportPatternsDlg::~CExportPatternsDlg() {
    // Waits at most while a worker posts its result, not for a layout to finish. A result posted
    // before this is discarded by Qt together with the dialog; a later one finds Receiver null.
    std::lock_guard<std::mutex> lock(Channel->Lock);
    Channel->Receiver = nullptr;
}

void CExportPatternsDlg::SetChoices(const CPatternOptions& o, int format, int paper) {
    // Silences the fields until the function returns, so filling all of them leads to the one
    // Refresh() below instead of one per changed field.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(TierPieces),     QSignalBlocker(TierList),  QSignalBlocker(TopTemplate),
        QSignalBlocker(BottomTemplate), QSignalBlocker(FormatBox), QSignalBlocker(SurfaceBox),
        QSignalBlocker(Allowance),      QSignalBlocker(CopiesBox), QSignalBlocker(StockWidth),
        QSignalBlocker(Spacing),        QSignalBlocker(Labels),    QSignalBlocker(PaperBox),
        QSignalBlocker(Overlap)};
    (void)blockers;
    TierPieces->setChecked(o.TierPieces);
    QStringList tiers;
    for (int t : o.Tiers)
        tiers << QString::number(t);
    TierList->setText(tiers.join(','));
    TopTemplate->setChecked(o.TopTemplate);
    BottomTemplate->setChecked(o.BottomTemplate);
    FormatBox->setCurrentIndex(PatternFormatIndex(PatternFormatAt(format).Id));
    SurfaceBox->setCurrentIndex(static_cast<int>(o.Surface));
    Allowance->SetValue(o.Allowance);
    CopiesBox->setCurrentIndex(o.AllCopies ? 1 : 0);
    StockWidth->SetValue(o.StockWidth);
    Spacing->SetValue(o.Spacing);
    Labels->setChecked(o.Labels);
    // A number outside the list is brought to its nearest end: -1 gives Letter, 7 gives the
    // printer's page.
    PaperBox->setCurrentIndex(std::clamp(paper, 0, 2));
    Overlap->SetValue(o.Overlap);
    Refresh();
}

// Reads the fields as they stand, without judging them. The result of ParseTierList() is ignored,
// so a faulty list can come back cut short; ReadPieces() parses the text again to report it.
CPatternOptions CExportPatternsDlg::Choices() const {
    CPatternOptions o;
    o.TierPieces = TierPieces->isChecked();
    ParseTierList(TierList->text(), o.Tiers);
    o.TopTemplate = TopTemplate->isChecked();
    o.BottomTemplate = BottomTemplate->isChecked();
    o.Surface = static_cast<PatternSurface>(SurfaceBox->currentIndex());
    o.Allowance = Allowance->GetValue();
    o.AllCopies = CopiesBox->currentIndex() == 1;
    o.StockWidth = StockWidth->GetValue();
    o.Spacing = Spacing->GetValue();
    o.Labels = Labels->isChecked();
    // These options know only A4 and Letter, so the printer's page counts as Letter here. The page
    // the sheets are really planned on comes from ChosenPage().
    o.Paper = PaperBox->currentIndex() == PatternPaperA4 ? PatternPaper::A4 : PatternPaper::Letter;
    o.Overlap = Overlap->GetValue();
    o.MaterialNames = MaterialNames;
    return o;
}

int CExportPatternsDlg::Format() const {
    return FormatBox->currentIndex();
}

int CExportPatternsDlg::Paper() const {
    return PaperBox->currentIndex();
}

void CExportPatternsDlg::SetDocumentPath(const QString& path) {
    DocumentPath = path;
}

QString CExportPatternsDlg::SuggestedName() const {
    const QString ending = QString::fromUtf8(PatternFormatAt(Format()).Ending);
    if (DocumentPath.isEmpty())
        return QString::fromUtf8(DefaultName) + ending;
    const QFileInfo document(DocumentPath);
    // completeBaseName() removes only the last ending, so a document lamp.v2.xyz keeps "lamp.v2"
    // in the suggested name.
    return QDir(document.absolutePath())
        .filePath(document.completeBaseName() + QString::fromUtf8(NameSuffix) + ending);
}

QString CExportPatternsDlg::ReportText() const {
    return Report->text();
}

QString CExportPatternsDlg::WrittenText() const {
    return Written->text();
}

QPageSize CExportPatternsDlg::ChosenPage() const {
    if (Paper() == PatternPaperA4)
        return QPageSize(QPageSize::A4);
    // Without a valid printer page the choice falls through to Letter, so a usable size is
    // returned in every case.
    if (Paper() == PatternPaperPrinter && PrinterPage.isValid())
        return PrinterPage;
    return QPageSize(QPageSize::Letter);
}

void CExportPatternsDlg::Refresh() {
    // Paper and overlap only matter to the printed sheets.
    const bool sheets = PatternFormatAt(Format()).Sheets;
    PaperBox->setEnabled(sheets);
    Overlap->setEnabled(sheets);
    // Makes any layout still running out of date: its result carries the older number and
    // Deliver() will not show it.
    ++Generation;
    // Set at once, not when the timer fires, so LayoutBusy() is true from the moment of the change
    // and an export in between does not use the old layout.
    Pending = true;
    // Export stays ready meanwhile: it lays out the choices itself when the preview lags.
    ExportPush->setEnabled(true);
    Debounce->start();
}

// The first step of a layout, on this thread: the choices checked and the pieces read from the
// model. False with the result's problem set when there is no pattern.
struct CPatternLayoutRequest {
    CPatternOptions Options;
    CPatternFileChoices File;
    bool Sheets = false;
    std::vector<CPatternPiece> Pieces;
};

// Reads the widgets, the scene and the assembly, so it must run on the dialog's thread. The checks
// go in order and the first problem found is kept: the tier list, the length fields, then the
// options as a whole. The pieces are read only when none of them objects.
bool CExportPatternsDlg::ReadPieces(CPatternLayoutRequest& request,
                                    CPatternLayoutResult& result) const {
    request.Options = Choices();
    request.File.Page = PatternPageLayout(ChosenPage());
    request.File.Overlap = request.Options.Overlap;
    request.Sheets = PatternFormatAt(Format()).Sheets;
    std::vector<int> tiers;
    if (!ParseTierList(TierList->text(), tiers))
        result.Problem = BadTierList;
    // A length field whose text is not wholly a length says so, and nothing is exported from
    // the number its text starts with (the overlap only counts for printed sheets).
    for (const auto& [field, name] :
         {std::pair<const CDimensionEdit*, const char*>{Allowance, PatternTexts::AllowanceName},
          {StockWidth, PatternTexts::StockWidthName},
          {Spacing, PatternTexts::SpacingName},
          {Overlap, PatternTexts::OverlapName}}) {
        // Overlap is skipped for formats without sheets: its field is disabled then, and a bad
        // text left in it must not block the export.
        if (result.Problem.empty() && (field != Overlap || request.Sheets))
            result.Problem = field->TextProblem(name);
    }
    if (result.Problem.empty())
        result.Problem = CheckPatternOptions(request.Options, LengthFormat);
    return result.Problem.empty() && LayFlatPieces(Scene, Model, request.Options, request.Pieces,
                                                   result.Notes, result.Problem);
}

// Does both steps of a layout on the calling thread and returns when they are done. ExportFile()
// uses it when it cannot wait for the worker; the result still has to go through Deliver() to be
// shown.
CPatternLayoutResult CExportPatternsDlg::LayOutNow(int generation) const {
    CPatternLayoutResult result;
    result.Generation = generation;
    CPatternLayoutRequest request;
    if (ReadPieces(request, result))
        FinishLayout(std::move(request.Pieces), request.Options, request.Sheets, request.File,
                     result);
    return result;
}

void CExportPatternsDlg::StartLayout() {
    // Pending stays true here, which is how Deliver() knows, when the running layout ends, that
    // another is wanted.
    if (Running)
        return;
    Pending = false;
    const int generation = Generation;
    CPatternLayoutResult quick;
    quick.Generation = generation;
    CPatternLayoutRequest request;
    if (!ReadPieces(request, quick)) {
        // A bad choice is reported straight away without a worker. The generation was taken just
        // above, so Deliver() accepts the result.
        Deliver(quick);
        return;
    }
    Running = true;
    BusyDelay->start();
    // The request and the notes so far move to the other thread, which owns them from now on.
    std::shared_ptr<CPatternLayoutChannel> channel = Channel;
    // The closure captures the channel and no pointer to the dialog, because the dialog may close
    // while the layout runs. It is mutable so that the pieces and notes can be moved on instead of
    // copied.
    QThreadPool::globalInstance()->start([channel, generation, request = std::move(request),
                                          notes = std::move(quick.Notes)]() mutable {
        auto result = std::make_shared<CPatternLayoutResult>();
        result->Generation = generation;
        // Notes from reading the pieces go in first, so those of the packing follow them in the
        // report.
        result->Notes = std::move(notes);
        FinishLayout(std::move(request.Pieces), request.Options, request.Sheets, request.File,
                     *result);
        // Taken after the long work, so closing the dialog does not wait for a layout to finish.
        std::lock_guard<std::mutex> lock(channel->Lock);
        if (channel->Receiver != nullptr) {
            CExportPatternsDlg* dialog = channel->Receiver;
            // Queued, so Deliver() runs later on the dialog's thread, where widgets may be
            // touched, and not here under the lock.
            QMetaObject::invokeMethod(
                dialog, [dialog, result] { dialog->Deliver(*result); }, Qt::QueuedConnection);
        }
    });
}

// Every result ends here, whether from a worker, from a failed check or from ExportFile(). It ends
// the busy state, then either takes over the result or drops it as out of date. It must run on the
// dialog's thread.
void CExportPatternsDlg::Deliver(const CPatternLayoutResult& result) {
    Running = false;
    BusyDelay->stop();
    Busy->hide();
    if (result.Generation != Generation) {
        // Changed meanwhile: this result is dropped; the newer one starts now unless its pause
        // is still running.
        if (Pending && !Debounce->isActive())
            StartLayout();
        return;
    }
    Valid = result.Valid;
    CurrentLayout = result.Layout;
    HasPlan = result.HasPlan;
    CurrentPlan = result.Plan;
    Notes = result.Notes;
    Problem = result.Problem;
    ShowResult();
}

void CExportPatternsDlg::ShowResult() {
    QStringList lines;
    if (Valid) {
        for (const std::string& line : PatternReport(CurrentLayout, LengthFormat))
            lines << QString::fromStdString(line);
        if (HasPlan)
            lines << QString::fromStdString(SheetReport(CurrentPlan));
        for (const std::string& note : Notes)
            lines << QString::fromStdString(note);
    } else {
        lines << QString::fromStdString(Problem);
    }
    Report->setText(lines.join('\n'));
    // Takes back the readiness Refresh() gave: after a layout that failed, the button stays off
    // until a choice changes.
    ExportPush->setEnabled(Valid);
    // The preview gets pointers to the dialog's own members, not to the result that was delivered,
    // which may be gone after Deliver() returns.
    Preview->SetLayout(Valid ? &CurrentLayout : nullptr, HasPlan ? &CurrentPlan : nullptr,
                       Labels->isChecked());
}

void CExportPatternsDlg::ExportFile() {
    // What is written is what the choices give now, whether or not the preview has caught up.
    if (LayoutBusy() || !Valid) {
        // Stops the layout that was due, since the one made here covers the same choices.
        Debounce->stop();
        Pending = false;
        // Raising the counter first makes this result the current one and any worker's result out
        // of date, so a late delivery cannot replace what is about to be written.
        const CPatternLayoutResult now = LayOutNow(++Generation);
        Running = false;
        Deliver(now);
    }
    // Deliver() has already put the reason into the report, so no message is needed and no file
    // name is asked for.
    if (!Valid)
        return;
    const CPatternFormatInfo& format = PatternFormatAt(Format());
    const QString ending = QString::fromUtf8(format.Ending);
    const QString filter = QString::fromUtf8(format.Filter);
    QString path = AskFileName ? AskFileName(SuggestedName(), filter)
                               : QFileDialog::getSaveFileName(this, QString::fromUtf8(Title),
                                                              SuggestedName(), filter);
    if (path.isEmpty())
        return;
    // The comparison ignores case, so a name that already ends in capitals does not get the ending
    // twice.
    if (!path.endsWith(ending, Qt::CaseInsensitive))
        path += ending;
    const CPatternOptions o = Choices();
    CPatternFileChoices choices;
    // Follows the unit of the lengths in the dialog: the DF_CM bit of the length format makes the
    // file metric.
    choices.Metric = (LengthFormat & DF_CM) != 0;
    choices.Labels = o.Labels;
    // The same page and overlap that ReadPieces() hands to the preview's plan, so the file's
    // sheets are set up as those on the screen.
    choices.Page = PatternPageLayout(ChosenPage());
    choices.Overlap = o.Overlap;
    std::string bytes, error;
    CSheetPlan plan;
    // The whole content is made in memory first, and the disk is touched only if that succeeded.
    // Either step leaves its reason in error.
    const bool written = PatternFileBytes(format.Id, CurrentLayout, choices, bytes, plan, error) &&
                         WriteFileReplacing(path.toStdString(), bytes, error);
    // On failure WrittenFile, the text and the open buttons keep what an earlier successful export
    // gave them.
    if (!written) {
        if (ShowMessage)
            ShowMessage(QString::fromStdString(error));
        return;
    }
    // Made absolute because the open buttons and the folder lookup use it later, when a relative
    // path could no longer mean the same place.
    WrittenFile = QFileInfo(path).absoluteFilePath();
    const QString text = QString::fromUtf8(PatternDialogTexts::Written) + WrittenFile;
    Written->setText(text);
    Written->setToolTip(WrittenFile);
    OpenFilePush->setEnabled(true);
    OpenFolderPush->setEnabled(true);
    if (ShowStatus)
        ShowStatus(text);
    setResult(QDialog::Accepted);
}
