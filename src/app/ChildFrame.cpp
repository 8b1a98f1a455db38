// The document window frame.
#include "app/ChildFrame.h"
#include "view/FrustorView.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenu>

CChildFrame::CChildFrame(std::unique_ptr<CShellDocument> document, UserPrompt& prompt)
    : Doc(std::move(document)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/frustor.svg")));
    ViewWidget = new CFrustorView(*Doc, prompt);
    setWidget(ViewWidget);
    Doc->OnModifiedChanged = [this] { UpdateModified(); };
    // The frame's own menu closes with the desktop's close key too (Ctrl+W here), which would
    // make the key ambiguous beside File > Close: the menu keeps Ctrl+F4, File > Close takes
    // Ctrl+W with its prompts.
    if (QMenu* menu = systemMenu())
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                a->setShortcuts(keys);
        }
}

CChildFrame::~CChildFrame() {
    Doc->OnModifiedChanged = nullptr;
    delete ViewWidget;
    ViewWidget = nullptr;
    Doc.reset();
}

void CChildFrame::SetDocumentName(const QString& name) {
    Name = name;
    setWindowTitle(name + QStringLiteral("[*]"));
    ViewWidget->SetDocumentName(name);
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
