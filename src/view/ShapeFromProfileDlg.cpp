// The shape-from-profile dialog.
#include "view/ShapeFromProfileDlg.h"

#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "profile/Drawing.h"
#include "profile/DrawingTexts.h"
#include "render3d/3DViewState.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelBuildGuard.h"
#include "render3d/SceneRenderer.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/ProfileDialogTexts.h"
#include "view/ProfileDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The kinds in the order of the profile box.
const ProfileKind KindOrder[] = {ProfileKind::Cylinder, ProfileKind::Cone,  ProfileKind::Sphere,
                                 ProfileKind::Bell,     ProfileKind::Tulip, ProfileKind::Points};

// Counts the steps, not the points: Refit goes from 0 to 200 inclusive, so the curve gets 201
// points and both its foot and its top are among them. A profile 8 high is sampled every 0.04.
constexpr int CurveSamples = 200;

// The 3D picture of the fitted stack, drawn by the scene renderer; dragging turns it.
class CProfileScenePreview : public QWidget {
public:
    explicit CProfileScenePreview(QWidget* parent)
        : QWidget(parent), View(std::make_unique<C3DViewState>()) {
        setMinimumSize(240, 260);
    }

    // Keeps the address of the assembly, not a copy, because paintEvent draws from it later. The
    // caller must keep the object alive and call again after changing it, since the model is built
    // here and not while painting.
    void ShowAssembly(const Assembly& assembly) {
        Shown = &assembly;
        CopyAssemblySettings(*View, assembly);
        View->Settings.CurrentTier = -1;
        // Results count as valid as soon as one tier has Solved equal to 1. Refit sets Solved to 0
        // in the tiers when nothing fits, which is how a failed fit reaches this picture.
        View->Settings.ResultsValid = false;
        for (const Tier& tier : assembly.Tiers)
            View->Settings.ResultsValid = View->Settings.ResultsValid || tier.Solved == 1;
        // A preview that does not fit in memory is left out; the dialog goes on without it.
        if (!TryBuildModel(*View, assembly))
            View->Settings.ResultsValid = false;
        PlaceCamera();
        update();
    }

    QSize sizeHint() const override { return {320, 420}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (Shown == nullptr)
            return;
        // Taken from the widget at each paint, so a resized preview is drawn at its new size
        // without a resize handler.
        View->ClientRect = {0, 0, width(), height()};
        View->ModelRect = {0, 0, width(), height()};
        // The preview turns by dragging, so the rotation arrows are kept out of sight.
        View->RotatorRect = {-100, -100, -60, -60};
        QtDeviceContext dc(painter);
        // DrawScene has to be given a prompt; this one lives for a single paint and whatever it
        // holds is dropped with it.
        CRecordingUserPrompt quiet;
        DrawScene(*View, *Shown, dc, quiet);
    }
    void mousePressEvent(QMouseEvent* e) override { Last = e->position(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        // Half a degree for each pixel: a drag of 100 pixels to the right adds 50 degrees. fmod
        // keeps the sign, so the angle stays between -360 and 360 however long the user goes on
        // turning.
        Azimuth = std::fmod(Azimuth + (e->position().x() - Last.x()) * 0.5, 360.0);
        // Widget y grows downwards, so dragging down lowers the elevation: 40 pixels down from -20
        // gives -40. The limits stop the camera just short of looking straight along the axis.
        Elevation = std::clamp(Elevation - (e->position().y() - Last.y()) * 0.5, -89.0, 89.0);
        // Moved on with each event, so the next one adds only its own step and not the whole
        // distance from the press.
        Last = e->position();
        PlaceCamera();
        update();
    }

private:
    // The angles are written first because FitEyePoint is given the whole view and must find the
    // new ones in it. Needed after a turn and after a change of assembly alike.
    void PlaceCamera() {
        View->Camera.Azimuth = Azimuth;
        View->Camera.Elevation = Elevation;
        View->Camera.EyePoint = FitEyePoint(*View);
    }

    std::unique_ptr<C3DViewState> View;
    // Not owned. Null until the first ShowAssembly, and paintEvent then leaves a plain white area.
    const Assembly* Shown = nullptr;
    double Azimuth = 0.0;
    // Negative elevations look down on the stack.
    double Elevation = -20.0;
    QPointF Last;
};

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// A choice whose Alt key chooses it at once (not a moment later, as a button shows itself
// pressed) and then puts the focus in the field that belongs to it, if any, with the text
// selected, so that what is typed next goes there.
template <typename Button> class CChoiceWithField : public Button {
public:
    CChoiceWithField(const QString& text, QWidget* parent) : Button(text, parent) {}

    // The field to move to, not owned; it stays null for a choice that has none, such as the
    // aligned seams box.
    QWidget* Field = nullptr;

protected:
    // Takes over an unambiguous shortcut completely. An ambiguous one, where several widgets share
    // the key, goes on to the base class with the other events.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
            if (!this->isEnabled())
                return true;
            // click() runs the toggled handlers before it returns. For the strips box that means
            // EnableChoices has already enabled the strip field when the next line asks whether it
            // is enabled, so the focus can go there at the first key press.
            this->click();
            if (Field != nullptr && this->isChecked() && Field->isEnabled()) {
                Field->setFocus(Qt::ShortcutFocusReason);
                if (auto* line = qobject_cast<QLineEdit*>(Field))
                    line->selectAll();
                else if (auto* spin = qobject_cast<QAbstractSpinBox*>(Field))
                    spin->selectAll();
            } else {
                // Reached when there is no field, when the field is disabled, or when the key has
                // just unticked a check box: typing into its field would then serve nothing, so
                // the focus stays on the choice.
                this->setFocus(Qt::ShortcutFocusReason);
            }
            return true;
        }
        return Button::event(e);
    }
};

