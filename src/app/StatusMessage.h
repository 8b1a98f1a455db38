// A status-bar text for as long as the object lives: building it shows the text, and leaving
// its scope empties the message pane again unless the text is to stay.
#pragma once

#include "platform/UserPrompt.h"

#include <string>

class CStatusMessage {
public:
    CStatusMessage(UserPrompt* prompt, const std::string& text, bool keep);
    ~CStatusMessage();
    CStatusMessage(const CStatusMessage&) = delete;
    CStatusMessage& operator=(const CStatusMessage&) = delete;

private:
    UserPrompt* Prompt;
    bool Keep;
};
