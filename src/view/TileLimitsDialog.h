// "Tile Dimension Limits": the tile width and height above which the results show in red.
#pragma once

#include <QDialog>

class CDimensionEdit;
class UserPrompt;

class CTileLimitsDialog : public QDialog {
public:
    // format: the panel's length format; the limits are in inches and shown in that format.
    CTileLimitsDialog(int format, double maxWidth, double maxHeight, QWidget* parent = nullptr);

    // The values in the two fields, in inches.
    double MaxWidth() const;
    double MaxHeight() const;
    CDimensionEdit* WidthField() const { return Width; }
    CDimensionEdit* HeightField() const { return Height; }
    // Where OK tells of a field that does not read; without one, a message box of the dialog.
    void SetPrompt(UserPrompt* prompt) { Prompt = prompt; }

    // OK: a field whose text is not wholly a length keeps the dialog open, with its message.
    void accept() override;

private:
    UserPrompt* Prompt = nullptr;
    CDimensionEdit* Width;
    CDimensionEdit* Height;
};
