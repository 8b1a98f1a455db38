// The document window frame.
#include "app/ChildFrame.h"
#include "view/FrustorView.h"

#include <QCloseEvent>
#include <QIcon>

// The frame joins a document to its view and passes changes of the modified state on to whoever
// shows the title. The window's own modified flag is what both titles follow.
CChildFrame::CChildFrame(std::unique_ptr<CShellDocument> document, UserPrompt& prompt)
    : Doc(std::move(document)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/frustor.svg")));
    ViewWidget = new CFrustorView(*Doc, prompt);
    setWidget(ViewWidget);
    Doc->OnModifiedChanged = [this] { UpdateModified(); };
}

CChildFrame::~CChildFrame() {
    Doc->OnModifiedChanged = nullptr;
    // The view is also a child of this frame, but Qt would delete it only after the members, Doc
    // included, were gone.
    delete ViewWidget;
    ViewWidget = nullptr;
    Doc.reset();
}

void CChildFrame::SetDocumentName(const QString& name) {
    Name = name;
    // Qt replaces [*] with an asterisk while the window is modified; Name stays without it.
    setWindowTitle(name + QStringLiteral("[*]"));
    if (OnTitleChanged)
        OnTitleChanged();
}

void CChildFrame::SetPathName(const QString& path) {
    Path = path;
    // The views inside find their document's file here (the export suggests names beside it).
    setWindowFilePath(path);
}

QString CChildFrame::DisplayTitle() const {
    return isWindowModified() ? Name + QLatin1Char('*') : Name;
}

void CChildFrame::UpdateModified() {
    const bool modified = Doc->IsModified();
    if (modified == isWindowModified())
        return;
    setWindowModified(modified);
    if (OnTitleChanged)
        OnTitleChanged();
}

void CChildFrame::closeEvent(QCloseEvent* e) {
    if (CanClose && !CanClose(*this)) {
        e->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(e);
}
