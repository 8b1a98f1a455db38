// The rule that cuts a command's prompt text in two.
#include "commands/CommandIds.h"

CommandPrompt SplitCommandPrompt(const char* text) {
    const std::string all = text != nullptr ? text : "";
    const std::size_t newline = all.find('\n');
    if (newline == std::string::npos)
        return {all, std::string()};
    return {all.substr(0, newline), all.substr(newline + 1)};
}
