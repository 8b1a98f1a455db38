// The 3D model export dialog, laid out in dialog units like the program's other dialogs.
#include "view/ExportMeshDlg.h"

#include "mesh/MeshFormats.h"
#include "mesh/MeshTexts.h"
#include "view/DialogUnits.h"
#include "view/DimensionEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace MeshDialogTexts;

// The position here is the index in UnitBox: the constructor fills the list in this order, and
// Unit() and Refresh() map between index and unit with the literal count 3, so a new unit means
// changing those as well.
constexpr MeshUnit UnitChoices[] = {MeshUnit::Inch, MeshUnit::Millimetre, MeshUnit::Metre};
// The wall of a new form: a quarter inch prints soundly on any machine.
constexpr double DefaultWall = 0.25;

// What the worker shares with the window: how far it is, whether to stop, and its result.
struct CExportJob {
    // Stored by the worker on each progress call and read by the window's timer, hence atomic;
    // Cancel travels the other way.
    std::atomic<int> Percent{0};
    std::atomic<bool> Cancel{false};
    std::atomic<bool> Done{false};
    // This and the three members below are plain, not atomic: the worker fills them before it sets
    // Done, and the window reads them after joining the thread.
    bool Written = false;
    std::string Error;
    std::vector<std::string> Notes;
    std::vector<std::string> Report;
};

} // namespace

CExportMeshDlg::CExportMeshDlg(const C3DModel& scene, const Assembly& assembly, int lengthFormat,
                               QWidget* parent)
    : QDialog(parent), Scene(scene), Model(assembly), LengthFormat(lengthFormat) {
    setWindowTitle(QString::fromUtf8(Title));
    setModal(true);
    const CDialogUnits du(font());
    setFixedSize(du.X(262), du.Y(134));
    // The rectangle is in dialog units and is turned into pixels here. The buddy lets a mnemonic
    // in the label's text move the focus to the field.
    auto label = [this, &du](const char* text, QRect r, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(du.Rect(r.x(), r.y(), r.width(), r.height()));
        l->setBuddy(buddy);
    };

    // Created in tab order, top to bottom.
    File = new QLineEdit(this);
    File->setGeometry(du.Rect(40, 7, 158, 13));
    label(MeshDialogTexts::File, {7, 9, 32, 10}, File);
    BrowsePush = new QPushButton(QString::fromUtf8(MeshDialogTexts::Browse), this);
    BrowsePush->setGeometry(du.Rect(205, 6, 50, 14));
    Tiles = new QRadioButton(QString::fromUtf8(MeshDialogTexts::Tiles), this);
    Tiles->setGeometry(du.Rect(7, 27, 60, 10));
    Form = new QRadioButton(QString::fromUtf8(MeshDialogTexts::Form), this);
    Form->setGeometry(du.Rect(7, 41, 90, 10));
    Wall = new CDimensionEdit(this);
    Wall->SetFormat(LengthFormat);
    Wall->setGeometry(du.Rect(100, 39, 60, 13));
    Split = new QSpinBox(this);
    Split->setRange(1, MaxFormSplit);
    Split->setGeometry(du.Rect(100, 55, 40, 13));
    label(MeshDialogTexts::Split, {19, 57, 80, 10}, Split);
    EdgesBox = new QComboBox(this);
    // The order must follow the values of MeshEdges, since SetChoices() and Choices() cast between
    // the enum and the list index.
    for (const char* item : {EdgesDocument, EdgesMitered, EdgesSquare})
        EdgesBox->addItem(QString::fromUtf8(item));
    EdgesBox->setGeometry(du.Rect(40, 73, 80, 13));
    label(Edges, {7, 75, 32, 10}, EdgesBox);
    Exploded = new QCheckBox(QString::fromUtf8(MeshDialogTexts::Exploded), this);
    Exploded->setGeometry(du.Rect(130, 75, 90, 10));
    UnitBox = new QComboBox(this);
    for (MeshUnit unit : UnitChoices)
        UnitBox->addItem(QString::fromUtf8(UnitName(unit)));
    UnitBox->setGeometry(du.Rect(40, 89, 40, 13));
    label(MeshDialogTexts::Units, {7, 91, 32, 10}, UnitBox);
    Status = new QLabel(this);
    Status->setGeometry(du.Rect(7, 106, 140, 22));
    Status->setWordWrap(true);
    ExportPush = new QPushButton(QString::fromUtf8(Export), this);
    ExportPush->setGeometry(du.Rect(150, 113, 50, 14));
    ExportPush->setDefault(true);
    ClosePush = new QPushButton(QString::fromUtf8(Close), this);
    ClosePush->setGeometry(du.Rect(205, 113, 50, 14));
    FitTextsToFont(*this);

    // Set before the signals are connected, so the fields are filled without a Refresh() for each
    // one; SetChoices() calls it once at its end.
    SetChoices(CMeshOptions(), QString());
    connect(File, &QLineEdit::textChanged, this, [this] { Refresh(); });
    // Switching from one button to the other toggles both, so Refresh() runs twice; that does no
    // harm because it derives everything from the current state.
    for (QRadioButton* b : {Tiles, Form})
        connect(b, &QRadioButton::toggled, this, [this] { Refresh(); });
    connect(BrowsePush, &QPushButton::clicked, this, [this] { Browse(); });
    connect(ExportPush, &QPushButton::clicked, this, [this] { ExportFile(); });
    connect(ClosePush, &QPushButton::clicked, this, &QDialog::reject);
    File->setFocus();
}

