// The application: the settings, the main window, the document windows and the File commands.
#pragma once

#include "app/RecentFileList.h"
#include "app/ShellDialogs.h"
#include "app/ShellDocument.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class CChildFrame;
class CHelpWindow;
class CQtSoundPlayer;
class QAction;
class QPrinter;
class CMainFrame;
class CQtUserPrompt;
class SettingsStore;
class UserPrompt;

class CFrustorApp : public QObject {
public:
    // Documents are assembly documents unless newDocument makes others; dialogs and prompt
    // stand in for the desktop's own when given (the tests answer there).
    explicit CFrustorApp(SettingsStore& settings, DocumentFactory newDocument = nullptr,
                         CShellDialogs* dialogs = nullptr, UserPrompt* prompt = nullptr);
    ~CFrustorApp() override;

    // Builds the main window, carries out the command line (a new untitled document, or the
    // files named) and shows the window. False when that failed; nothing is shown then.
    bool Start(const QStringList& files);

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
    // Untitled documents are numbered from 1 through the whole run.
    int UntitledCount = 0;
};
