// The questions the application shell asks: whether to save a modified document, and which file
// to open or save to. The desktop answers them with dialogs; the tests answer them directly.
#pragma once

#include <QString>

class QWidget;
class SettingsStore;

enum class SaveAnswer { Save, Discard, Cancel };
enum class RecoverAnswer { Recover, Discard, Later };

class CShellDialogs {
public:
    virtual ~CShellDialogs() = default;
    virtual SaveAnswer AskSaveChanges(const QString& documentName) = 0;
    // Empty when the user cancels.
    virtual QString OpenFileName() = 0;
    virtual QString SaveFileName(const QString& suggestedName) = 0;
    // After a crash: the documents left, one a line with their path and the time they were kept.
    virtual RecoverAnswer AskRecover(const QString& documents) {
        (void)documents;
        return RecoverAnswer::Later;
    }
    // The file of an open document changed on disk: true to read it again.
    virtual bool AskReload(const QString& documentName) {
        (void)documentName;
        return false;
    }
    // Save would write over a file that changed on disk since it was read: true to go on.
    virtual bool AskOverwriteChanged(const QString& documentName) {
        (void)documentName;
        return true;
    }
};

namespace ShellTexts {
// The dialogs' filter and the ending a saved name is given are the native assembly format's
// (document/AssemblyFile.h).
inline constexpr const char* DocumentName = "TierInfo";
inline constexpr const char* AppTitle = "Frustor";
// "Save changes to %1?"
QString SaveChangesQuestion(const QString& documentName);
QString RecoverQuestion(const QString& documents);
inline constexpr const char* RecoverButton = "&Recover";
inline constexpr const char* DiscardButton = "&Discard";
inline constexpr const char* LaterButton = "&Later";
// One line of the recovery question: the name, where the file is, when the copy was kept.
QString RecoverLine(const QString& name, const QString& path, const QString& saved);
QString ReloadQuestion(const QString& documentName);
QString OverwriteChangedQuestion(const QString& documentName);
// The previous version of a saved file is kept beside it under its name with this ending.
inline constexpr const char* BackupEnding = "~";
inline constexpr const char* FilesSection = "Files";
inline constexpr const char* KeepBackup = "KeepBackup";
// The folder of the file last opened or saved, where the next file dialog opens.
inline constexpr const char* LastFolder = "LastFolder";
} // namespace ShellTexts

class CQtShellDialogs : public CShellDialogs {
public:
    // The folder last used is kept in store, when given.
    explicit CQtShellDialogs(QWidget* parent, SettingsStore* store = nullptr)
        : Parent(parent), Store(store) {}
    SaveAnswer AskSaveChanges(const QString& documentName) override;
    QString OpenFileName() override;
    QString SaveFileName(const QString& suggestedName) override;
    RecoverAnswer AskRecover(const QString& documents) override;
    bool AskReload(const QString& documentName) override;
    bool AskOverwriteChanged(const QString& documentName) override;

private:
    QString StartFolder() const;
    void KeepFolder(const QString& chosen);

    QWidget* Parent;
    SettingsStore* Store;
};
