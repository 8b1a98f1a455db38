// Showing and clearing a status-bar text.
#include "app/StatusMessage.h"

CStatusMessage::CStatusMessage(UserPrompt* prompt, const std::string& text, bool keep)
    : Prompt(prompt), Keep(keep) {
    if (Prompt)
        Prompt->SetStatusText(text);
}

CStatusMessage::~CStatusMessage() {
    // The pane is emptied, not put back: a text shown before this object was built does not
    // return.
    if (Prompt && !Keep)
        Prompt->SetStatusText(std::string());
}
