// The shell's questions as desktop dialogs.
#include "app/ShellDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

QString ShellTexts::SaveChangesQuestion(const QString& documentName) {
    return QStringLiteral("Save changes to %1?").arg(documentName);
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
