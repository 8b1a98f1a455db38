// The "History" window of a document view: the kept states of the change history by what
// changed, the current one marked; choosing one steps there through Undo Changes or Redo Changes.
#pragma once

#include "document/HistoryChanges.h"

#include <QWidget>

#include <vector>

class CFrustorView;
class QListWidget;
class QPushButton;

class CHistoryWindow : public QWidget {
public:
    // A separate window that belongs to view and goes with it.
    explicit CHistoryWindow(CFrustorView& view);

    // Reads the history again, in the view's length format.
    void Refresh();
    // "lamp.tir - History".
    void SetDocumentName(const QString& name);
    // Steps to the chosen state; nothing when it is the current one or none is chosen.
    void StepToChosen();

    const std::vector<HistoryListEntry>& Entries() const { return Shown; }
    QListWidget* ListWidget() const { return List; }
    QPushButton* StepButton() const { return Step; }

private:
    CFrustorView& View;
    std::vector<HistoryListEntry> Shown;
    QListWidget* List = nullptr;
    QPushButton* Step = nullptr;
};
