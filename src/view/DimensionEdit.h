// The single-line entry field for every number on screen: holds a value and a format, shows the
// value as formatted text and reads typed text back into the value.
#pragma once

#include <QLineEdit>

#include <string>

class QLabel;
class UserPrompt;

class CDimensionEdit : public QLineEdit {
public:
    explicit CDimensionEdit(QWidget* parent = nullptr);

    // Shows v in the current format, rounded as the format shows it, and keeps v exactly: as long
    // as the user leaves the shown text as it is, the field stands for v, not for the rounded
    // text. No edit is reported.
    void SetValue(double v);
    double GetValue() const { return Value; }
    // Refuses the formats a field cannot show (with the refusal message, format unchanged).
    // Otherwise re-shows the value in the new format without changing it.
    bool SetFormat(int flags);
    int GetFormat() const { return Format; }
    // Value 0 and empty text, without a report.
    void Clear();
    // The refusal, naming the field as name, of a text the user typed that is not wholly a number
    // of the field's format (or a length past the bound); empty when the text reads, and always
    // for the text the program showed.
    std::string TextProblem(const std::string& name) const;
    // Where format refusals are told; without one they go to a message box of the field's window.
    void SetPrompt(UserPrompt* prompt) { Prompt = prompt; }
    // The unit the value is in ("in", "cm"), shown dimmed at the right end of the field, clear of
    // the text; empty shows none.
    void SetUnit(const QString& unit);
    QString Unit() const;
    QLabel* UnitLabel() const { return UnitText; }

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void OnTextChanged();
    void ShowText(const QString& text);
    // Shows text for the present value, which the field keeps while the text stays.
    void ShowValueText(const QString& text);
    void PlaceUnit();

    double Value = 0.0;
    // The text the program last showed and the value it stood for.
    QString ShownText;
    double ShownValue = 0.0;
    int Format;
    bool IgnoreNextChange = false;
    UserPrompt* Prompt = nullptr;
    QLabel* UnitText = nullptr;
};
