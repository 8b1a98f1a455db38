// The numeric entry field.
#include "view/DimensionEdit.h"
#include "platform/UserPrompt.h"
#include "units/Dimension.h"
#include "view/FieldMessages.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include <string>

CDimensionEdit::CDimensionEdit(QWidget* parent) : QLineEdit(parent), Format(DF_DEFAULT) {
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
}

// Every text the program sets is read back like typed text, also when it equals the text
// already shown (the line edit itself reports only real changes).
void CDimensionEdit::ShowText(const QString& text) {
    if (this->text() == text)
        OnTextChanged();
    else
        setText(text);
}

void CDimensionEdit::ShowValueText(const QString& text) {
    ShownText = text;
    ShownValue = Value;
    // The shown text must not be read back: it is the value rounded for the eye. The flag is
    // dropped again at once, so an unchanged text cannot leave it set for the user's next key.
    IgnoreNextChange = true;
    ShowText(text);
    IgnoreNextChange = false;
}

void CDimensionEdit::SetValue(double v) {
    Value = v;
    ShowValueText(QString::fromStdString(FormatDimension(v, Format)));
}

bool CDimensionEdit::SetFormat(int flags) {
    std::string message;
    if (!CheckDimensionFormat(flags, message)) {
        if (Prompt != nullptr)
            Prompt->MessageBox(message);
        else
            QMessageBox::warning(window(), QApplication::applicationName(),
                                 QString::fromStdString(message), QMessageBox::Ok);
        return false;
    }
    Format = flags;
    // A new format only re-shows the value.
    ShowValueText(QString::fromStdString(FormatDimension(Value, flags)));
    return true;
}

void CDimensionEdit::SetUnit(const QString& unit) {
    if (UnitText == nullptr) {
        if (unit.isEmpty())
            return;
        UnitText = new QLabel(this);
        // Dimmed as a hint is, in the colours of the desktop's theme, and never in the way of a
        // click into the text.
        UnitText->setForegroundRole(QPalette::PlaceholderText);
        UnitText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        UnitText->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    UnitText->setText(unit);
    UnitText->setVisible(!unit.isEmpty());
    PlaceUnit();
}

QString CDimensionEdit::Unit() const {
    return UnitText != nullptr && UnitText->isVisibleTo(this) ? UnitText->text() : QString();
}

void CDimensionEdit::PlaceUnit() {
    if (UnitText == nullptr)
        return;
    const int gap = 3;
    const int width = UnitText->isVisibleTo(this)
                          ? UnitText->fontMetrics().horizontalAdvance(UnitText->text()) + gap
                          : 0;
    UnitText->setGeometry(this->width() - width - gap, 0, width, height());
    // The text stops short of the unit; centred text keeps the same room on the left, so that
    // it stays in the middle.
    const int right = width > 0 ? width + gap : 0;
    setTextMargins((alignment() & Qt::AlignHCenter) != 0 ? right : 0, 0, right, 0);
}

void CDimensionEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    PlaceUnit();
}

void CDimensionEdit::Clear() {
    Value = 0.0;
    ShowValueText(QString());
}

std::string CDimensionEdit::TextProblem(const std::string& name) const {
    if (text() == ShownText)
        return std::string();
    return CheckFieldText(name, text().toStdString(), Format);
}

void CDimensionEdit::OnTextChanged() {
    if (IgnoreNextChange) {
        IgnoreNextChange = false;
        return;
    }
    // Text the user has brought back to what was shown stands for the kept value again; any
    // other text for what it reads as.
    bool wholly = false;
    const double v =
        text() == ShownText ? ShownValue : ReadFieldText(text().toStdString(), Format, wholly);
    if (v != Value) {
        Value = v;
        SendFieldMessage(this, WMU_FIELD_EDITED);
    }
}

namespace {

// The keys the field keeps for its own text even where a command has the same key: the
// clipboard, the text undo, and the keys to the ends of the line (Home also fits the 3D view).
bool IsOwnEditingKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Cut) ||
           key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste) ||
           key.matches(QKeySequence::MoveToStartOfLine) ||
           key.matches(QKeySequence::MoveToEndOfLine) ||
           key.matches(QKeySequence::SelectStartOfLine) ||
           key.matches(QKeySequence::SelectEndOfLine);
}

// Whether an enabled command of the field's window answers this key.
bool WindowCommandTakes(const QWidget& field, const QKeyEvent& key) {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : field.window()->findChildren<QAction*>()) {
        if (!action->isEnabled() || action->shortcutContext() == Qt::WidgetShortcut)
            continue;
        for (const QKeySequence& k : action->shortcuts())
            if (k.matches(pressed) == QKeySequence::ExactMatch)
                return true;
    }
    return false;
}

} // namespace

bool CDimensionEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // A line edit claims many control keys for its own line editing (Ctrl+U erases the
        // line); a menu command's key must reach the command instead.
        auto* key = static_cast<QKeyEvent*>(e);
        if (!IsOwnEditingKey(*key) && WindowCommandTakes(*this, *key)) {
            e->ignore();
            return true;
        }
    }
    // In the panel, Tab, line feed and carriage return move on to the next field and Shift+Tab
    // back: they are taken here, before the widget's own focus chain or the edit control can act
    // on them. In a dialog they do what they do in every dialog field.
    if (e->type() == QEvent::KeyPress && FieldMessageTargetOf(this) != nullptr) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QString t = key->text();
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        const bool next = !back && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return ||
                                    key->key() == Qt::Key_Enter || t == QLatin1String("\t") ||
                                    t == QLatin1String("\n") || t == QLatin1String("\r"));
        if (back || next) {
            SendFieldMessage(this, back ? WMU_FIELD_PREV : WMU_FIELD_NEXT);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CDimensionEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A context menu of the field itself does not end the editing.
    if (e->reason() != Qt::PopupFocusReason)
        SendFieldMessage(this, WMU_FIELD_DONE);
}
