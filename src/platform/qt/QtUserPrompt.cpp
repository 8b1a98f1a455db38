// Message boxes, beep and status text through Qt widgets.
#include "platform/qt/QtUserPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>

// Shows messages in a modal box and short texts in the status bar; both widgets are held by
// QPointer, which turns null once Qt destroys them.
CQtUserPrompt::CQtUserPrompt(QWidget* window, QStatusBar* statusBar)
    : Window(window), Bar(statusBar) {}

void CQtUserPrompt::SetStatusBar(QStatusBar* statusBar) {
    Bar = statusBar;
}

QString CQtUserPrompt::DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

void CQtUserPrompt::MessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), DisplayText(text),
                    QMessageBox::Ok, Window.data());
    // Without this Qt may take a text that looks like markup for rich text and not show it as
    // written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void CQtUserPrompt::Beep() {
    QApplication::beep();
}

void CQtUserPrompt::SetStatusText(const std::string& text) {
    if (Bar)
        Bar->showMessage(QString::fromStdString(text));
}
