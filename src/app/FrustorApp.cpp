// The application shell: start-up, document windows and the File commands.
#include "app/FrustorApp.h"
#include "app/AboutBox.h"
#include "app/ChildFrame.h"
#include "app/DocumentLink.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/QtSoundPlayer.h"
#include "app/RecoveryStore.h"
#include "commands/CommandIds.h"
#include "document/AssemblyFile.h"
#include "document/SafeFileWrite.h"
#include "platform/SettingsStore.h"
#include "platform/qt/QtUserPrompt.h"
#include "view/FrustorView.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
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
        MakeDocument = [this] { return std::make_unique<CFrustorDocLink>(Settings, *PromptRef); };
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
        OwnDialogs = std::make_unique<CQtShellDialogs>(Frame.get(), &Settings);
        Dialogs = OwnDialogs.get();
    }

    // Every command of the table goes to the shell or to the active document window.
    for (const CDesktopCommand* c = DesktopCommandsBegin(); c != DesktopCommandsEnd(); ++c) {
        QAction* a = Frame->Action(c->Id);
        if (a == nullptr)
            continue;
        if (c->IsShellCommand()) {
            a->setEnabled(c->ShellState == nullptr || c->ShellState(*this).Enabled);
            connect(a, &QAction::triggered, this, [this, c] { c->RunShell(*this); });
        } else if (c->IsViewCommand()) {
            connect(a, &QAction::triggered, this, [this, id = c->Id] { RunViewCommand(id); });
        }
    }
    for (int i = 0; i < HelpTopics::TopicCount; ++i) {
        QAction* a = Frame->Action(HelpTopics::TopicAt(i).CommandId);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, i] { ShowHelpTopic(i); });
    }
    // F1, the desktop's help key, opens the help at its first topic.
    auto* helpKey = new QAction(Frame.get());
    helpKey->setShortcut(QKeySequence::HelpContents);
    helpKey->setShortcutContext(Qt::ApplicationShortcut);
    Frame->addAction(helpKey);
    connect(helpKey, &QAction::triggered, this, [this] { ShowHelpTopic(0); });
    Frame->OnMenuShown = [this] { UpdateCommands(); };
    Frame->CanClose = [this] { return CloseAllDocuments(); };
    connect(Frame->DocumentArea(), &QMdiArea::subWindowActivated, this, [this] {
        UpdateCommands();
        UpdateMainTitle();
    });
    // A file changed by another program is told when its window is next looked at: when it
    // becomes the active one, or when the program comes back to the front. The question waits
    // until the activation is over.
    connect(
        Frame->DocumentArea(), &QMdiArea::subWindowActivated, this, [this] { CheckFileChanged(); },
        Qt::QueuedConnection);
    connect(
        qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                CheckFileChanged();
        },
        Qt::QueuedConnection);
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
    if (!RecoveryFolder.isEmpty()) {
        Recovery = std::make_unique<CRecoveryStore>(RecoveryFolder);
        if (Recovery->Begin()) {
            OfferRecovery();
            AutosaveTimer.setInterval(AutosaveCheckMs);
            connect(&AutosaveTimer, &QTimer::timeout, this, [this] { AutosaveTick(); });
            AutosaveTimer.start();
        } else {
            Recovery.reset();
        }
    }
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
    // In an area whose window is maximized the new one takes its place, maximized too, instead
    // of standing frameless at the cascade offset over the other.
    QMdiSubWindow* current = Frame->DocumentArea()->activeSubWindow();
    const bool maximized = current != nullptr && current->isMaximized();
    auto* frame = new CChildFrame(std::move(document), *PromptRef);
    frame->SetDocumentName(name);
    frame->SetPathName(path);
    frame->CanClose = [this](CChildFrame& f) { return QueryClose(f); };
    frame->OnTitleChanged = [this] { UpdateMainTitle(); };
    frame->RecoveryKey = NextRecoveryKey++;
    if (!path.isEmpty())
        frame->ReadStamp = frame->ToldStamp = StampOfFile(path.toStdString());
    connect(frame, &QObject::destroyed, this, [this, key = frame->RecoveryKey] {
        // Windows that go with the main window find nothing left to update.
        if (ShuttingDown)
            return;
        // A closed document needs no copy: the user saved it or chose not to.
        Autosaves.remove(key);
        if (Recovery)
            Recovery->Remove(key);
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
    if (maximized) {
        // The area maximizes a window shown over a maximized one; placing it would move it off
        // its place while it stays frameless.
        frame->showMaximized();
    } else {
        frame->show();
        frame->resize(room.width() * 3 / 4, room.height() * 3 / 4);
        // Place the frame so that its client area starts at the next cascade step.
        const QPoint client = frame->widget()->mapTo(frame, QPoint(0, 0));
        const QRect outer = frame->geometry();
        const DcRect own{-client.x(), -client.y(), outer.width() - client.x(),
                         outer.height() - client.y()};
        const DcRect placed = PlaceDocumentFrame(own, Frame->Cascade());
        frame->setGeometry(placed.Left, placed.Top, placed.Width(), placed.Height());
    }

    frame->View()->SharedPrinter = &Printer();
    frame->View()->CommandsChanged = [this] { UpdateCommands(); };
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
        // A link (symbolic or hard) to an open file leads to that file's window too.
        if (!f->PathName().isEmpty() &&
            (f->PathName() == full ||
             IsSameFile(f->PathName().toStdString(), full.toStdString()))) {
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
    // Edits still in the panel belong to the saved design; a refused one saves nothing.
    if (CFrustorView* v = frame.View(); v != nullptr && !v->CommitPendingEdit())
        return false;
    const std::string path = frame.PathName().toStdString();
    const FileStamp onDisk = StampOfFile(path);
    if (onDisk.Exists && frame.ReadStamp.Exists && onDisk != frame.ReadStamp &&
        !Dialogs->AskOverwriteChanged(frame.DocumentName()))
        return false;
    // The previous version is read before and kept only after the save succeeded: a refused save
    // leaves the folder as it was.
    std::string previous;
    const bool backup = onDisk.Exists && ReadBackupSource(frame.PathName(), previous);
    if (!frame.Document().Save(frame.PathName()))
        return false;
    if (backup)
        KeepBackup(frame.PathName(), previous);
    frame.ReadStamp = frame.ToldStamp = StampOfFile(path);
    Autosaves.remove(frame.RecoveryKey);
    if (Recovery)
        Recovery->Remove(frame.RecoveryKey);
    Recent.Add(path);
    UpdateRecentMenu();
    return true;
}

bool CFrustorApp::ReadBackupSource(const QString& path, std::string& bytes) const {
    if (Settings.GetInt(ShellTexts::FilesSection, ShellTexts::KeepBackup, 1) == 0)
        return false;
    // Only a plain file has a previous version worth keeping (not a device or a pipe).
    std::string error;
    return QFileInfo(path).isFile() && ReadWholeFile(path.toStdString(), bytes, error);
}

void CFrustorApp::KeepBackup(const QString& path, const std::string& bytes) {
    std::string error;
    if (!WriteFileReplacing(path.toStdString() + ShellTexts::BackupEnding, bytes, error))
        // The design is saved; the user knows there is no backup of the version before.
        PromptRef->MessageBox(error);
}

void CFrustorApp::CheckFileChanged() {
    CChildFrame* f = ActiveFrame();
    if (f == nullptr || f->PathName().isEmpty() || AskingAboutFile)
        return;
    const FileStamp onDisk = StampOfFile(f->PathName().toStdString());
    // A file removed has nothing to read again; saving makes it anew.
    if (!onDisk.Exists || onDisk == f->ReadStamp || onDisk == f->ToldStamp)
        return;
    f->ToldStamp = onDisk;
    AskingAboutFile = true;
    const bool reload = Dialogs->AskReload(f->DocumentName());
    AskingAboutFile = false;
    if (reload)
        Reload(*f);
}

void CFrustorApp::Reload(CChildFrame& frame) {
    if (!frame.Document().Open(frame.PathName(), nullptr))
        return;
    frame.ReadStamp = frame.ToldStamp = StampOfFile(frame.PathName().toStdString());
    Autosaves.remove(frame.RecoveryKey);
    if (Recovery)
        Recovery->Remove(frame.RecoveryKey);
    if (CFrustorView* v = frame.View())
        v->OnInitialUpdate();
    UpdateCommands();
}

void CFrustorApp::AutosaveTick() {
    if (!Recovery)
        return;
    const int minutes = Settings.GetInt(RecoveryKeys::Section, RecoveryKeys::AutosaveMinutes,
                                        RecoveryKeys::DefaultAutosaveMinutes);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (CChildFrame* f : Frames()) {
        const int key = f->RecoveryKey;
        if (minutes <= 0 || !f->Document().IsModified()) {
            if (Autosaves.remove(key) > 0)
                Recovery->Remove(key);
            continue;
        }
        const std::string bytes = f->Document().RecoveryBytes();
        if (bytes.empty())
            continue;
        AutosaveState& state = Autosaves[key];
        if (bytes == state.Written) {
            state.Seen.clear();
            state.PendingSince = 0;
            continue;
        }
        if (state.PendingSince == 0)
            state.PendingSince = now;
        // A copy is kept once the design has stood still for one look (the user paused), or
        // when changes have gone on for the whole interval without a pause.
        const bool settled = bytes == state.Seen;
        const bool overdue = now - state.PendingSince >= qint64(minutes) * 60000;
        state.Seen = bytes;
        if (!settled && !overdue)
            continue;
        std::string error;
        if (!Recovery->Write(key, bytes, f->PathName(), f->DocumentName(), error)) {
            PromptRef->SetStatusText(error);
            continue;
        }
        state.Written = bytes;
        state.Seen.clear();
        state.PendingSince = 0;
    }
}

void CFrustorApp::OfferRecovery() {
    const std::vector<CRecoveryEntry> left = Recovery->Orphans();
    if (left.empty())
        return;
    auto nameOf = [](const CRecoveryEntry& e) {
        if (!e.Name.isEmpty())
            return e.Name;
        if (!e.OriginalPath.isEmpty())
            return QFileInfo(e.OriginalPath).fileName();
        return QString::fromUtf8(ShellTexts::DocumentName);
    };
    QString list;
    for (const CRecoveryEntry& e : left)
        list += ShellTexts::RecoverLine(
            nameOf(e), e.OriginalPath,
            e.Saved.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    switch (Dialogs->AskRecover(list)) {
    case RecoverAnswer::Later:
        return;
    case RecoverAnswer::Discard:
        for (const CRecoveryEntry& e : left)
            CRecoveryStore::Discard(e);
        return;
    case RecoverAnswer::Recover:
        break;
    }
    // The empty document of a plain start gives way to the recovered ones.
    const QList<CChildFrame*> before = Frames();
    CChildFrame* blank = nullptr;
    if (before.size() == 1 && before.front()->PathName().isEmpty() &&
        !before.front()->Document().IsModified())
        blank = before.front();
    std::vector<std::pair<QString, std::string>> failures;
    int recovered = 0;
    for (const CRecoveryEntry& e : left) {
        std::unique_ptr<CShellDocument> doc = MakeDocument();
        std::string failure;
        if (!doc || !doc->OpenRecovered(e.CopyPath, &failure)) {
            PromptRef->MessageBox(failure);
            continue;
        }
        const QString name = nameOf(e);
        AddFrame(std::move(doc), name, e.OriginalPath);
        CRecoveryStore::Discard(e);
        ++recovered;
        // New documents are numbered past the recovered ones.
        const QString untitled = QString::fromUtf8(ShellTexts::DocumentName);
        bool number = false;
        const int n = name.startsWith(untitled) ? name.mid(untitled.size()).toInt(&number) : 0;
        if (number)
            UntitledCount = std::max(UntitledCount, n);
    }
    if (blank != nullptr && recovered > 0)
        blank->close();
}

bool CFrustorApp::SaveAs(CChildFrame& frame) {
    QString suggested = frame.PathName();
    if (suggested.isEmpty())
        suggested = frame.DocumentName() + QLatin1String(NativeAssemblyFormat().Ending);
    const QString path = Dialogs->SaveFileName(suggested);
    if (path.isEmpty())
        return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    const QString oldPath = frame.PathName();
    const FileStamp oldStamp = frame.ReadStamp;
    frame.SetPathName(full);
    // The file dialog has asked already about a file of that name.
    frame.ReadStamp = StampOfFile(full.toStdString());
    if (!Save(frame)) {
        frame.SetPathName(oldPath);
        frame.ReadStamp = oldStamp;
        return false;
    }
    frame.SetDocumentName(QFileInfo(full).fileName());
    return true;
}

bool CFrustorApp::QueryClose(CChildFrame& frame) {
    // A value still being typed counts as a change to ask about.
    if (CFrustorView* v = frame.View(); v != nullptr && !v->CommitPendingEdit())
        return false;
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
    Frame->ShowHelpTopics(any);
    Frame->ShowDocumentMenus(any);
    CFrustorView* view = any ? ActiveFrame()->View() : nullptr;
    for (const CDesktopCommand* c = DesktopCommandsBegin(); c != DesktopCommandsEnd(); ++c) {
        QAction* action = Frame->Action(c->Id);
        if (action == nullptr)
            continue;
        if (c->IsShellCommand() && c->ShellState != nullptr) {
            action->setEnabled(c->ShellState(*this).Enabled);
        } else if (c->IsViewCommand()) {
            const CCommandState state =
                view ? view->CommandState(c->Id) : CCommandState{false, false};
            action->setEnabled(state.Enabled);
            if (action->isCheckable())
                action->setChecked(state.Checked);
        }
    }
}

bool CFrustorApp::CommitActiveEdit() {
    CChildFrame* f = ActiveFrame();
    return f == nullptr || f->View() == nullptr || f->View()->CommitPendingEdit();
}

void CFrustorApp::NewFile() {
    if (CommitActiveEdit())
        NewDocument();
}

void CFrustorApp::OpenFile() {
    if (CommitActiveEdit())
        FileOpen();
}

void CFrustorApp::SaveFile() {
    if (CChildFrame* f = ActiveFrame())
        Save(*f);
}

void CFrustorApp::SaveFileAs() {
    if (!CommitActiveEdit())
        return;
    if (CChildFrame* f = ActiveFrame())
        SaveAs(*f);
}

void CFrustorApp::CloseFile() {
    CloseActive();
}

void CFrustorApp::ExitProgram() {
    Exit();
}

void CFrustorApp::PageSetup() {
    PrintSetup();
}

void CFrustorApp::AboutProgram() {
    ShowAbout();
}

void CFrustorApp::CascadeWindows() {
    Frame->DocumentArea()->cascadeSubWindows();
}

void CFrustorApp::TileWindows() {
    Frame->DocumentArea()->tileSubWindows();
}

void CFrustorApp::ArrangeIcons() {
    Frame->ArrangeIcons();
}

bool CFrustorApp::HasDocument() const {
    return ActiveFrame() != nullptr;
}

bool CFrustorApp::HasWindows() const {
    return Frame && !Frame->DocumentArea()->subWindowList().isEmpty();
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
