// The messages the panel controls send to the window that holds them, and that window's side.
// They are delivered by a direct call, so the receiver has handled one before the sender goes on.
#pragma once

class QWidget;

constexpr int WM_APP_BASE = 0x8000;
constexpr int WMU_FIELD_DONE = WM_APP_BASE + 0;
constexpr int WMU_FIELD_NEXT = WM_APP_BASE + 1;
constexpr int WMU_FIELD_EDITED = WM_APP_BASE + 2;
constexpr int WMU_RECALC_ALL = WM_APP_BASE + 3;
constexpr int WMU_REARM_TIMER = WM_APP_BASE + 4;
// Shift+Tab in a field: the field before it is wanted.
constexpr int WMU_FIELD_PREV = WM_APP_BASE + 5;

// Implemented by the parent of a CDimensionEdit or CNotifyButton; sender is the control itself.
class CFieldMessageTarget {
public:
    virtual ~CFieldMessageTarget() = default;
    virtual void FieldMessage(int message, QWidget* sender) = 0;
};

// The nearest ancestor of control within its own window that takes field messages, or none (a
// field in a dialog has none and behaves as every dialog field does).
CFieldMessageTarget* FieldMessageTargetOf(const QWidget* control);
// Hands message to that ancestor; false when there is none.
bool SendFieldMessage(QWidget* control, int message);