using CRadioWithField = CChoiceWithField<QRadioButton>;
using CCheckWithField = CChoiceWithField<QCheckBox>;

} // namespace

// Preview is a copy that the fits write into, so the caller's assembly stays as it was; the
// colours are taken from that assembly before any fit. Widgets get their starting values before
// the signals are connected, so nothing refits while the dialog is half built. The change of kind
// at the end runs the first fit.
CShapeFromProfileDlg::CShapeFromProfileDlg(const Assembly& current, int format, QWidget* parent)
    : QDialog(parent), Preview(current), Colors(TierColors(current)), Format(format) {
    setWindowTitle(Text(ProfileDialogTexts::Title));
    setModal(true);

    auto* form = new QGridLayout;
    int row = 0;
    // The buddy lets the Alt key of the label reach the field. The row counter is shared with the
    // wider items placed directly in the grid below, so the rows follow the order of the code.
    auto addRow = [&](const char* label, QWidget* field) {
        auto* l = new QLabel(Text(label), this);
        l->setBuddy(field);
        form->addWidget(l, row, 0);
        form->addWidget(field, row, 1);
        ++row;
    };
    Kind = new QComboBox(this);
    for (const char* name : ProfileDialogTexts::Kinds)
        Kind->addItem(Text(name));
    addRow(ProfileDialogTexts::Profile, Kind);
    auto lengthField = [this](double value) {
        auto* field = new CDimensionEdit(this);
        field->SetFormat(Format);
        field->SetValue(value);
        return field;
    };
    // The present stack gives the starting size: its height and its two end diameters.
    double height = 0.0;
    for (const Tier& tier : current.Tiers)
        height += tier.Height;
    // An assembly without tiers has no front or back, so a default Tier supplies the diameters,
    // thickness and tile count the fields open with.
    const Tier first = current.Tiers.empty() ? Tier() : current.Tiers.front();
    const Tier last = current.Tiers.empty() ? Tier() : current.Tiers.back();
    HeightEdit = lengthField(height > 0.0 ? height : 10.0);
    addRow(ProfileDialogTexts::Height, HeightEdit);
    BottomEdit = lengthField(first.BottomDiameter);
    addRow(ProfileDialogTexts::Bottom, BottomEdit);
    TopEdit = lengthField(last.TopDiameter);
    addRow(ProfileDialogTexts::Top, TopEdit);

    auto* pointsLabel = new QLabel(Text(ProfileDialogTexts::PointsLabel), this);
    form->addWidget(pointsLabel, row++, 0, 1, 2);
    Table = new QTableWidget(0, 2, this);
    pointsLabel->setBuddy(Table);
    Table->setHorizontalHeaderLabels(
        {Text(ProfileDialogTexts::PointDiameter), Text(ProfileDialogTexts::PointHeight)});
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setMinimumHeight(130);
    // Tab leaves the table for the next control; the arrow keys move between its cells.
    Table->setTabKeyNavigation(false);
    form->addWidget(Table, row++, 0, 1, 2);
    auto* pointButtons = new QHBoxLayout;
    AddButton = new QPushButton(Text(ProfileDialogTexts::AddPoint), this);
    RemoveButton = new QPushButton(Text(ProfileDialogTexts::RemovePoint), this);
    DrawingButton = new QPushButton(Text(ProfileDialogTexts::FromDrawing), this);
    pointButtons->addWidget(AddButton);
    pointButtons->addWidget(RemoveButton);
    pointButtons->addWidget(DrawingButton);
    form->addLayout(pointButtons, row++, 0, 1, 2);
    DrawingSource = new QLabel(this);
    DrawingSource->setWordWrap(true);
    DrawingSource->hide();
    form->addWidget(DrawingSource, row++, 0, 1, 2);
    Between = new QComboBox(this);
    for (const char* name : ProfileDialogTexts::Interpolations)
        Between->addItem(Text(name));
    addRow(ProfileDialogTexts::Interpolation, Between);

    // A group of two choices, each a radio button with the field that belongs to it (the first
    // is chosen), and a check box below them with its field, if any. Tab goes from each choice
    // to its field.
    auto choiceGroup = [&](const char* title, QRadioButton*& first, const char* firstText,
                           QWidget* firstField, QRadioButton*& second, const char* secondText,
                           QWidget* secondField, QCheckBox*& check, const char* checkText,
                           QWidget* checkField) {
        auto* group = new QGroupBox(Text(title), this);
        auto* grid = new QGridLayout(group);
        // Both radio buttons have the group box as parent, which makes them exclusive within it: a
        // choice of tiers does not undo a choice of tiles.
        auto* a = new CRadioWithField(Text(firstText), group);
        auto* b = new CRadioWithField(Text(secondText), group);
        auto* c = new CCheckWithField(Text(checkText), group);
        a->Field = firstField;
        b->Field = secondField;
        c->Field = checkField;
        // The references are the dialog's own members, so the handlers connected later and the fit
        // use these same buttons.
        first = a;
        second = b;
        check = c;
        grid->addWidget(first, 0, 0);
        grid->addWidget(firstField, 0, 1);
        grid->addWidget(second, 1, 0);
        grid->addWidget(secondField, 1, 1);
        if (checkField != nullptr) {
            grid->addWidget(check, 2, 0);
            grid->addWidget(checkField, 2, 1);
        } else {
            grid->addWidget(check, 2, 0, 1, 2);
        }
        // No toggled handler is connected yet, so this starts no fit; the state that depends on it
        // is set by the EnableChoices call after the connections.
        first->setChecked(true);
        QWidget::setTabOrder(first, firstField);
        QWidget::setTabOrder(firstField, second);
        QWidget::setTabOrder(second, secondField);
        QWidget::setTabOrder(secondField, check);
        if (checkField != nullptr)
            QWidget::setTabOrder(check, checkField);
        form->addWidget(group, row++, 0, 1, 2);
    };
    TierCount = new QSpinBox(this);
    TierCount->setRange(1, MaxProfileTiers);
    // Opens with at least six tiers: a stack of 3 gives 6, a stack of 9 gives 9. The range is set
    // first, so the spin box holds a larger count down to its maximum.
    TierCount->setValue(std::max(6, current.TierCount()));
    ToleranceEdit = lengthField(0.0625);
    StripEdit = lengthField(2.0);
    choiceGroup(ProfileDialogTexts::TiersGroup, EqualButton, ProfileDialogTexts::EqualHeights,
                TierCount, ToleranceChoice, ProfileDialogTexts::WithinTolerance, ToleranceEdit,
                StripChoice, ProfileDialogTexts::Strips, StripEdit);
    Tiles = new QSpinBox(this);
    Tiles->setRange(3, static_cast<int>(MaxTilesPerTier));
    // The range starts at 3, the fewest sides a ring of tiles can have, and a first tier with
    // fewer also opens at 3.
    Tiles->setValue(std::max(3, static_cast<int>(first.NumTiles)));
    WidthEdit = lengthField(2.0);
    choiceGroup(ProfileDialogTexts::TilesGroup, TilesChoice, ProfileDialogTexts::TilesPerTier,
                Tiles, WidthChoice, ProfileDialogTexts::TileWidth, WidthEdit, SeamsChoice,
                ProfileDialogTexts::AlignedSeams, nullptr);

    ThicknessEdit = lengthField(first.Thickness);
    addRow(ProfileDialogTexts::Thickness, ThicknessEdit);
    // The row after the last one takes the spare height, which keeps the fields together at the
    // top when the dialog grows.
    form->setRowStretch(row, 1);

    ProfileView = new CProfileDrawing(this);
    auto* drawingColumn = new QVBoxLayout;
    drawingColumn->addWidget(ProfileView, 1);
    auto* note = new QLabel(Text(ProfileDialogTexts::DrawingNote), this);
    note->setWordWrap(true);
    drawingColumn->addWidget(note);
    SceneView = new CProfileScenePreview(this);

    // The five columns must stay in step with the cells that ShowTiers writes.
    Tiers = new QTableWidget(0, 5, this);
    QStringList columnNames;
    for (const char* name : ProfileDialogTexts::TierColumns)
        columnNames << Text(name);
    Tiers->setHorizontalHeaderLabels(columnNames);
    Tiers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Tiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tiers->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tiers->setTabKeyNavigation(false);
    Tiers->setMinimumHeight(120);
    auto* pictures = new QHBoxLayout;
    pictures->addLayout(drawingColumn, 1);
    pictures->addWidget(SceneView, 1);
    auto* results = new QVBoxLayout;
    results->addLayout(pictures, 3);
    results->addWidget(new QLabel(Text(ProfileDialogTexts::TierTableLabel), this));
    results->addWidget(Tiers, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addLayout(results, 2);

    Status = new QLabel(this);
    Status->setWordWrap(true);
    Ok = new QPushButton(Text(ProfileDialogTexts::Ok), this);
    Ok->setDefault(true);
    auto* cancel = new QPushButton(Text(ProfileDialogTexts::Cancel), this);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(Status, 1);
    bottomRow->addWidget(Ok);
    bottomRow->addWidget(cancel);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns, 1);
    whole->addLayout(bottomRow);

    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the box is filled, because adding the first item already changes the current
    // index, from -1 to 0. The later change to index 2 is therefore a real change and calls
    // KindChanged.
    connect(Kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { KindChanged(); });
    // A typed length refits at once; Tab, Shift+Tab and Enter in the fields do what they do in
    // every dialog.
    for (CDimensionEdit* field :
         {HeightEdit, BottomEdit, TopEdit, ToleranceEdit, StripEdit, WidthEdit, ThicknessEdit})
        connect(field, &QLineEdit::textChanged, this, [this] { Refit(); });
    for (QSpinBox* box : {TierCount, Tiles})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Refit(); });
    // Switching between two radio buttons sends two signals, one from the button going off and one
    // from the button coming on. Refitting on the second alone gives one fit for each switch.
    for (QRadioButton* button : {EqualButton, ToleranceChoice, TilesChoice, WidthChoice})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            EnableChoices();
            if (on)
                Refit();
        });
    for (QCheckBox* box : {StripChoice, SeamsChoice})
        connect(box, &QCheckBox::toggled, this, [this] {
            // Must come before the fit, which reads the enabled state of the strip field and the
            // seams box to know whether they count.
            EnableChoices();
            Refit();
        });
    // Brings the fields into line with the choices made above, which were set before the handlers
    // were connected.
    EnableChoices();
    connect(Between, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Refit(); });
    connect(Table, &QTableWidget::cellChanged, this, [this](int r, int c) { PointEdited(r, c); });
    connect(AddButton, &QPushButton::clicked, this, [this] { AddPointAfterSelection(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveSelectedPoint(); });
    connect(DrawingButton, &QPushButton::clicked, this, [this] { ChooseDrawing(); });
    // The index of a handle is the index of its point, because Refit hands Points itself to the
    // drawing as the handles.
    ProfileView->HandleMoved = [this](int index, const ProfilePoint& p) { MovePoint(index, p); };

    // Opens on the sphere: the dome is what makers most often build from a curve.
    Kind->setCurrentIndex(2);
    Kind->setFocus();
}

