// Delivery of field messages to the window that holds the control.
#include "view/FieldMessages.h"

#include <QWidget>

void SendFieldMessage(QWidget* control, int message) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<CFieldMessageTarget*>(w)) {
            target->FieldMessage(message, control);
            return;
        }
    }
}