void CExportMeshDlg::SetChoices(const CMeshOptions& options, const QString& path) {
    const bool form = options.FormWall > 0.0;
    // Both calls are needed. Radio buttons under one parent exclude each other, and Qt does not
    // let the checked one be unchecked directly, so it is the call passing true that makes the
    // switch.
    Tiles->setChecked(!form);
    Form->setChecked(form);
    // Tiles carry no wall, so the field gets the default and has a usable value as soon as the
    // form is chosen. With FormWall 0 it shows 0.25, with 0.5 it shows 0.5.
    Wall->SetValue(form ? options.FormWall : DefaultWall);
    Split->setValue(options.FormSplit);
    EdgesBox->setCurrentIndex(static_cast<int>(options.Edges));
    Exploded->setChecked(options.Exploded);
    File->setText(path);
    Refresh();
}

// Reads only the fields that apply to the chosen kind and leaves the others at the defaults of
// CMeshOptions. An exploded view ticked before switching to the form is therefore not passed on,
// though the box keeps its tick.
CMeshOptions CExportMeshDlg::Choices() const {
    CMeshOptions options;
    options.Edges = static_cast<MeshEdges>(EdgesBox->currentIndex());
    if (Form->isChecked()) {
        options.FormWall = Wall->GetValue();
        options.FormSplit = Split->value();
    } else {
        options.Exploded = Exploded->isChecked();
    }
    return options;
}

MeshUnit CExportMeshDlg::Unit() const {
    const int index = UnitBox->currentIndex();
    // The index is -1 when the list has no selection, which gives millimetres instead of a read
    // outside the array.
    return index >= 0 && index < 3 ? UnitChoices[index] : MeshUnit::Millimetre;
}

QString CExportMeshDlg::Path() const {
    return File->text().trimmed();
}

void CExportMeshDlg::Refresh() {
    const bool form = Form->isChecked();
    Wall->setEnabled(form);
    Split->setEnabled(form);
    Exploded->setEnabled(!form);
    const CMeshFormat* format = MeshFormatForPath(Path().toStdString());
    // The unit is preset only when the ending names another format than last time, so a unit
    // picked by hand survives further edits of the name. While the ending is incomplete the format
    // is null and UnitFormat stays, so retyping the same ending does not reset the unit either.
    if (format != nullptr && format != UnitFormat) {
        for (int k = 0; k < 3; ++k)
            if (UnitChoices[k] == format->DefaultUnit)
                UnitBox->setCurrentIndex(k);
        UnitFormat = format;
    }
    UnitBox->setEnabled(format != nullptr && !format->FixedUnit);
    // Any name that is not blank enables the button; whether its ending is known is checked in
    // ExportFile(), which can then say what is wrong.
    ExportPush->setEnabled(!Path().isEmpty());
}

