// The export dialog, laid out in dialog units like the program's other dialogs.
#include "view/ExportPatternsDlg.h"

#include "document/SafeFileWrite.h"
#include "pattern/PatternExport.h"
#include "pattern/PatternFormats.h"
#include "pattern/PatternSheets.h"
#include "pattern/PatternTexts.h"
#include "pattern/qt/PatternPdfFile.h"
#include "platform/qt/QtDeviceContext.h"
#include "units/Dimension.h"
#include "view/DialogUnits.h"
#include "view/DimensionEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

using namespace PatternDialogTexts;

// A black frame showing the layout on the stock.
class CLayoutPreview : public QWidget {
public:
    CLayoutPreview(const CExportPatternsDlg& dialog, QWidget* parent)
        : QWidget(parent), Dialog(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QtDeviceContext dc(painter);
        if (Dialog.LayoutValid())
            DrawPatternPreview(dc, Dialog.Layout(), {2, 2, width() - 2, height() - 2});
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    const CExportPatternsDlg& Dialog;
};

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

} // namespace

CExportPatternsDlg::CExportPatternsDlg(const C3DViewState& scene, const Assembly& assembly,
                                       int lengthFormat, const QPageSize& printerPage,
                                       QWidget* parent)
    : QDialog(parent), Scene(scene), Model(assembly), LengthFormat(lengthFormat),
      PrinterPage(printerPage) {
    setWindowTitle(QString::fromUtf8(Title));
    setModal(true);
    const CDialogUnits du(font());
    setFixedSize(du.X(328), du.Y(216));
    auto label = [this, &du](const char* text, int y, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(du.Rect(7, y + 2, 62, 10));
        l->setBuddy(buddy);
    };
    auto box = [this, &du](const char* text, QRect r) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        b->setGeometry(du.Rect(r.x(), r.y(), r.width(), r.height()));
        return b;
    };
    auto combo = [this, &du](std::initializer_list<const char*> items, int y) {
        auto* c = new QComboBox(this);
        for (const char* item : items)
            c->addItem(QString::fromUtf8(item));
        c->setGeometry(du.Rect(72, y, 88, 13));
        return c;
    };
    auto length = [this, &du](int y) {
        auto* f = new CDimensionEdit(this);
        f->SetFormat(LengthFormat);
        f->setGeometry(du.Rect(72, y, 88, 13));
        return f;
    };

    // Created in tab order, top to bottom.
    TierPieces = box(Tiers, {7, 7, 60, 10});
    TierList = new QLineEdit(this);
    TierList->setPlaceholderText(QString::fromUtf8(AllTiersHint));
    TierList->setGeometry(du.Rect(72, 20, 88, 13));
    label(OnlyTiers, 20, TierList);
    TopTemplate = box(PatternDialogTexts::TopTemplate, {7, 37, 145, 10});
    BottomTemplate = box(PatternDialogTexts::BottomTemplate, {7, 50, 145, 10});
    FormatBox = combo({}, 64);
    for (const CPatternFormatInfo& f : PatternFormats())
        FormatBox->addItem(QString::fromUtf8(f.Title));
    label(PatternDialogTexts::Format, 64, FormatBox);
    SurfaceBox = combo({SurfaceAutomatic, SurfaceInside, SurfaceOutside}, 80);
    label(PatternDialogTexts::Surface, 80, SurfaceBox);
    Allowance = length(96);
    label(PatternDialogTexts::Allowance, 96, Allowance);
    CopiesBox = combo({CopiesOne, CopiesAll}, 112);
    label(Copies, 112, CopiesBox);
    StockWidth = length(128);
    label(PatternDialogTexts::StockWidth, 128, StockWidth);
    Spacing = length(144);
    label(PatternDialogTexts::Spacing, 144, Spacing);
    Labels = box(PatternDialogTexts::Labels, {7, 162, 80, 10});
    PaperBox = combo({PaperLetter, PaperA4, PaperPrinter}, 176);
    label(PatternDialogTexts::Paper, 176, PaperBox);
    Overlap = length(192);
    label(PatternDialogTexts::Overlap, 192, Overlap);

    Preview = new CLayoutPreview(*this, this);
    Preview->setGeometry(du.Rect(168, 7, 153, 128));
    Report = new QLabel(this);
    Report->setGeometry(du.Rect(168, 139, 153, 52));
    Report->setWordWrap(true);
    Report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ExportPush = new QPushButton(QString::fromUtf8(Export), this);
    ExportPush->setGeometry(du.Rect(214, 195, 50, 14));
    ExportPush->setDefault(true);
    ClosePush = new QPushButton(QString::fromUtf8(Close), this);
    ClosePush->setGeometry(du.Rect(271, 195, 50, 14));
    FitTextsToFont(*this);

    SetChoices(CPatternOptions(), PatternFormatIndex(PatternFormat::Svg), PatternPaperLetter);
    for (QCheckBox* b : {TierPieces, TopTemplate, BottomTemplate, Labels})
        connect(b, &QCheckBox::toggled, this, [this] { Refresh(); });
    for (QComboBox* c : {FormatBox, SurfaceBox, CopiesBox, PaperBox})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    for (QLineEdit* e :
         std::initializer_list<QLineEdit*>{TierList, Allowance, StockWidth, Spacing, Overlap})
        connect(e, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(ExportPush, &QPushButton::clicked, this, [this] { ExportFile(); });
    connect(ClosePush, &QPushButton::clicked, this, &QDialog::reject);
    TierPieces->setFocus();
}

