// The application: the settings, the main window, the document windows and the File commands.
#pragma once

#include "app/RecentFileList.h"
#include "app/ShellDialogs.h"
#include "app/ShellDocument.h"
#include "view/DesktopCommands.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class CChildFrame;
class CHelpWindow;
class CQtSoundPlayer;
class CRecoveryStore;
class QAction;
class QPrinter;
class CMainFrame;
class CQtUserPrompt;
class SettingsStore;
class UserPrompt;

class CFrustorApp : public QObject, private CShellCommands {
public:
    // Documents are assembly documents unless newDocument makes others; dialogs and prompt
    // stand in for the desktop's own when given (the tests answer there).
    explicit CFrustorApp(SettingsStore& settings, DocumentFactory newDocument = nullptr,
                         CShellDialogs* dialogs = nullptr, UserPrompt* prompt = nullptr);
    ~CFrustorApp() override;

    // Builds the main window, carries out the command line (a new untitled document, or the
    // files named) and shows the window. False when that failed; nothing is shown then.
    bool Start(const QStringList& files);
    // Keeps recovery copies of modified documents in folder, and offers at start those left by a
    // program that ended without closing them. Set before Start; without it none are kept.
    void SetRecoveryFolder(const QString& folder) { RecoveryFolder = folder; }
    // How often the documents are looked at for changes; a copy is kept once a change has
    // stood for one look.
    void SetAutosaveCheckInterval(int milliseconds) { AutosaveCheckMs = milliseconds; }
    // Writes the recovery copies that are due, and removes those of documents not modified.
    void AutosaveTick();
    // Asks about the active window's file when it changed on disk since it was read.
    void CheckFileChanged();

    CChildFrame* NewDocument();
    // Opens path, or brings its window forward when it is open already; none when it failed.
    // The user is told why, unless failure is given: then it gets the reason instead.
    CChildFrame* OpenDocument(const QString& path, std::string* failure = nullptr);
    void FileOpen();
    bool Save(CChildFrame& frame);
    bool SaveAs(CChildFrame& frame);
    void CloseActive();
    // Closes every document window with the usual prompts, then the main window.
    bool Exit();
    // Closes the main window by its normal path once the current work is done.
    void RequestClose();
    // Opens files handed over by a later start of the program and brings the window forward.
    void OpenFiles(const QStringList& files);

    // Help topic index (menu order) in the one help window; nothing when it does not exist.
    void ShowHelpTopic(int index);
    // The About box, modally.
    void ShowAbout();
    // Made hidden at the end of start-up; owned by the main window.
    CHelpWindow* HelpWindow() const;

    CMainFrame* MainFrame() const { return Frame.get(); }
    CChildFrame* ActiveFrame() const;
    QList<CChildFrame*> Frames() const;
    UserPrompt& Prompt() const { return *PromptRef; }
    const CRecentFileList& RecentFiles() const { return Recent; }
    QPrinter& Printer();
    void PrintSetup();

private:
    // CShellCommands: the program's commands of the table in view/DesktopCommands.cpp. The
    // commands that make or name a document take a value still being typed first.
    void NewFile() override;
    void OpenFile() override;
    void SaveFile() override;
    void SaveFileAs() override;
    void CloseFile() override;
    void ExitProgram() override;
    void PageSetup() override;
    void AboutProgram() override;
    void CascadeWindows() override;
    void TileWindows() override;
    void ArrangeIcons() override;
    bool HasDocument() const override;
    bool HasWindows() const override;
    // False when the active window's typed value was refused.
    bool CommitActiveEdit();

    CChildFrame* AddFrame(std::unique_ptr<CShellDocument> document, const QString& name,
                          const QString& path);
    bool QueryClose(CChildFrame& frame);
    bool CloseAllDocuments();
    // Enables the commands and shows the view commands' state for the active window.
    void UpdateCommands();
    void RunViewCommand(int id);
    void UpdateRecentMenu();
    // Opens every file; the ones that fail are told in one message. True when all opened.
    bool OpenAll(const QStringList& files);
    void UpdateMainTitle();
    void OfferRecovery();
    // The previous version of a file about to be written over, when the setting asks for a
    // backup; then kept beside it once the new version is saved.
    bool ReadBackupSource(const QString& path, std::string& bytes) const;
    void KeepBackup(const QString& path, const std::string& bytes);
    // Reads the window's file again into its document.
    void Reload(CChildFrame& frame);

    SettingsStore& Settings;
    DocumentFactory MakeDocument;
    std::unique_ptr<CMainFrame> Frame;
    std::unique_ptr<CQtUserPrompt> OwnPrompt;
    std::unique_ptr<CShellDialogs> OwnDialogs;
    UserPrompt* PromptRef = nullptr;
    CShellDialogs* Dialogs = nullptr;
    CRecentFileList Recent;
    QList<QAction*> RecentActions;
    QPointer<CHelpWindow> Help;
    std::unique_ptr<CQtSoundPlayer> Sound;
    // The one printer of the program: Print Setup sets it up, every window prints on it.
    std::unique_ptr<QPrinter> PrinterPtr;
    bool ShuttingDown = false;
    QString RecoveryFolder;
    std::unique_ptr<CRecoveryStore> Recovery;
    QTimer AutosaveTimer;
    int AutosaveCheckMs = 2000;
    int NextRecoveryKey = 1;
    // A modified document's design as last kept, as seen at the last look, and since when a
    // change has waited for its copy.
    struct AutosaveState {
        std::string Written;
        std::string Seen;
        qint64 PendingSince = 0;
    };
    QHash<int, AutosaveState> Autosaves;
    bool AskingAboutFile = false;
    // Untitled documents are numbered from 1 through the whole run.
    int UntitledCount = 0;
};
