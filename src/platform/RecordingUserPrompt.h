// A UserPrompt that keeps what it is told instead of showing it: the CLI turns the messages into
// its own output, the tests check them.
#pragma once

#include "platform/UserPrompt.h"

#include <string>
#include <vector>

class CRecordingUserPrompt : public UserPrompt {
public:
    void MessageBox(const std::string& text) override { Messages.push_back(text); }
    void Beep() override { ++Beeps; }
    void SetStatusText(const std::string& text) override { StatusText = text; }

    std::vector<std::string> Messages;
    int Beeps = 0;
    std::string StatusText;
};
