// The questions the application shell asks: whether to save a modified document, and which file
// to open or save to. The desktop answers them with dialogs; the tests answer them directly.
#pragma once

#include <QString>

class QWidget;

enum class SaveAnswer { Save, Discard, Cancel };

class CShellDialogs {
public:
    virtual ~CShellDialogs() = default;
    virtual SaveAnswer AskSaveChanges(const QString& documentName) = 0;
    // Empty when the user cancels.
    virtual QString OpenFileName() = 0;
    virtual QString SaveFileName(const QString& suggestedName) = 0;
};

namespace ShellTexts {
inline constexpr const char* FileFilter = "TierInfo (*.tir)";
inline constexpr const char* DocumentName = "TierInfo";
inline constexpr const char* Extension = ".tir";
inline constexpr const char* AppTitle = "Frustor";
// "Save changes to %1?"
QString SaveChangesQuestion(const QString& documentName);
} // namespace ShellTexts

class CQtShellDialogs : public CShellDialogs {
public:
    explicit CQtShellDialogs(QWidget* parent) : Parent(parent) {}
    SaveAnswer AskSaveChanges(const QString& documentName) override;
    QString OpenFileName() override;
    QString SaveFileName(const QString& suggestedName) override;

private:
    QWidget* Parent;
};
