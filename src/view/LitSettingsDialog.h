// "Lit View Settings": the height of the bulb inside the lamp and how much light the room has of
// its own, for View > Lit From Inside.
#pragma once

#include "render3d/LitScene.h"

#include <QDialog>

class CDimensionEdit;
class QComboBox;
class UserPrompt;

class CLitSettingsDialog : public QDialog {
public:
    // format: the panel's length format; bulbHeight is in inches above the bottom of the lamp.
    CLitSettingsDialog(int format, double bulbHeight, CLitRoom room, QWidget* parent = nullptr);

    double BulbHeight() const;
    CLitRoom Room() const;
    CDimensionEdit* BulbField() const { return Bulb; }
    QComboBox* RoomChoice() const { return Rooms; }
    // Where OK tells of a height that does not read; without one, a message box of the dialog.
    void SetPrompt(UserPrompt* prompt) { Prompt = prompt; }

    // OK: a height that is not wholly a length, or is below 0, keeps the dialog open with its
    // message.
    void accept() override;

private:
    UserPrompt* Prompt = nullptr;
    CDimensionEdit* Bulb;
    QComboBox* Rooms;
};
