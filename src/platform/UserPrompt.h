// The desktop's way of telling the user something: a plain message box with an OK button, the
// default beep and the status-bar text. The core calls it; the shell and the tests implement it.
#pragma once

#include <string>

class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // Shows text in a plain message box with one OK button and returns when it is dismissed.
    virtual void MessageBox(const std::string& text) = 0;
    virtual void Beep() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
};
