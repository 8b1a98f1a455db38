// The tile limits dialog, laid out in dialog units.
#include "view/TileLimitsDialog.h"
#include "view/DialogUnits.h"
#include "view/DimensionEdit.h"
#include "view/ViewTexts.h"

#include "platform/UserPrompt.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

// Shows the two limits in editable fields and lets OK through only when both texts read as
// lengths. The constructor lays out the controls, fills in the values and selects the width;
// accept checks the fields in order. The caller reads MaxWidth and MaxHeight after the dialog has
// been accepted, since nothing is written back by the dialog itself.
CTileLimitsDialog::CTileLimitsDialog(int format, double maxWidth, double maxHeight, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(ViewDialogTexts::LimitsTitle));
    setModal(true);
    // Dialog units follow the font, so the fixed size and every rectangle below scale with it.
    const CDialogUnits du(font());
    setFixedSize(du.X(217), du.Y(111));
    auto label = [this, &du](const char* text, QRect units) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(du.Rect(units.x(), units.y(), units.width(), units.height()));
        return l;
    };
    label(ViewDialogTexts::MaxWidth, QRect(23, 24, 95, 10));
    Width = new CDimensionEdit(this);
    Width->setGeometry(du.Rect(120, 20, 80, 15));
    label(ViewDialogTexts::MaxHeight, QRect(23, 47, 95, 10));
    Height = new CDimensionEdit(this);
    Height->setGeometry(du.Rect(120, 45, 80, 15));
    for (CDimensionEdit* f : {Width, Height})
        f->SetFormat(format);
    Width->SetValue(maxWidth);
    Height->SetValue(maxHeight);
    auto* ok = new QPushButton(QString::fromUtf8(ViewDialogTexts::Ok), this);
    ok->setGeometry(du.Rect(149, 70, 50, 14));
    // Enter presses this button, and so goes through the check in accept.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(ViewDialogTexts::Cancel), this);
    cancel->setGeometry(du.Rect(149, 88, 50, 14));
    QLabel* note = label(ViewDialogTexts::LimitsNote, QRect(23, 70, 110, 25));
    note->setWordWrap(true);
    FitTextsToFont(*this);
    // accept is virtual, so the click reaches this class's override and not the plain closing one.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The width is typed over at once, as in the first field of any dialog.
    Width->setFocus();
    Width->selectAll();
}

void CTileLimitsDialog::accept() {
    for (const auto& [field, name] :
         {std::pair<CDimensionEdit*, const char*>{Width, ViewDialogTexts::MaxWidthName},
          {Height, ViewDialogTexts::MaxHeightName}}) {
        // An empty answer means that the text reads. The first field refused ends the check, so
        // one message is shown at a time.
        const std::string why = field->TextProblem(name);
        if (why.empty())
            continue;
        if (Prompt != nullptr)
            Prompt->MessageBox(why + ".");
        else
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(why + "."));
        // The refused text is selected for retyping, and returning without QDialog::accept keeps
        // the dialog open.
        field->setFocus();
        field->selectAll();
        return;
    }
    QDialog::accept();
}

double CTileLimitsDialog::MaxWidth() const {
    return Width->GetValue();
}

double CTileLimitsDialog::MaxHeight() const {
    return Height->GetValue();
}
