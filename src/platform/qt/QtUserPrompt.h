// The desktop's message box, beep and status-bar text, for the program's windows.
#pragma once

#include "platform/UserPrompt.h"

#include <QPointer>
#include <QString>

class QWidget;
class QStatusBar;

class CQtUserPrompt : public UserPrompt {
public:
    // Message boxes are parented to window (normally the main window); status texts go to
    // statusBar. Either may be absent.
    explicit CQtUserPrompt(QWidget* window = nullptr, QStatusBar* statusBar = nullptr);

    void SetWindow(QWidget* window) { Window = window; }
    void SetStatusBar(QStatusBar* statusBar);

    void MessageBox(const std::string& text) override;
    void Beep() override;
    void SetStatusText(const std::string& text) override;

    // The program's texts break lines with "\r\n"; a Qt label wants a plain "\n".
    static QString DisplayText(const std::string& text);

private:
    QPointer<QWidget> Window;
    QPointer<QStatusBar> Bar;
};
