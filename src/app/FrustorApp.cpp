// The application shell: start-up, document windows and the File commands.
#include "app/FrustorApp.h"
#include "app/AboutBox.h"
#include "app/ChildFrame.h"
#include "app/DocumentLink.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/QtSoundPlayer.h"
#include "commands/CommandIds.h"
#include "platform/qt/QtUserPrompt.h"
#include "view/FrustorView.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>

CFrustorApp::CFrustorApp(SettingsStore& settings, DocumentFactory newDocument,
                         CShellDialogs* dialogs, UserPrompt* prompt)
    : Settings(settings), MakeDocument(std::move(newDocument)), PromptRef(prompt), Dialogs(dialogs),
      Recent(settings) {
    if (!MakeDocument)
        MakeDocument = [this] {
            return std::make_unique<CFrustorDocLink>(Settings, *PromptRef,
                                                     [this] { RequestClose(); });
        };
}

void CFrustorApp::RequestClose() {
    if (Frame)
        QMetaObject::invokeMethod(
            Frame.get(), [this] { Frame->close(); }, Qt::QueuedConnection);
}

CFrustorApp::~CFrustorApp() {
    ShuttingDown = true;
    // Document windows (also closed ones still waiting to be deleted) go before the main
    // window that holds them.
    if (Frame)
        for (CChildFrame* f : Frame->findChildren<CChildFrame*>())
            delete f;
}

bool CFrustorApp::Start(const QStringList& files) {
    Recent.Load();
    Frame = std::make_unique<CMainFrame>(Settings);
    Frame->RestorePlacement();
    if (PromptRef == nullptr) {
        OwnPrompt = std::make_unique<CQtUserPrompt>(Frame.get(), Frame->statusBar());
        PromptRef = OwnPrompt.get();
    }
    if (Dialogs == nullptr) {
        OwnDialogs = std::make_unique<CQtShellDialogs>(Frame.get());
        Dialogs = OwnDialogs.get();
    }

    auto on = [this](int id, auto handler) {
        QAction* a = Frame->Action(id);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, handler);
    };
    on(CommandId::FileNew, [this] { NewDocument(); });
    on(CommandId::FileOpen, [this] { FileOpen(); });
    on(CommandId::FileSave, [this] {
        if (CChildFrame* f = ActiveFrame())
            Save(*f);
    });
    on(CommandId::FileSaveAs, [this] {
        if (CChildFrame* f = ActiveFrame())
            SaveAs(*f);
    });
    on(CommandId::FileClose, [this] { CloseActive(); });
    on(CommandId::AppExit, [this] { Exit(); });
    // The clipboard commands act on whichever entry field has the focus.
    auto focusedEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    on(CommandId::EditUndo, [focusedEdit] {
        if (QLineEdit* e = focusedEdit())
            e->undo();
    });
    on(CommandId::EditCut, [focusedEdit] {
        if (QLineEdit* e = focusedEdit())
            e->cut();
    });
    on(CommandId::EditCopy, [focusedEdit] {
        if (QLineEdit* e = focusedEdit())
            e->copy();
    });
    on(CommandId::EditPaste, [focusedEdit] {
        if (QLineEdit* e = focusedEdit())
            e->paste();
    });
    for (int i = 0; i < HelpTopics::TopicCount; ++i)
        on(HelpTopics::TopicAt(i).CommandId, [this, i] { ShowHelpTopic(i); });
    on(CommandId::AppAbout, [this] { ShowAbout(); });
    on(CommandId::FilePrintSetup, [this] { PrintSetup(); });
    for (int id : Frame->CommandIds())
        if (CFrustorView::HandlesCommand(id))
            connect(Frame->Action(id), &QAction::triggered, this,
                    [this, id] { RunViewCommand(id); });
    Frame->OnMenuShown = [this] { UpdateCommands(); };
    Frame->CanClose = [this] { return CloseAllDocuments(); };
    connect(Frame->DocumentArea(), &QMdiArea::subWindowActivated, this, [this] {
        UpdateCommands();
        UpdateMainTitle();
    });
    UpdateRecentMenu();

    bool ok = true;
    if (files.isEmpty()) {
        ok = NewDocument() != nullptr;
    } else {
        ok = OpenAll(files);
    }
    if (!ok)
        return false;
    UpdateCommands();
    Frame->show();
    // Hidden until a help topic is chosen; the main window owns it.
    Help = new CHelpWindow(Frame.get());
    return true;
}

CHelpWindow* CFrustorApp::HelpWindow() const {
    return Help.data();
}

void CFrustorApp::ShowHelpTopic(int index) {
    if (Help)
        Help->ShowTopic(index);
}

void CFrustorApp::ShowAbout() {
    if (!Sound)
        Sound = std::make_unique<CQtSoundPlayer>();
    CAboutBox box(PromptRef, Sound.get(), Frame.get());
    box.exec();
}

