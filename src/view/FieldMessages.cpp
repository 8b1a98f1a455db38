// Delivery of field messages to the window that holds the control.
#include "view/FieldMessages.h"

#include <QWidget>

// Finds a control's receiver by climbing its parents, then calls it synchronously; without a
// receiver the message is dropped and the sender gets false.
CFieldMessageTarget* FieldMessageTargetOf(const QWidget* control) {
    if (control == nullptr || control->isWindow())
        return nullptr;
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<CFieldMessageTarget*>(w))
            return target;
        // Tested after the cast, so the window itself can receive but its owner cannot.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool SendFieldMessage(QWidget* control, int message) {
    CFieldMessageTarget* target = FieldMessageTargetOf(control);
    if (target == nullptr)
        return false;
    target->FieldMessage(message, control);
    return true;
}
