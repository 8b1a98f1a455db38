// The shell's questions as desktop dialogs.
#include "app/ShellDialogs.h"
#include "document/AssemblyFile.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// Puts the shell's questions to the user as modal boxes and file dialogs, and turns the clicks
// into the shell's own answer values. The wording is built by separate text functions, which the
// box methods call. The two file dialogs share a remembered folder: StartFolder reads it from the
// settings store before a dialog opens, and KeepFolder writes it back after a file was chosen.
// Without a store they still work, but nothing is remembered.
QString ShellTexts::SaveChangesQuestion(const QString& documentName) {
    return QStringLiteral("Save changes to %1?").arg(documentName);
}

// Expects lines made by RecoverLine, each ending in a line break; the one after %1 then makes the
// blank line before the question.
QString ShellTexts::RecoverQuestion(const QString& documents) {
    return QStringLiteral("Frustor did not close normally. Copies of these documents were "
                          "kept:\n\n%1\nRecover them now? Later keeps the copies for the next "
                          "start.")
        .arg(documents);
}

// All three texts go into a single arg call, which fills the places in one pass, so a file name
// containing "%2" stays as it is. An empty path gives "TierInfo2 (never saved), kept ...".
QString ShellTexts::RecoverLine(const QString& name, const QString& path, const QString& saved) {
    return QStringLiteral("%1 (%2), kept %3\n")
        .arg(name, path.isEmpty() ? QStringLiteral("never saved") : path, saved);
}

QString ShellTexts::ReloadQuestion(const QString& documentName) {
    return QStringLiteral("%1 has been changed on disk by another program.\n\nRead it again? "
                          "Changes made here since it was opened or saved are then lost.")
        .arg(documentName);
}

QString ShellTexts::OverwriteChangedQuestion(const QString& documentName) {
    return QStringLiteral("%1 has been changed on disk by another program since it was opened "
                          "or saved here.\n\nSave over it anyway?")
        .arg(documentName);
}

RecoverAnswer CQtShellDialogs::AskRecover(const QString& documents) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ShellTexts::AppTitle),
                    ShellTexts::RecoverQuestion(documents), QMessageBox::NoButton, Parent);
    QPushButton* recover =
        box.addButton(QString::fromUtf8(ShellTexts::RecoverButton), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QString::fromUtf8(ShellTexts::DiscardButton), QMessageBox::DestructiveRole);
    QPushButton* later =
        box.addButton(QString::fromUtf8(ShellTexts::LaterButton), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    // Escape or closing the box then counts as Later, so dismissing the question never discards a
    // copy.
    box.setEscapeButton(later);
    box.exec();
    // The buttons belong to the box, so the clicked one is compared while the box still exists.
    if (box.clickedButton() == recover)
        return RecoverAnswer::Recover;
    if (box.clickedButton() == discard)
        return RecoverAnswer::Discard;
    return RecoverAnswer::Later;
}

// Enter means Yes here, while Escape picks No and keeps the document as it is in the window.
bool CQtShellDialogs::AskReload(const QString& documentName) {
    return QMessageBox::question(Parent, QString::fromUtf8(ShellTexts::AppTitle),
                                 ShellTexts::ReloadQuestion(documentName),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

// No is the default, unlike in AskReload, so a hasty Enter does not replace the other program's
// version.
bool CQtShellDialogs::AskOverwriteChanged(const QString& documentName) {
    return QMessageBox::question(Parent, QString::fromUtf8(ShellTexts::AppTitle),
                                 ShellTexts::OverwriteChangedQuestion(documentName),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

SaveAnswer CQtShellDialogs::AskSaveChanges(const QString& documentName) {
    const auto answer = QMessageBox::question(
        Parent, QString::fromUtf8(ShellTexts::AppTitle),
        ShellTexts::SaveChangesQuestion(documentName),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Save;
    if (answer == QMessageBox::No)
        return SaveAnswer::Discard;
    // Escape and closing the box end here too, as Cancel is the box's escape button.
    return SaveAnswer::Cancel;
}

QString CQtShellDialogs::StartFolder() const {
    // Without a store, or with nothing kept yet, this is empty and the home folder is used. The
    // same happens when the kept folder has since been removed.
    const QString kept =
        Store == nullptr ? QString()
                         : QString::fromStdString(Store->GetString(
                               ShellTexts::FilesSection, ShellTexts::LastFolder, std::string()));
    // Not the working directory the program happened to start in: the user's own folders.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QDir::homePath();
}

void CQtShellDialogs::KeepFolder(const QString& chosen) {
    // A cancelled dialog gives an empty name, which must not replace the folder kept before. For
    // "/home/me/a.tir" the folder kept is "/home/me".
    if (Store != nullptr && !chosen.isEmpty())
        Store->SetString(ShellTexts::FilesSection, ShellTexts::LastFolder,
                         QFileInfo(chosen).absolutePath().toStdString());
}

QString CQtShellDialogs::OpenFileName() {
    const QString name = QFileDialog::getOpenFileName(
        Parent, QString(), StartFolder(), QString::fromUtf8(NativeAssemblyFormat().DialogFilter));
    KeepFolder(name);
    return name;
}

// A suggested name with an absolute path opens the dialog in that file's own folder, not in the
// one last used.
QString CQtShellDialogs::SaveFileName(const QString& suggestedName) {
    // A document never saved is offered under its own name in the folder last used.
    const QString start = QFileInfo(suggestedName).isAbsolute()
                              ? suggestedName
                              : StartFolder() + QLatin1Char('/') + suggestedName;
    QString name = QFileDialog::getSaveFileName(
        Parent, QString(), start, QString::fromUtf8(NativeAssemblyFormat().DialogFilter));
    KeepFolder(name);
    // An empty name has to stay empty, as it tells the caller that the user cancelled. Letter case
    // is ignored: were the ending ".tir", "Plate" would become "Plate.tir" and "Plate.TIR" would
    // stay.
    if (!name.isEmpty() &&
        !name.endsWith(QLatin1String(NativeAssemblyFormat().Ending), Qt::CaseInsensitive))
        name += QLatin1String(NativeAssemblyFormat().Ending);
    return name;
}