void CFrustorApp::OpenFiles(const QStringList& files) {
    if (!Frame)
        return;
    OpenAll(files);
    if (Frame->isMinimized())
        Frame->setWindowState(Frame->windowState() & ~Qt::WindowMinimized);
    Frame->raise();
    Frame->activateWindow();
}

CChildFrame* CFrustorApp::AddFrame(std::unique_ptr<CShellDocument> document, const QString& name,
                                   const QString& path) {
    auto* frame = new CChildFrame(std::move(document), *PromptRef);
    frame->SetDocumentName(name);
    frame->SetPathName(path);
    frame->CanClose = [this](CChildFrame& f) { return QueryClose(f); };
    frame->OnTitleChanged = [this] { UpdateMainTitle(); };
    connect(frame, &QObject::destroyed, this, [this] {
        // Windows that go with the main window find nothing left to update.
        if (ShuttingDown)
            return;
        UpdateCommands();
        UpdateMainTitle();
    });
    Frame->DocumentArea()->addSubWindow(frame);
    // A new document window starts, as desktop windows do, at three quarters of the room it is
    // opened in; the placement below then enforces the smallest usable size.
    // Before the main window is first shown its layout has not run yet.
    if (!Frame->isVisible())
        Frame->layout()->setGeometry(Frame->rect());
    const QSize room = Frame->DocumentArea()->size();
    frame->show();
    frame->resize(room.width() * 3 / 4, room.height() * 3 / 4);

    // Place the frame so that its client area starts at the next cascade step.
    const QPoint client = frame->widget()->mapTo(frame, QPoint(0, 0));
    const QRect outer = frame->geometry();
    const DcRect own{-client.x(), -client.y(), outer.width() - client.x(),
                     outer.height() - client.y()};
    const DcRect placed = PlaceDocumentFrame(own, Frame->Cascade());
    frame->setGeometry(placed.Left, placed.Top, placed.Width(), placed.Height());

    frame->View()->SharedPrinter = &Printer();
    frame->View()->OnInitialUpdate();
    frame->setWindowModified(frame->Document().IsModified());
    Frame->DocumentArea()->setActiveSubWindow(frame);
    UpdateCommands();
    UpdateMainTitle();
    return frame;
}

CChildFrame* CFrustorApp::NewDocument() {
    std::unique_ptr<CShellDocument> doc = MakeDocument();
    if (!doc)
        return nullptr;
    ++UntitledCount;
    return AddFrame(std::move(doc),
                    QString::fromUtf8(ShellTexts::DocumentName) + QString::number(UntitledCount),
                    QString());
}

namespace {

// A reason that begins with the file's long path, that path shortened so that every line of a
// list stays readable.
std::string ShortenedFailure(const QString& file, const std::string& failure) {
    constexpr int ListedPathChars = 80;
    const std::string path = QFileInfo(file).absoluteFilePath().toStdString();
    if (failure.compare(0, path.size() + 1, path + ":") != 0)
        return failure;
    return AbbreviatePath(QString::fromStdString(path), ListedPathChars).toStdString() +
           failure.substr(path.size());
}

} // namespace

bool CFrustorApp::OpenAll(const QStringList& files) {
    bool all = true;
    std::vector<std::pair<QString, std::string>> failures;
    for (const QString& file : files) {
        std::string failure;
        if (OpenDocument(file, &failure) != nullptr)
            continue;
        all = false;
        if (!failure.empty())
            failures.emplace_back(file, failure);
    }
    if (failures.size() == 1) {
        PromptRef->MessageBox(failures.front().second);
    } else if (!failures.empty()) {
        // Many files at once (from the file manager, or a later start) give one message
        // rather than one box after another.
        std::string text =
            "These " + std::to_string(failures.size()) + " files could not be opened:\r\n";
        for (const auto& [file, failure] : failures)
            text += "\r\n" + ShortenedFailure(file, failure);
        PromptRef->MessageBox(text);
    }
    return all;
}

CChildFrame* CFrustorApp::OpenDocument(const QString& path, std::string* failure) {
    const QString full = QFileInfo(path).absoluteFilePath();
    for (CChildFrame* f : Frames()) {
        if (!f->PathName().isEmpty() && f->PathName() == full) {
            Frame->DocumentArea()->setActiveSubWindow(f);
            return f;
        }
    }
    std::unique_ptr<CShellDocument> doc = MakeDocument();
    if (!doc || !doc->Open(full, failure)) {
        Recent.Remove(full.toStdString());
        UpdateRecentMenu();
        return nullptr;
    }
    Recent.Add(full.toStdString());
    UpdateRecentMenu();
    return AddFrame(std::move(doc), QFileInfo(full).fileName(), full);
}

void CFrustorApp::FileOpen() {
    const QString path = Dialogs->OpenFileName();
    if (!path.isEmpty())
        OpenDocument(path);
}

bool CFrustorApp::Save(CChildFrame& frame) {
    if (frame.PathName().isEmpty())
        return SaveAs(frame);
    // Edits still in the panel belong to the saved design.
    if (CFrustorView* v = frame.View(); v != nullptr && v->RecalcPending)
        v->Recalculate(RecalcCause::ResolveOnly());
    if (!frame.Document().Save(frame.PathName()))
        return false;
    Recent.Add(frame.PathName().toStdString());
    UpdateRecentMenu();
    return true;
}

