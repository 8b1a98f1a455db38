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

// Implemented by the parent of a CDimensionEdit or CNotifyButton; sender is the control itself.
class CFieldMessageTarget {
public:
    virtual ~CFieldMessageTarget() = default;
    virtual void FieldMessage(int message, QWidget* sender) = 0;
};

// Hands message to the nearest ancestor of control that takes field messages.
void SendFieldMessage(QWidget* control, int message);
