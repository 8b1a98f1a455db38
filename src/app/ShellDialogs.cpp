// The shell's questions as desktop dialogs.
#include "app/ShellDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString ShellTexts::SaveChangesQuestion(const QString& documentName) {
    return QStringLiteral("Save changes to %1?").arg(documentName);
}

QString ShellTexts::RecoverQuestion(const QString& documents) {
    return QStringLiteral("Frustor did not close normally. Copies of these documents were "
                          "kept:\n\n%1\nRecover them now? Later keeps the copies for the next "
                          "start.")
        .arg(documents);
}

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
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == recover)
        return RecoverAnswer::Recover;
    if (box.clickedButton() == discard)
        return RecoverAnswer::Discard;
    return RecoverAnswer::Later;
}

bool CQtShellDialogs::AskReload(const QString& documentName) {
    return QMessageBox::question(Parent, QString::fromUtf8(ShellTexts::AppTitle),
                                 ShellTexts::ReloadQuestion(documentName),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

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
    return SaveAnswer::Cancel;
}

QString CQtShellDialogs::OpenFileName() {
    return QFileDialog::getOpenFileName(Parent, QString(), QString(),
                                        QString::fromUtf8(ShellTexts::FileFilter));
}

QString CQtShellDialogs::SaveFileName(const QString& suggestedName) {
    QString name = QFileDialog::getSaveFileName(Parent, QString(), suggestedName,
                                                QString::fromUtf8(ShellTexts::FileFilter));
    if (!name.isEmpty() &&
        !name.endsWith(QLatin1String(ShellTexts::Extension), Qt::CaseInsensitive))
        name += QLatin1String(ShellTexts::Extension);
    return name;
}