CShapeFromProfileDlg::~CShapeFromProfileDlg() = default;

double CShapeFromProfileDlg::Thickness() const {
    return ThicknessEdit->GetValue();
}

// Sets which fields take part and then refits. Points is left alone when a standard kind is
// chosen, so coming back to the custom profile finds the points as they were.
void CShapeFromProfileDlg::KindChanged() {
    const ProfileKind kind = KindOrder[std::clamp(Kind->currentIndex(), 0, 5)];
    const bool points = kind == ProfileKind::Points;
    if (!points)
        LastStandard = kind;
    if (points && Points.empty()) {
        // The custom profile starts from the curve shown before, at five heights.
        CProfile standard;
        std::string message;
        // Should the fields not describe a curve that can be built, the points start from a half
        // ball 8 high and 16 across, so the table is not left empty.
        if (!standard.SetStandard(LastStandard, HeightEdit->GetValue(), BottomEdit->GetValue(),
                                  TopEdit->GetValue(), message))
            standard.SetStandard(ProfileKind::Sphere, 8.0, 16.0, 0.0, message);
        for (int k = 0; k <= 4; ++k) {
            // Quarters of the height, both ends included: a curve 8 high gives points at 0, 2, 4,
            // 6 and 8.
            const double z = standard.Height() * k / 4.0;
            Points.push_back({standard.Diameter(z), z});
        }
    }
    HeightEdit->setEnabled(!points);
    BottomEdit->setEnabled(!points);
    // A cylinder has the same diameter at both ends, so its top field is closed, and TextProblem
    // leaves it unchecked for the same reason.
    TopEdit->setEnabled(!points && kind != ProfileKind::Cylinder);
    Table->setEnabled(points);
    AddButton->setEnabled(points);
    RemoveButton->setEnabled(points);
    Between->setEnabled(points);
    // Has to come before the fit: for a profile of points TextProblem reads the cells of the
    // table, which must already show the present points.
    ShowPoints();
    Refit();
}

