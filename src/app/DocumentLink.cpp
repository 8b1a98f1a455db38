// The document of a document window.
#include "app/DocumentLink.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompt.h"

CFrustorDocLink::CFrustorDocLink(SettingsStore& settings, UserPrompt& prompt,
                                 std::function<void()> requestClose)
    : Settings(settings), Prompt(prompt), RequestClose(std::move(requestClose)), Design(settings) {}

void CFrustorDocLink::Changed() {
    if (OnModifiedChanged)
        OnModifiedChanged();
}

void CFrustorDocLink::SetModified() {
    Design.SetModified(true);
    Changed();
}

bool CFrustorDocLink::Open(const QString& path, std::string* failure) {
    AssemblyFileResult result;
    if (!Design.OpenDocument(path.toStdString(), Settings, result)) {
        if (failure != nullptr)
            *failure = result.Error;
        else
            Prompt.MessageBox(result.Error);
        return false;
    }
    if (!result.VersionMessage.empty())
        Prompt.MessageBox(result.VersionMessage);
    // The close request is carried out after the open has finished, through the normal path
    // with its prompts to save.
    if (result.VersionUnsupported && RequestClose)
        RequestClose();
    Changed();
    return true;
}

bool CFrustorDocLink::Save(const QString& path) {
    std::string error;
    const bool saved = Design.SaveDocument(path.toStdString(), error);
    if (!saved)
        Prompt.MessageBox(error);
    Changed();
    return saved;
}
