// The frame of one document window: it owns the document and holds its view.
#pragma once

#include "app/ShellDocument.h"
#include "document/SafeFileWrite.h"

#include <QMdiSubWindow>

#include <functional>
#include <memory>

class CFrustorView;
class UserPrompt;

class CChildFrame : public QMdiSubWindow {
public:
    CChildFrame(std::unique_ptr<CShellDocument> document, UserPrompt& prompt);
    // The view goes first, then the document it shows.
    ~CChildFrame() override;

    CShellDocument& Document() { return *Doc; }
    CFrustorView* View() const { return ViewWidget; }

    // The document's name: "TierInfo1" for a new one, the file name for an opened one.
    QString DocumentName() const { return Name; }
    void SetDocumentName(const QString& name);
    QString PathName() const { return Path; }
    void SetPathName(const QString& path);
    // The title as the main window shows it, with an asterisk when modified.
    QString DisplayTitle() const;

    // The file as this window last read or wrote it, and as the user was last told it changed.
    FileStamp ReadStamp;
    FileStamp ToldStamp;
    // Names this window's recovery copy.
    int RecoveryKey = 0;

    // Asked before the window closes; false keeps it open.
    std::function<bool(CChildFrame&)> CanClose;
    // Told when the title or the modified state changed.
    std::function<void()> OnTitleChanged;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void UpdateModified();

    std::unique_ptr<CShellDocument> Doc;
    CFrustorView* ViewWidget = nullptr;
    QString Name;
    QString Path;
};
