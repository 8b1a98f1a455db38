// A push button that reports its click to its parent as a field message instead of a command.
#pragma once

#include <QPushButton>

class CNotifyButton : public QPushButton {
public:
    explicit CNotifyButton(const QString& text, QWidget* parent = nullptr);
};
