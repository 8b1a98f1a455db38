// The lit view's settings dialog, laid out in dialog units.
#include "view/LitSettingsDialog.h"
#include "view/DialogUnits.h"
#include "view/DimensionEdit.h"
#include "view/ViewTexts.h"

#include "platform/UserPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The rooms in the order the choice lists them.
constexpr CLitRoom RoomOrder[] = {CLitRoom::Dim, CLitRoom::Dark, CLitRoom::Day};

} // namespace

CLitSettingsDialog::CLitSettingsDialog(int format, double bulbHeight, CLitRoom room,
                                       QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(ViewDialogTexts::LitTitle));
    setModal(true);
    // Positions and sizes below are in dialog units, which du turns into pixels from the dialog's
    // font, so the layout grows with it.
    const CDialogUnits du(font());
    setFixedSize(du.X(227), du.Y(106));
    // Makes a label at a place given in dialog units. A buddy gets the focus when the label's
    // mnemonic is pressed; the note has none and passes null.
    auto label = [this, &du](const char* text, QRect units, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(du.Rect(units.x(), units.y(), units.width(), units.height()));
        if (buddy != nullptr)
            l->setBuddy(buddy);
        return l;
    };
    Bulb = new CDimensionEdit(this);
    Bulb->setGeometry(du.Rect(130, 20, 80, 15));
    Bulb->SetFormat(format);
    Bulb->SetValue(bulbHeight);
    label(ViewDialogTexts::BulbHeight, QRect(13, 24, 115, 10), Bulb);
    Rooms = new QComboBox(this);
    Rooms->setGeometry(du.Rect(130, 42, 80, 14));
    // The names must stay in the order of RoomOrder, because Room() turns the chosen index back
    // into a room through that array.
    for (const char* name :
         {ViewDialogTexts::RoomDim, ViewDialogTexts::RoomDark, ViewDialogTexts::RoomDay})
        Rooms->addItem(QString::fromUtf8(name));
    // A room that is not in RoomOrder leaves the choice on its first item, which is Dim.
    for (int k = 0; k < 3; ++k)
        if (RoomOrder[k] == room)
            Rooms->setCurrentIndex(k);
    label(ViewDialogTexts::Room, QRect(13, 45, 115, 10), Rooms);
    QLabel* note = label(ViewDialogTexts::LitNote, QRect(13, 66, 130, 30), nullptr);
    note->setWordWrap(true);
    auto* ok = new QPushButton(QString::fromUtf8(ViewDialogTexts::Ok), this);
    ok->setGeometry(du.Rect(160, 66, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(ViewDialogTexts::Cancel), this);
    cancel->setGeometry(du.Rect(160, 84, 50, 14));
    FitTextsToFont(*this);
    // accept is virtual, so this connection reaches the override below and its checks.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Bulb->setFocus();
    Bulb->selectAll();
}

void CLitSettingsDialog::accept() {
    std::string why = Bulb->TextProblem(ViewDialogTexts::BulbHeightName);
    if (!why.empty())
        why += ".";
    else if (Bulb->GetValue() < 0.0)
        why = ViewDialogTexts::BulbBelowBottom;
    if (!why.empty()) {
        if (Prompt != nullptr)
            Prompt->MessageBox(why);
        else
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(why));
        // Puts the user back in the field with its text selected, ready to be typed over.
        // Returning before QDialog::accept is what keeps the dialog open.
        Bulb->setFocus();
        Bulb->selectAll();
        return;
    }
    QDialog::accept();
}

double CLitSettingsDialog::BulbHeight() const {
    return Bulb->GetValue();
}

// Index 1 gives Dark, for example. A combo box without a current item reports -1, which falls back
// to Dim.
CLitRoom CLitSettingsDialog::Room() const {
    const int k = Rooms->currentIndex();
    return k >= 0 && k < 3 ? RoomOrder[k] : CLitRoom::Dim;
}