void CExportMeshDlg::Browse() {
    const QString filter = QString::fromStdString(MeshDialogFilter());
    const QString suggested = Path().isEmpty() ? QStringLiteral("model.glb") : Path();
    const QString path = AskFileName ? AskFileName(suggested, filter)
                                     : QFileDialog::getSaveFileName(this, QString::fromUtf8(Title),
                                                                    suggested, filter);
    if (!path.isEmpty())
        File->setText(path);
}

// Checks the choices, runs the build and the write on a thread of its own, and waits in a local
// event loop. Failures found before the thread starts, and errors from it, go through ShowMessage
// and leave the dialog open; success closes it.
void CExportMeshDlg::ExportFile() {
    const std::string path = Path().toStdString();
    const CMeshFormat* format = MeshFormatForPath(path);
    auto tell = [this](const std::string& message) {
        if (ShowMessage)
            ShowMessage(QString::fromStdString(message));
    };
    if (format == nullptr) {
        tell(UnknownMeshEnding());
        return;
    }
    const CMeshOptions options = Choices();
    if (const std::string why = CheckMeshOptions(options); !why.empty()) {
        tell(why);
        return;
    }
    // The worker reads copies, so nothing it touches belongs to the window.
    auto settings = std::make_shared<C3DModel>();
    CopyMeshSettings(Scene, *settings);
    auto assembly = std::make_shared<Assembly>(Model);
    auto job = std::make_shared<CExportJob>();
    const MeshUnit unit = Unit();
    std::thread worker([settings, assembly, job, options, unit, format, path] {
        // Called by the build and the write with their progress; returning false asks them to
        // stop. A cancel therefore takes effect at the next call, not at once.
        const MeshProgress progress = [job](int percent) {
            job->Percent = percent;
            return !job->Cancel.load();
        };
        CMeshModel mesh;
        // The write runs only if the build succeeded, so Error comes from whichever step failed.
        job->Written =
            BuildMeshModel(*settings, *assembly, options, mesh, job->Notes, job->Error, progress) &&
            WriteMeshFile(*format, mesh, unit, path, job->Error, progress);
        if (job->Written)
            job->Report = MeshReport(mesh, unit);
        // Must stay the last statement: it ends the window's wait, and the result has to be
        // complete by then.
        job->Done = true;
    });

    // Shown only when the work takes a while, as a large assembly does.
    QProgressDialog progress(QString::fromUtf8(MeshDialogTexts::Progress),
                             QString::fromUtf8(Cancel), 0, 100, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // A local loop instead of a plain join, so the window keeps painting and the Cancel button
    // works while the worker runs.
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // Held at 99 because a QProgressDialog resets and hides itself on reaching its maximum,
        // while the worker may still be busy. The bar goes away through reset() once Done is seen.
        progress.setValue(job->Percent.load() < 100 ? job->Percent.load() : 99);
        if (progress.wasCanceled())
            job->Cancel = true;
        if (job->Done)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    worker.join();
    progress.reset();

    if (!job->Written) {
        // A cancelled export ends silently. If the cancel came too late and the file was written
        // all the same, Written is true and the export counts as a success.
        if (!job->Cancel)
            tell(job->Error);
        return;
    }
    QStringList lines;
    for (const std::string& note : job->Notes)
        lines << QString::fromStdString(note);
    for (const std::string& line : job->Report)
        lines << QString::fromStdString(line);
    WrittenFile = Path();
    WrittenReport = lines.join('\n');
    Status->setText(QString::fromUtf8(Written) + WrittenFile);
    // The message appears only when there are notes, but then it holds the notes followed by the
    // whole report.
    if (!job->Notes.empty())
        tell(WrittenReport.toStdString());
    accept();
}