void CExportPatternsDlg::SetChoices(const CPatternOptions& o, int format, int paper) {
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
    PaperBox->setCurrentIndex(std::clamp(paper, 0, 2));
    Overlap->SetValue(o.Overlap);
    Refresh();
}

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
    o.Paper = PaperBox->currentIndex() == PatternPaperA4 ? PatternPaper::A4 : PatternPaper::Letter;
    o.Overlap = Overlap->GetValue();
    return o;
}

int CExportPatternsDlg::Format() const {
    return FormatBox->currentIndex();
}

int CExportPatternsDlg::Paper() const {
    return PaperBox->currentIndex();
}

QString CExportPatternsDlg::ReportText() const {
    return Report->text();
}

void CExportPatternsDlg::Refresh() {
    const CPatternOptions o = Choices();
    std::vector<int> tiers;
    std::vector<std::string> notes;
    Valid = false;
    Problem.clear();
    if (!ParseTierList(TierList->text(), tiers))
        Problem = BadTierList;
    // A length field whose text is not wholly a length says so, and nothing is exported from
    // the number its text starts with (the overlap only counts for printed sheets).
    const bool sheets = PatternFormatAt(Format()).Sheets;
    for (const auto& [field, name] :
         {std::pair<const CDimensionEdit*, const char*>{Allowance, PatternTexts::AllowanceName},
          {StockWidth, PatternTexts::StockWidthName},
          {Spacing, PatternTexts::SpacingName},
          {Overlap, PatternTexts::OverlapName}}) {
        if (Problem.empty() && (field != Overlap || sheets))
            Problem = field->TextProblem(name);
    }
    if (Problem.empty())
        Problem = CheckPatternOptions(o, LengthFormat);
    if (Problem.empty())
        Valid = BuildPatternLayout(Scene, Model, o, CurrentLayout, notes, Problem);
    QStringList lines;
    if (Valid) {
        for (const std::string& line : PatternReport(CurrentLayout, LengthFormat))
            lines << QString::fromStdString(line);
        for (const std::string& note : notes)
            lines << QString::fromStdString(note);
    } else {
        lines << QString::fromStdString(Problem);
    }
    Report->setText(lines.join('\n'));
    // Paper and overlap only matter to the printed sheets.
    PaperBox->setEnabled(sheets);
    Overlap->setEnabled(sheets);
    ExportPush->setEnabled(Valid);
    Preview->update();
}

void CExportPatternsDlg::ExportFile() {
    Refresh();
    if (!Valid)
        return;
    const CPatternFormatInfo& format = PatternFormatAt(Format());
    const QString ending = QString::fromUtf8(format.Ending);
    const QString suggested = QStringLiteral("pattern") + ending;
    const QString filter = QString::fromUtf8(format.Filter);
    QString path = AskFileName ? AskFileName(suggested, filter)
                               : QFileDialog::getSaveFileName(this, QString::fromUtf8(Title),
                                                              suggested, filter);
    if (path.isEmpty())
        return;
    if (!path.endsWith(ending, Qt::CaseInsensitive))
        path += ending;
    const CPatternOptions o = Choices();
    CPatternFileChoices choices;
    choices.Metric = (LengthFormat & DF_CM) != 0;
    choices.Labels = o.Labels;
    QPageSize paper(QPageSize::Letter);
    if (Paper() == PatternPaperA4)
        paper = QPageSize(QPageSize::A4);
    else if (Paper() == PatternPaperPrinter && PrinterPage.isValid())
        paper = PrinterPage;
    choices.Page = PatternPageLayout(paper);
    choices.Overlap = o.Overlap;
    std::string bytes, error;
    CSheetPlan plan;
    const bool written = PatternFileBytes(format.Id, CurrentLayout, choices, bytes, plan, error) &&
                         WriteFileReplacing(path.toStdString(), bytes, error);
    if (!written) {
        if (ShowMessage)
            ShowMessage(QString::fromStdString(error));
        return;
    }
    WrittenFile = path;
    accept();
}
