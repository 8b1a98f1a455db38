// "Materials": the user's material library as a table (colour, name, kind, sizes, price), the
// colours of the document first, saved to the library file through the safe writer.
#pragma once

#include "platform/ColorRef.h"
#include "stock/MaterialLibrary.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class CMaterialsTable;
class QTableWidget;
class UserPrompt;

class CMaterialsDlg : public QDialog {
public:
    enum Column { ColorColumn, NameColumn, KindColumn, WidthColumn, LengthColumn, PriceColumn };

    // documentColors: the colours of the document's tiers, bottom tier first; path: the library
    // file, read now (or the default library when there is none yet or it does not read, which
    // LoadProblem then tells); lengths are shown and read in lengthFormat.
    CMaterialsDlg(const std::vector<COLORREF>& documentColors, const std::string& path,
                  int lengthFormat, QWidget* parent = nullptr);

    QTableWidget* Table() const;
    QPushButton* AddButton() const { return AddPush; }
    QPushButton* RemoveButton() const { return RemovePush; }
    QPushButton* SaveButton() const { return SavePush; }
    // What was wrong with the file as it was opened; empty when it read or was not there.
    const std::string& LoadProblem() const { return Problem; }
    // The library as last saved.
    const CMaterialLibrary& Library() const { return Current; }
    // Where Save tells why it refused; without one, a message box of the dialog.
    void SetPrompt(UserPrompt* prompt) { Prompt = prompt; }

    // The table read into a library: a row without a name is a colour without a material and is
    // left out. False with the message (naming the row and the column) and that cell made
    // current when a cell does not read or a value lies out of range.
    bool ReadTable(CMaterialLibrary& library, std::string& message);

    // Save: the table read and written to the file; a value that does not read, or a failed
    // write, keeps the dialog open with every edit, and says why.
    void accept() override;

private:
    void AddRow(const CMaterial& material, bool named, bool used);
    void Tell(const std::string& message);

    std::string Path;
    int LengthFormat;
    std::string Problem;
    CMaterialLibrary Current;
    UserPrompt* Prompt = nullptr;
    CMaterialsTable* Grid = nullptr;
    QPushButton* AddPush = nullptr;
    QPushButton* RemovePush = nullptr;
    QPushButton* SavePush = nullptr;
};
