// The document of a document window.
#include "app/DocumentLink.h"
#include "document/TirFormat.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompt.h"

CFrustorDocLink::CFrustorDocLink(SettingsStore& settings, UserPrompt& prompt)
    : Settings(settings), Prompt(prompt), Design(settings) {}

void CFrustorDocLink::Changed() {
    if (OnModifiedChanged)
        OnModifiedChanged();
}

void CFrustorDocLink::SetModified() {
    Design.SetModified(true);
    Changed();
}

bool CFrustorDocLink::Open(const QString& path, std::string* failure) {
    // Read into a document of its own, so that a refused file leaves this one as it was.
    CFrustorDoc read(Settings);
    AssemblyFileResult result;
    bool ok = read.OpenDocument(path.toStdString(), Settings, result);
    // A version this program cannot read is refused like any other file it cannot open: ending
    // the program for it would close every other document too.
    if (ok && result.VersionUnsupported) {
        ok = false;
        const bool later = result.Version > TirCurrentVersion &&
                           result.Version <= TirMessages::LatestPlausibleVersion;
        result.Error =
            path.toStdString() + ": " +
            (later ? TirMessages::LaterVersionRefused : TirMessages::NotADocumentRefused);
    }
    if (!ok) {
        if (failure != nullptr)
            *failure = result.Error;
        else
            Prompt.MessageBox(result.Error);
        return false;
    }
    Design = std::move(read);
    if (!result.VersionMessage.empty())
        Prompt.MessageBox(result.VersionMessage);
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

std::string CFrustorDocLink::RecoveryBytes() const {
    return WriteTir(Design.GetAssembly());
}

bool CFrustorDocLink::OpenRecovered(const QString& copyPath, std::string* failure) {
    if (!Open(copyPath, failure))
        return false;
    SetModified();
    return true;
}
