// The single-line entry field for every number on screen: holds a value and a format, shows the
// value as formatted text and reads typed text back into the value.
#pragma once

#include <QLineEdit>

class UserPrompt;

class CDimensionEdit : public QLineEdit {
public:
    explicit CDimensionEdit(QWidget* parent = nullptr);

    // Shows v in the current format; the field then takes the value of the shown text, and
    // reports an edit when that differs from v.
    void SetValue(double v);
    double GetValue() const { return Value; }
    // Refuses the formats a field cannot show (with the refusal message, format unchanged).
    // Otherwise re-shows the value in the new format without changing it.
    bool SetFormat(int flags);
    int GetFormat() const { return Format; }
    // Value 0 and empty text, without a report.
    void Clear();
    // Where format refusals are told; without one they go to a message box of the field's window.
    void SetPrompt(UserPrompt* prompt) { Prompt = prompt; }

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void OnTextChanged();
    void ShowText(const QString& text);

    double Value = 0.0;
    int Format;
    bool IgnoreNextChange = false;
    UserPrompt* Prompt = nullptr;
};
