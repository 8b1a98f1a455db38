// The history window, and the view's part in it: making it, keeping it up to date, and the steps.
#include "view/HistoryWindow.h"

#include "commands/CommandIds.h"
#include "units/Dimension.h"
#include "view/FrustorView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cstdlib>

// A tool window of its document, as the cut list is, named after it.
CHistoryWindow::CHistoryWindow(CFrustorView& view) : QWidget(&view, Qt::Tool), View(view) {
    SetDocumentName(view.DocumentName);
    List = new QListWidget(this);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* note = new QLabel(QString::fromUtf8(HistoryTexts::Note), this);
    note->setWordWrap(true);
    Step = new QPushButton(QString::fromUtf8(HistoryTexts::StepTo), this);
    auto* close = new QPushButton(QString::fromUtf8(HistoryTexts::Close), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Step);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // How an item is activated follows the platform, typically a double click or Enter; both this
    // and the button end in StepToChosen.
    connect(List, &QListWidget::itemActivated, this, [this] { StepToChosen(); });
    connect(Step, &QPushButton::clicked, this, [this] { StepToChosen(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does, so the key needs its own
    // shortcut. Closing only hides the window, since WA_DeleteOnClose is not set here, and
    // ShowHistory can show the same one again.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(460, 420);
}

// Builds Shown and the rows of List again in the same order, so row k of the list is Shown[k];
// StepToChosen relies on that. With no history both end up empty.
void CHistoryWindow::Refresh() {
    const History* history = View.ChangeHistory();
    Shown.clear();
    if (history != nullptr)
        Shown = HistoryList(*history, View.Model(), LengthFormat(View.Decimal, View.Metric));
    List->clear();
    int current = -1;
    for (int k = 0; k < static_cast<int>(Shown.size()); ++k) {
        const HistoryListEntry& e = Shown[static_cast<std::size_t>(k)];
        QString text = QString::fromStdString(e.Change);
        if (e.Current)
            text += QLatin1Char(' ') + QString::fromUtf8(HistoryTexts::Current);
        // Giving List as the parent appends the item and hands over its ownership, so there is no
        // addItem call and List->clear() deletes it.
        auto* item = new QListWidgetItem(text, List);
        if (e.Current) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            current = k;
        }
    }
    if (current >= 0) {
        List->setCurrentRow(current);
        List->scrollToItem(List->item(current));
    }
}

// Steps is counted from the current state: negative goes back, positive goes forward, and 0 runs
// no command.
void CHistoryWindow::StepToChosen() {
    const int row = List->currentRow();
    if (row < 0 || row >= static_cast<int>(Shown.size()))
        return;
    View.StepHistory(Shown[static_cast<std::size_t>(row)].Steps);
}

void CHistoryWindow::SetDocumentName(const QString& name) {
    const QString title = QString::fromUtf8(HistoryTexts::Title);
    setWindowTitle(name.isEmpty() ? title : name + QStringLiteral(" - ") + title);
}

// The window is made on the first call and reused after that. The refresh is needed each time
// because RefreshHistory passes over a hidden window, whose list may have fallen behind.
void CFrustorView::ShowHistory() {
    if (!HistoryWindow)
        HistoryWindow = new CHistoryWindow(*this);
    HistoryWindow->Refresh();
    HistoryWindow->show();
    HistoryWindow->raise();
    HistoryWindow->activateWindow();
}

void CFrustorView::RefreshHistory() {
    if (HistoryWindow && HistoryWindow->isVisible())
        HistoryWindow->Refresh();
}

CHistoryWindow* CFrustorView::HistoryListWindow() const {
    return HistoryWindow.data();
}

void CFrustorView::StepHistory(int steps) {
    // The very commands of the menu, one press at a time, so that the design and the menu state
    // end as after pressing them.
    const int command = steps < 0 ? CommandId::UndoChanges : CommandId::RedoChanges;
    // For example, -3 runs UndoChanges three times, 2 runs RedoChanges twice, and 0 skips the
    // loop.
    for (int k = 0; k < std::abs(steps); ++k)
        RunCommand(command);
    // Comes after the last command, so that the Steps of the listed entries are counted from the
    // state now reached.
    RefreshHistory();
    if (CommandsChanged)
        CommandsChanged();
}
