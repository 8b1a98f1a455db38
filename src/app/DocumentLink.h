// A document window's document: the assembly document with its file, told to the shell and the
// view through the interfaces they use.
#pragma once

#include "app/ShellDocument.h"
#include "document/FrustorDoc.h"

#include <functional>

class SettingsStore;
class UserPrompt;

class CFrustorDocLink : public CShellDocument {
public:
    // A new document with the store's display settings.
    CFrustorDocLink(SettingsStore& settings, UserPrompt& prompt);

    CFrustorDoc& Doc() { return Design; }

    Assembly& Model() override { return Design.GetAssembly(); }
    void SaveHistory() override { Design.SaveHistory(); }
    void SetModified() override;
    void ModifiedFlagRestored() override { Changed(); }
    CFrustorDoc* Document() override { return &Doc(); }
    SettingsStore* DisplayStore() override { return &Settings; }
    bool IsModified() const override { return Design.IsModified(); }
    bool Open(const QString& path, std::string* failure) override;
    bool Save(const QString& path) override;
    std::string RecoveryBytes() const override;
    bool OpenRecovered(const QString& copyPath, std::string* failure) override;

private:
    void Changed();

    SettingsStore& Settings;
    UserPrompt& Prompt;
    CFrustorDoc Design;
};