bool CFrustorApp::SaveAs(CChildFrame& frame) {
    QString suggested = frame.PathName();
    if (suggested.isEmpty())
        suggested = frame.DocumentName() + QLatin1String(ShellTexts::Extension);
    const QString path = Dialogs->SaveFileName(suggested);
    if (path.isEmpty())
        return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    const QString oldPath = frame.PathName();
    frame.SetPathName(full);
    if (!Save(frame)) {
        frame.SetPathName(oldPath);
        return false;
    }
    frame.SetDocumentName(QFileInfo(full).fileName());
    return true;
}

bool CFrustorApp::QueryClose(CChildFrame& frame) {
    if (!frame.Document().IsModified())
        return true;
    // The prompt names a window the user can see: it comes to the front first.
    if (Frame && Frame->DocumentArea()->activeSubWindow() != &frame) {
        if (frame.isMinimized())
            frame.showNormal();
        Frame->DocumentArea()->setActiveSubWindow(&frame);
    }
    frame.raise();
    switch (Dialogs->AskSaveChanges(frame.DocumentName())) {
    case SaveAnswer::Save:
        return Save(frame);
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void CFrustorApp::CloseActive() {
    if (CChildFrame* f = ActiveFrame())
        f->close();
}

bool CFrustorApp::CloseAllDocuments() {
    for (CChildFrame* f : Frames())
        if (!f->close())
            return false;
    return true;
}

bool CFrustorApp::Exit() {
    return Frame && Frame->close();
}

CChildFrame* CFrustorApp::ActiveFrame() const {
    if (!Frame)
        return nullptr;
    return dynamic_cast<CChildFrame*>(Frame->DocumentArea()->activeSubWindow());
}

QList<CChildFrame*> CFrustorApp::Frames() const {
    QList<CChildFrame*> frames;
    if (!Frame)
        return frames;
    for (QMdiSubWindow* w : Frame->DocumentArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = dynamic_cast<CChildFrame*>(w))
            frames.push_back(f);
    return frames;
}

void CFrustorApp::UpdateCommands() {
    if (!Frame)
        return;
    const bool any = ActiveFrame() != nullptr;
    for (int id :
         {CommandId::FileSave, CommandId::FileSaveAs, CommandId::FileClose, CommandId::EditUndo,
          CommandId::EditCut, CommandId::EditCopy, CommandId::EditPaste})
        Frame->Action(id)->setEnabled(any);
    Frame->ShowHelpTopics(any);
    Frame->ShowDocumentMenus(any);
    CFrustorView* view = any ? ActiveFrame()->View() : nullptr;
    for (int id : Frame->CommandIds()) {
        if (!CFrustorView::HandlesCommand(id))
            continue;
        QAction* action = Frame->Action(id);
        const CCommandState state = view ? view->CommandState(id) : CCommandState{false, false};
        action->setEnabled(state.Enabled);
        if (action->isCheckable())
            action->setChecked(state.Checked);
    }
}

void CFrustorApp::RunViewCommand(int id) {
    if (CChildFrame* f = ActiveFrame(); f != nullptr && f->View() != nullptr)
        f->View()->RunCommand(id);
    UpdateCommands();
}

QPrinter& CFrustorApp::Printer() {
    if (!PrinterPtr)
        PrinterPtr = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *PrinterPtr;
}

void CFrustorApp::PrintSetup() {
    QPageSetupDialog dialog(&Printer(), Frame.get());
    dialog.exec();
}

void CFrustorApp::UpdateRecentMenu() {
    if (!Frame)
        return;
    QMenu* file = Frame->FileMenu();
    for (QAction* a : RecentActions) {
        file->removeAction(a);
        delete a;
    }
    RecentActions.clear();
    QAction* end = nullptr;
    for (QAction* a : file->actions())
        if (a->objectName() == QLatin1String("RecentFilesEnd"))
            end = a;
    int n = 1;
    for (const std::string& path : Recent.Files()) {
        const QString p = QString::fromStdString(path);
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(n).arg(RecentMenuName(path)), file);
        a->setData(CommandId::FileMruFirst + n - 1);
        a->setStatusTip(QStringLiteral("Open this document"));
        connect(a, &QAction::triggered, this, [this, p] { OpenDocument(p); });
        file->insertAction(end, a);
        RecentActions.push_back(a);
        ++n;
    }
    if (end != nullptr)
        end->setVisible(!RecentActions.isEmpty());
}

void CFrustorApp::UpdateMainTitle() {
    if (!Frame)
        return;
    const QString app = QString::fromUtf8(ShellTexts::AppTitle);
    CChildFrame* f = ActiveFrame();
    Frame->SetCaption(f ? app + QStringLiteral(" - ") + f->DisplayTitle() : app);
}
