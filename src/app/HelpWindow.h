// The one help window: modeless and resizable, reused by every help topic, with an optional
// picture centred above a read-only block of fixed-pitch text and an OK button below.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QSet>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// The help text's font: 9 points of a font whose glyphs are all equally wide.
QFont HelpTextFont();

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    // Created hidden; with the main window as parent it stays on top of it.
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows help topic index (menu order); an index out of range does nothing.
    void ShowTopic(int index);
    // Caption, then picture (empty path: none), then text, then show and activate. A text or
    // picture that cannot be loaded leaves the text unchanged or shows no picture.
    void ShowTopic(const QString& caption, const QString& illustrationPath,
                   const QString& textPath);

    void SetIllustration(const QString& path);
    // False, keeping the present text, when the resource is missing.
    bool LoadText(const QString& path);

    QPlainTextEdit* TextArea() const { return TextEdit; }
    QPushButton* OkButton() const { return Ok; }
    const QPixmap& Illustration() const { return Picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOutWindow();
    // Grows the window for the picture of a topic opened for the first time.
    void FitTopic();

    QPixmap Picture;
    QPlainTextEdit* TextEdit = nullptr;
    QPushButton* Ok = nullptr;
    // The topics (by text) opened so far.
    QSet<QString> OpenedTopics;
};
