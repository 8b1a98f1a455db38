// The print items dialog.
#include "view/PrintItemsDlg.h"

#include "platform/qt/QtDeviceContext.h"
#include "print/PrintTexts.h"
#include "view/DialogUnits.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace {

// A black frame showing the current 3D picture shrunk into it.
class CScenePreview : public QWidget {
public:
    CScenePreview(CPrintScene& scene, bool outline, QWidget* parent)
        : QWidget(parent), Scene(scene), Outline(outline) {}

protected:
    // Draws the scene afresh at each repaint, into the widget's size of that moment. The frame
    // comes after it, or the picture would cover the frame.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QtDeviceContext dc(painter);
        const DcRect rect{0, 0, width(), height()};
        if (Outline)
            Scene.DrawOutlineInRect(dc, rect);
        else
            Scene.DrawSceneInRect(dc, rect);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    CPrintScene& Scene;
    bool Outline;
};

// units holds dialog units, not pixels; du turns them into pixels, so the layout follows the
// dialog's font.
QCheckBox* MakeBox(QWidget* parent, const char* text, const CDialogUnits& du, QRect units,
                   bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setGeometry(du.Rect(units.x(), units.y(), units.width(), units.height()));
    box->setChecked(checked);
    return box;
}

} // namespace

CPrintItemsDlg::CPrintItemsDlg(const CPrintChoices& choices, CPrintScene& scene, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(PrintTexts::ItemsTitle));
    setModal(true);
    const CDialogUnits du(font());
    // Only the starting size; the width is set again below, once the texts have been measured.
    setFixedSize(du.X(187), du.Y(132));

    auto* ok = new QPushButton(QString::fromUtf8(PrintTexts::ItemsOk), this);
    ok->setGeometry(du.Rect(130, 92, 50, 14));
    // Enter presses OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(PrintTexts::ItemsCancel), this);
    cancel->setGeometry(du.Rect(130, 111, 50, 14));
    // Created in the order of the dialog's tab order: OK, Cancel, then the boxes.
    TopTemplate = MakeBox(this, PrintTexts::ItemsTopTemplate, du, {18, 33, 116, 10},
                          choices.PrintTopTemplate);
    BottomTemplate = MakeBox(this, PrintTexts::ItemsBottomTemplate, du, {18, 49, 124, 10},
                             choices.PrintBottomTemplate);
    Color3D = MakeBox(this, PrintTexts::ItemsColor, du, {18, 69, 83, 10}, choices.Print3DColor);
    TierPages =
        MakeBox(this, PrintTexts::ItemsTierPages, du, {18, 17, 104, 10}, choices.PrintTierPages);
    Outline3D =
        MakeBox(this, PrintTexts::ItemsOutline, du, {18, 92, 66, 10}, choices.Print3DOutline);
    Lit3D = MakeBox(this, PrintTexts::ItemsLit, du, {18, 113, 106, 10}, choices.Print3DLit);
    OutlineFrame = new CScenePreview(scene, true, this);
    OutlineFrame->setGeometry(du.Rect(102, 88, 20, 20));
    ColorFrame = new CScenePreview(scene, false, this);
    ColorFrame->setGeometry(du.Rect(102, 64, 20, 20));
    // A text wider than its box in the desktop's font widens the box; the previews and buttons
    // to the right of the 3D choices move over with it, and the dialog grows to hold them.
    for (QCheckBox* box : {TierPages, TopTemplate, BottomTemplate, Color3D, Outline3D, Lit3D}) {
        // The width the text needs in the font in use. Boxes only grow, so a short text keeps its
        // planned width.
        const int needed = box->sizeHint().width();
        if (needed > box->width())
            box->resize(needed, box->height());
    }
    const int gap = du.X(2);
    // The largest overlap of a 3D box with what stands to its right, or 0. If the colour box ends
    // at pixel 230, the gap is 4 and its preview starts at 204, that is 30. The lit box has no
    // preview and is measured against Cancel, which stands level with it; the three upper boxes
    // have nothing beside them.
    const int shift = std::max({0, Color3D->geometry().right() + gap - ColorFrame->x(),
                                Outline3D->geometry().right() + gap - OutlineFrame->x(),
                                Lit3D->geometry().right() + gap - cancel->x()});
    // All four move by the same amount, which keeps the previews in one column and the buttons in
    // another. The list's type is spelled out because its pointers are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{ColorFrame, OutlineFrame, ok, cancel})
        w->move(w->x() + shift, w->y());
    // Starts from the present width, so the dialog never gets narrower.
    int right = width();
    // Direct children only, as their geometry is in the dialog's own coordinates. The + 1 is there
    // because right() of a QRect is its last pixel, x + width - 1.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        right = std::max(right, child->geometry().right() + 1 + gap);
    setFixedSize(right, height());

    // Each call hangs its second widget behind its first, so the calls must form an unbroken
    // chain; a new box has to be linked in on both sides. The chain follows the order of creation,
    // not the positions: TierPages stands topmost but comes fourth among the boxes.
    setTabOrder(ok, cancel);
    setTabOrder(cancel, TopTemplate);
    setTabOrder(TopTemplate, BottomTemplate);
    setTabOrder(BottomTemplate, Color3D);
    setTabOrder(Color3D, TierPages);
    setTabOrder(TierPages, Outline3D);
    setTabOrder(Outline3D, Lit3D);
    // Both only close the dialog with a result. The choices passed in are not written to, so after
    // OK the caller has to fetch the new ones with Choices.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the boxes themselves, with no stored copy, so it works while the dialog is open and after
// it closes, as long as the object exists.
CPrintChoices CPrintItemsDlg::Choices() const {
    CPrintChoices c;
    c.PrintTierPages = TierPages->isChecked();
    c.PrintTopTemplate = TopTemplate->isChecked();
    c.PrintBottomTemplate = BottomTemplate->isChecked();
    c.Print3DColor = Color3D->isChecked();
    c.Print3DOutline = Outline3D->isChecked();
    c.Print3DLit = Lit3D->isChecked();
    return c;
}
