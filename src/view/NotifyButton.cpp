// The Set Tile Limits button: its click goes to the panel's owner as "field done".
#include "view/NotifyButton.h"
#include "view/FieldMessages.h"

CNotifyButton::CNotifyButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, [this] { SendFieldMessage(this, WMU_FIELD_DONE); });
}