// Brings the cells into line with Points, which holds the real values. A text that could not be
// read is replaced as well. Items that exist are reused and written only where the text differs.
void CShapeFromProfileDlg::ShowPoints() {
    // Writing a cell raises cellChanged just as typing does. The flag makes PointEdited ignore
    // these writes, which would otherwise read rounded texts back into the points and start a
    // refit for each cell.
    Writing = true;
    Table->setRowCount(static_cast<int>(Points.size()));
    for (int r = 0; r < static_cast<int>(Points.size()); ++r) {
        const ProfilePoint& p = Points[static_cast<std::size_t>(r)];
        for (int c = 0; c < 2; ++c) {
            const double value = c == 0 ? p.Diameter : p.Height;
            const QString text = QString::fromStdString(FormatDimension(value, Format));
            QTableWidgetItem* item = Table->item(r, c);
            if (item == nullptr)
                Table->setItem(r, c, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
    Writing = false;
}

// Takes a typed cell into Points only if the whole text is a length. Otherwise the point keeps its
// old value, and the refit stops at the cell's text instead of fitting to that old value.
void CShapeFromProfileDlg::PointEdited(int row, int column) {
    if (Writing || row < 0 || row >= static_cast<int>(Points.size()))
        return;
    double value = 0.0;
    // A cell that is not wholly a length keeps its text, to be put right; the refit says why.
    if (CheckLengthText(std::string(), Table->item(row, column)->text().toStdString(), Format,
                        value)
            .empty()) {
        ProfilePoint& p = Points[static_cast<std::size_t>(row)];
        (column == 0 ? p.Diameter : p.Height) = value;
        // Rewrites the cell in the dialog's own format, so the same length typed in another way
        // ends up looking like its neighbours.
        ShowPoints();
    }
    Refit();
}

// Runs for each step of a drag, so the table, fit and pictures follow the mouse. The point is
// stored without checking its place among the others; SetPoints judges that in the refit and its
// message goes to the status line.
void CShapeFromProfileDlg::MovePoint(int index, const ProfilePoint& point) {
    if (index < 0 || index >= static_cast<int>(Points.size()))
        return;
    Points[static_cast<std::size_t>(index)] = point;
    ShowPoints();
    Refit();
}

void CShapeFromProfileDlg::AddPointAfterSelection() {
    if (Points.size() < 2)
        return;
    // Without a current row the value is -1, which counts as the first point.
    std::size_t at = static_cast<std::size_t>(std::max(0, Table->currentRow()));
    // A new point halfway to the next one up (or down from the top point).
    if (at + 1 >= Points.size())
        at = Points.size() - 2;
    // With heights 0, 2, 4, 6, 8 and the last row current, the step above turns 4 into 3, and the
    // new point lands at height 7 as index 4. The midpoint is worked out before insert runs;
    // afterwards these references may point at moved memory and must not be used.
    const ProfilePoint& a = Points[at];
    const ProfilePoint& b = Points[at + 1];
    Points.insert(Points.begin() + static_cast<std::ptrdiff_t>(at + 1),
                  {(a.Diameter + b.Diameter) / 2.0, (a.Height + b.Height) / 2.0});
    ShowPoints();
    // The new point becomes current, so pressing the button again halves the gap above it: between
    // 0 and 2 the first press gives 1, the second 1.5.
    Table->setCurrentCell(static_cast<int>(at + 1), 0);
    Refit();
}

void CShapeFromProfileDlg::RemoveSelectedPoint() {
    const int r = Table->currentRow();
    // Two points are the least that make a curve, and the least that AddPointAfterSelection can
    // work from, so the last two cannot be removed.
    if (Points.size() <= 2 || r < 0 || r >= static_cast<int>(Points.size()))
        return;
    Points.erase(Points.begin() + r);
    ShowPoints();
    Refit();
}

// Returns the first complaint about a text that the present choices use, or an empty string.
// Fields that play no part are passed over, so a half-typed length in a closed field does not
// block the dialog.
std::string CShapeFromProfileDlg::TextProblem(ProfileKind kind) const {
    using namespace ProfileDialogTexts;
    std::vector<std::pair<const CDimensionEdit*, const char*>> fields = {
        {ThicknessEdit, ThicknessName}};
    // Put in front of the thickness, so that with several bad texts the height is reported first.
    if (kind != ProfileKind::Points)
        fields.insert(fields.begin(), {{HeightEdit, HeightName}, {BottomEdit, BottomName}});
    if (kind != ProfileKind::Points && kind != ProfileKind::Cylinder)
        fields.push_back({TopEdit, TopName});
    if (ToleranceChoice->isChecked())
        fields.push_back({ToleranceEdit, ToleranceName});
    if (StripEdit->isEnabled())
        fields.push_back({StripEdit, StripName});
    if (WidthChoice->isChecked())
        fields.push_back({WidthEdit, TileWidthName});
    for (const auto& [field, name] : fields) {
        if (std::string why = field->TextProblem(name); !why.empty())
            return why + ".";
    }
    if (kind != ProfileKind::Points)
        return std::string();
    for (int r = 0; r < Table->rowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = Table->item(r, c);
            if (item == nullptr)
                continue;
            // Points are counted from 1 in the message, unlike tiers, which are counted from 0.
            const std::string name = QString::fromUtf8(c == 0 ? PointDiameterName : PointHeightName)
                                         .arg(r + 1)
                                         .toStdString();
            double value = 0.0;
            if (std::string why = CheckLengthText(name, item->text().toStdString(), Format, value);
                !why.empty())
                return why + ".";
        }
    }
    return std::string();
}

// The one path from the inputs to the results; the handlers for edits, drags and choices end here.
// Text check, profile, fit and application to Preview run in turn, and the first to fail leaves
// its reason in message. The table and both pictures are then updated either way, and the OK
// button is open only after success.
void CShapeFromProfileDlg::Refit() {
    const ProfileKind kind = KindOrder[std::clamp(Kind->currentIndex(), 0, 5)];
    CProfile profile;
    std::string message = TextProblem(kind);
    bool valid = false;
    // The height of the lowest point. The profile is sampled from 0 at its foot while the handles
    // keep their entered heights, so the drawing adds this back: with a foot at 2, the sample at z
    // = 4 is drawn at 6.
    Foot = 0.0;
    if (!message.empty()) {
        // Nothing is fitted to a number read from part of a text.
    } else if (kind == ProfileKind::Points) {
        // The index of the box is cast straight to the enum, so the texts in the box must keep the
        // enum's order.
        valid = profile.SetPoints(
            Points, message,
            static_cast<ProfileInterpolation>(std::clamp(Between->currentIndex(), 0, 2)));
        if (!Points.empty())
            Foot = Points.front().Height;
    } else {
        valid = profile.SetStandard(kind, HeightEdit->GetValue(), BottomEdit->GetValue(),
                                    TopEdit->GetValue(), message);
    }
    std::vector<FittedTier> fitted;
    bool missed = false;
    if (valid) {
        ProfileFitSettings settings;
        // Both the tier count and the tolerance are passed on; this flag says which of them was
        // chosen.
        settings.EqualHeights = EqualButton->isChecked();
        settings.TierCount = TierCount->value();
        settings.Tolerance = ToleranceEdit->GetValue();
        settings.ByTileWidth = WidthChoice->isChecked();
        settings.NumTiles = Tiles->value();
        settings.TileWidth = WidthEdit->GetValue();
        settings.Thickness = ThicknessEdit->GetValue();
        settings.Inscribed = Preview.Inscribed;
        settings.Interior = Preview.Interior;
        // The panel keeps what it shows, so the ends are fitted where its format can say them,
        // and measured there.
        settings.Grid = GridOfFormat(Format);
        // A tick is kept while its box is disabled, so the tick by itself does not mean the option
        // applies.
        settings.AlignedSeams = SeamsChoice->isEnabled() && SeamsChoice->isChecked();
        settings.Strip = StripEdit->isEnabled() ? StripEdit->GetValue() : 0.0;
        valid = FitTiers(profile, settings, fitted, message);
        // A fit can succeed and still stray further from the curve than the tolerance, for the
        // tier ends are bound to the grid and perhaps to the strip width. That leaves the result
        // usable and adds a warning to the status.
        missed = valid && !settings.EqualHeights && LargestDeviation(fitted) > settings.Tolerance;
    }

    std::vector<ProfilePoint> curve, ends;
    if (valid) {
        std::vector<std::string> warnings;
        const std::vector<std::string> refusals = ApplyFittedTiers(
            Preview, fitted, ThicknessEdit->GetValue(), Preview.TierColor, warnings, Colors);
        // Stops at the first refused tier. Its index goes into the message as it is, which matches
        // the numbering of the tier table.
        for (std::size_t i = 0; i < refusals.size() && valid; ++i) {
            if (!refusals[i].empty()) {
                message = QString::fromUtf8(ProfileDialogTexts::Refused)
                              .arg(i)
                              .arg(QString::fromStdString(refusals[i]))
                              .toStdString();
                valid = false;
            }
        }
        // Still runs when a tier has just been refused, so the drawing shows the curve and the
        // walls that caused the refusal while the 3D picture is emptied.
        for (int k = 0; k <= CurveSamples; ++k) {
            const double z = profile.Height() * k / CurveSamples;
            curve.push_back({profile.Diameter(z), z + Foot});
        }
        // The bottom of each tier and then the top of the last one: six tiers give seven ends.
        for (const FittedTier& tier : fitted)
            ends.push_back({tier.BottomDiameter, tier.BottomZ + Foot});
        if (!fitted.empty())
            ends.push_back({fitted.back().TopDiameter, fitted.back().TopZ + Foot});
    }
    if (!valid) {
        // Nothing fits: the preview shows no tiers rather than the last good ones.
        for (Tier& tier : Preview.Tiers)
            tier.Solved = 0;
    }
    // Has to be set before ShowTiers, which reads it. After a failure it is empty, so no tiers
    // from an earlier fit remain in the table.
    Fitted = valid ? fitted : std::vector<FittedTier>();
    ShowTiers();
    ProfileView->SetContents(curve, ends,
                             kind == ProfileKind::Points ? Points : std::vector<ProfilePoint>());
    // The cast holds because the constructor stores this very type in SceneView. It comes after
    // the Solved flags are settled, since ShowAssembly reads them.
    static_cast<CProfileScenePreview*>(SceneView)->ShowAssembly(Preview);
    Ok->setEnabled(valid);
    if (!valid) {
        Status->setText(QString::fromStdString(message));
        return;
    }
    const double worst = LargestDeviation(fitted);
    int tiles = 0;
    for (const FittedTier& tier : fitted)
        tiles += tier.NumTiles;
    const QString deviation = QString::fromStdString(DeviationText(worst, Format));
    QString status =
        QString::fromUtf8(ProfileDialogTexts::Summary).arg(fitted.size()).arg(tiles).arg(deviation);
    // The warning names the strip width when strips are in use and the grid of the format
    // otherwise.
    if (missed)
        status +=
            QStringLiteral("\n") +
            QString::fromStdString(StripEdit->isEnabled()
                                       ? StripMissWarning(StripEdit->GetValue(), worst, Format)
                                       : GridMissWarning(worst, Format));
    Status->setText(status);
}

// The order matters: the strip field follows the strip box, which itself follows the tolerance
// choice. Refit and TextProblem rely on these enabled states, so this must run before them
// whenever a choice changes.
void CShapeFromProfileDlg::EnableChoices() {
    StripChoice->setEnabled(ToleranceChoice->isChecked());
    StripEdit->setEnabled(StripChoice->isEnabled() && StripChoice->isChecked());
    SeamsChoice->setEnabled(WidthChoice->isChecked());
}

void CShapeFromProfileDlg::ShowTiers() {
    Tiers->setRowCount(static_cast<int>(Fitted.size()));
    // Numbered from 0, as the panel's Tier # counts them.
    QStringList numbers;
    for (int r = 0; r < static_cast<int>(Fitted.size()); ++r)
        numbers << QString::number(r);
    // Labels are given to rows that exist, so the row count has to be set first.
    Tiers->setVerticalHeaderLabels(numbers);
    for (int r = 0; r < static_cast<int>(Fitted.size()); ++r) {
        const FittedTier& tier = Fitted[static_cast<std::size_t>(r)];
        // In the order of the table's columns, with exactly as many entries as the loop below
        // reads.
        const std::string cells[] = {
            ReportLength(tier.Height, Format), ReportLength(tier.BottomDiameter, Format),
            ReportLength(tier.TopDiameter, Format), std::to_string(tier.NumTiles),
            DeviationText(tier.Deviation, Format)};
        for (int c = 0; c < 5; ++c) {
            const QString text = QString::fromStdString(cells[c]);
            QTableWidgetItem* item = Tiers->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem(text);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Tiers->setItem(r, c, item);
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
    }
}

void CShapeFromProfileDlg::ChooseDrawing() {
    const QString path =
        QFileDialog::getOpenFileName(this, Text(ProfileDialogTexts::DrawingDialogTitle),
                                     DrawingFolder, Text(ProfileDialogTexts::DrawingFilter));
    // An empty path means the file dialog was cancelled, and nothing changes.
    if (!path.isEmpty())
        LoadDrawing(path);
}

// Replaces the points by those of a drawing and switches to the custom profile. If the file cannot
// be read, the user is told and the points and the chosen kind stay as they were; only the folder
// is remembered, so the next try opens there.
bool CShapeFromProfileDlg::LoadDrawing(const QString& path) {
    DrawingFolder = QFileInfo(path).absolutePath();
    DrawingOptions options;
    // Flattened well within the wall tolerance, whichever way the tiers are chosen.
    const double tolerance = ToleranceEdit->GetValue();
    // With a tolerance of 0.0625 the flatness is at most 0.00125. A finer default stays, and an
    // empty or zero tolerance leaves it untouched.
    if (tolerance > 0.0)
        options.Flatness = std::min(options.Flatness, tolerance / 50.0);
    DrawnProfile drawn;
    std::string message;
    bool scaled = false;
    bool read = ReadDrawingProfile(path.toStdString(), options, drawn, message);
    // A drawing without units takes the height in the Height field.
    if (!read && message == DrawingTexts::NoUnits && HeightEdit->GetValue() > 0.0) {
        // The second reading differs only in this height. If it fails too, its own message is the
        // one shown.
        options.Height = HeightEdit->GetValue();
        read = ReadDrawingProfile(path.toStdString(), options, drawn, message);
        scaled = read;
    }
    if (!read) {
        QMessageBox::warning(this, Text(ProfileDialogTexts::DrawingDialogTitle),
                             QString::fromStdString(message));
        return false;
    }
    // Set before the change of kind below, because KindChanged fills an empty list from the last
    // standard curve and must find the drawn points here instead.
    Points = drawn.Points;
    const QString name = QFileInfo(path).fileName();
    const QString taken = QString::fromStdString(drawn.Taken);
    DrawingSource->setText(
        scaled
            ? Text(ProfileDialogTexts::DrawingScaled)
                  .arg(name, taken, QString::fromStdString(FormatDimension(options.Height, Format)))
            : Text(ProfileDialogTexts::DrawingTaken).arg(name, taken));
    DrawingSource->show();
    // The dense points of the drawn curve are joined by straight lines: a spline through them
    // could only ripple between them.
    const QSignalBlocker quiet(Between);
    // With the box's signals blocked this starts no fit of its own; the one fit comes from
    // KindChanged below.
    Between->setCurrentIndex(static_cast<int>(ProfileInterpolation::Linear));
    // Index 5 is the profile of points in KindOrder. Setting an index that is already current
    // sends no signal, so in that case KindChanged has to be called directly for the new points to
    // be shown and fitted.
    if (Kind->currentIndex() != 5)
        Kind->setCurrentIndex(5);
    else
        KindChanged();
    return true;
}
