// The Cut List window on a real view: opened by its command, following every recalculation and
// the length format, the waste allowance typed into its field, Copy, Print through the print
// dialog, and its help text.
#include "view/CutListWindow.h"
#include "ViewTestFixture.h"
#include "app/DocumentLink.h"
#include "commands/CommandIds.h"
#include "cutlist/CutListText.h"
#include "document/AssemblyFile.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const double Pi = 3.14159265358979323846;

class CutListWindowTest : public ViewTest {
protected:
    // The five-tier lampshade of the fixtures, every tier solved, its cut list open.
    void Start(bool mitered = false) {
        AssemblyFileResult result;
        ASSERT_TRUE(ReadAssemblyFile(FRUSTOR_TEST_DATA "/lampshade.json", Doc.Model(), result))
            << result.Error;
        Doc.Model().Mitered = mitered;
        View = new CFrustorView(Doc, Prompt, &Window);
        View->setGeometry(0, 0, 800, 600);
        Window.resize(800, 600);
        ASSERT_TRUE(ActivateWindow(Window));
        View->OnInitialUpdate();
        View->ResolveAllTiers();
        ASSERT_TRUE(View->RunCommand(CommandId::CutList));
        List = View->CutList();
        ASSERT_NE(List, nullptr);
        ASSERT_TRUE(List->isVisible());
    }
    QString Cell(int row, int column) {
        QTableWidgetItem* item = List->TableWidget()->item(row, column);
        return item == nullptr ? QString() : item->text();
    }
    QString Heading(int column) {
        return List->TableWidget()->horizontalHeaderItem(column)->text();
    }
    void TypeInto(QWidget* field, const QString& text) {
        field->setFocus(Qt::MouseFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    CCutListWindow* List = nullptr;
};

TEST_F(CutListWindowTest, FollowsEveryRecalculationInTheCurrentUnits) {
    Start();
    EXPECT_EQ(List->windowTitle(), QStringLiteral("Cut List"));
    ASSERT_EQ(List->TableWidget()->rowCount(), 5);
    EXPECT_EQ(Heading(2), QStringLiteral("Top\n(in)"));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("0"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("12"));
    // 12 tiles on inscribed diameters of 16 at the top: 16 tan 15 = 4.287, 4 5/16.
    EXPECT_EQ(Cell(0, 2), QStringLiteral("4 5/16"));
    EXPECT_TRUE(List->TotalsLabel()->text().startsWith(QStringLiteral("Pieces: 60\n")));

    // A new tile count typed into the panel reaches the cut list with the recalculation.
    TypeInto(View->Field(PanelField::NumTiles), QStringLiteral("16"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("16"));
    EXPECT_EQ(Cell(0, 2),
              QString::fromStdString(FormatDimension(16 * std::tan(Pi / 16), DF_INCH | DF_FRAC)));
    EXPECT_TRUE(List->TotalsLabel()->text().startsWith(QStringLiteral("Pieces: 64\n")));

    View->RunCommand(CommandId::Metric);
    EXPECT_EQ(Heading(2), QStringLiteral("Top\n(cm)"));
    EXPECT_EQ(Cell(0, 2), QString::fromStdString(FormatDimension(16 * std::tan(Pi / 16), DF_CM)));
    EXPECT_NE(List->TotalsLabel()->text().indexOf(QStringLiteral("cm\u00B2")), -1);
}

TEST_F(CutListWindowTest, TheTypedWasteAllowanceChangesTheTotalsAndCopyTakesTheTable) {
    Start();
    ASSERT_TRUE(ActivateWindow(*List));
    const double area = List->List().Totals.Area;
    TypeInto(List->WasteBox()->findChild<QLineEdit*>(), QStringLiteral("20"));
    EXPECT_EQ(List->WasteBox()->value(), 20.0);
    EXPECT_NEAR(List->List().Totals.AreaWithWaste, 1.2 * area, 1e-9);
    EXPECT_NE(List->TotalsLabel()->text().indexOf(QStringLiteral("with 20.0 % waste")), -1)
        << List->TotalsLabel()->text().toStdString();

    QApplication::clipboard()->clear();
    QTest::mouseClick(List->CopyButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.toStdString(), CutListTabText(List->Table()));
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Tier\tTiles\tTop (in)\t")));
    EXPECT_NE(copied.indexOf(QStringLiteral("\n0\t12\t4 5/16\t")), -1);
    EXPECT_NE(copied.indexOf(QStringLiteral("with 20.0 % waste")), -1);
}

// The header, then the row's cells as the table shows them, tab-separated.
QString RowsAsShown(QTableWidget* grid, const std::vector<int>& rows) {
    QStringList header, lines;
    for (int c = 0; c < grid->columnCount(); ++c)
        header.push_back(
            grid->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    lines.push_back(header.join(QLatin1Char('\t')));
    for (int r : rows) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.push_back(grid->item(r, c)->text());
        lines.push_back(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

TEST_F(CutListWindowTest, CtrlCCopiesTheSelectedRowsUnderTheHeader) {
    Start();
    ASSERT_TRUE(ActivateWindow(*List));
    QTableWidget* grid = List->TableWidget();
    auto click = [grid](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = grid->visualItemRect(grid->item(row, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    // Rows 1 to 3 with Shift, then row 0 added with Ctrl: they go out in the table's order.
    click(1, Qt::NoModifier);
    click(3, Qt::ShiftModifier);
    click(0, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, RowsAsShown(grid, {0, 1, 2, 3}));
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Tier\tTiles\tTop (in)\t")));
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 5);
    // Tier 4 and the totals were not chosen.
    EXPECT_EQ(copied.indexOf(QStringLiteral("\n4\t")), -1);
    EXPECT_EQ(copied.indexOf(QStringLiteral("Pieces")), -1);

    // One row alone, chosen with the keyboard.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const int current = grid->currentRow();
    EXPECT_EQ(QApplication::clipboard()->text(), RowsAsShown(grid, {current}));
}

// The allowance typed into one cut list is where the next starts, in a window made afterwards.
TEST_F(CutListWindowTest, TheWasteAllowanceIsRememberedForTheNextWindow) {
    Start();
    EXPECT_EQ(List->WasteBox()->value(), 15.0);
    ASSERT_TRUE(ActivateWindow(*List));
    TypeInto(List->WasteBox()->findChild<QLineEdit*>(), QStringLiteral("22.5"));
    ASSERT_EQ(List->WasteBox()->value(), 22.5);
    QTest::keyClick(List, Qt::Key_Escape);
    delete View;
    View = nullptr;

    CFrustorDocLink other(Settings, Prompt);
    QWidget window;
    window.resize(800, 600);
    auto* view = new CFrustorView(other, Prompt, &window);
    view->setGeometry(0, 0, 800, 600);
    ASSERT_TRUE(ActivateWindow(window));
    view->OnInitialUpdate();
    ASSERT_TRUE(view->RunCommand(CommandId::CutList));
    CCutListWindow* list = view->CutList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->WasteBox()->text(), QStringLiteral("22.5 %"));
    EXPECT_NE(list->TotalsLabel()->text().indexOf(QStringLiteral("with 22.5 % waste")), -1)
        << list->TotalsLabel()->text().toStdString();
}

TEST_F(CutListWindowTest, TheWasteFieldReadsADecimalPointUnderAGermanDesktop) {
    struct LocaleGuard {
        QLocale Saved;
        ~LocaleGuard() { QLocale::setDefault(Saved); }
    } guard;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Start();
    ASSERT_TRUE(ActivateWindow(*List));
    TypeInto(List->WasteBox()->findChild<QLineEdit*>(), QStringLiteral("7.5"));
    EXPECT_EQ(List->WasteBox()->value(), 7.5);
    EXPECT_NE(List->TotalsLabel()->text().indexOf(QStringLiteral("with 7.5 % waste")), -1)
        << List->TotalsLabel()->text().toStdString();
}

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                            bytes.count("/Type /Page>") + bytes.count("/Type /Page "));
}

TEST_F(CutListWindowTest, PrintAsksWithThePrintDialogFirst) {
    Start();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cutlist.pdf"));
    int dialogs = 0;
    bool accept = false;
    View->RunDialog = [&](QDialog& d) {
        ++dialogs;
        EXPECT_NE(dynamic_cast<QPrintDialog*>(&d), nullptr);
        // Nothing is printed before the dialog is answered.
        EXPECT_FALSE(QFile::exists(pdf));
        View->Printer().setOutputFormat(QPrinter::PdfFormat);
        View->Printer().setOutputFileName(pdf);
        return static_cast<int>(accept ? QDialog::Accepted : QDialog::Rejected);
    };
    QTest::mouseClick(List->PrintButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    accept = true;
    QTest::mouseClick(List->PrintButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(PdfPages(pdf), 1);
}

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word of a page as pdftotext places it, in points from the page's top left.
struct PdfWord {
    double XMin, YMin, XMax, YMax;
    QString Text;
};

std::vector<PdfWord> PdfWords(const QString& pdf) {
    std::vector<PdfWord> words;
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// A mitered tier's cut list has the most columns: it is printed across a landscape page, in type
// large enough to read, under the document's name and the settings its numbers depend on.
TEST_F(CutListWindowTest, TheMiteredPrintoutIsLandscapeReadableAndNamesTheDocumentAndSettings) {
    Start(true);
    View->SetDocumentName(QStringLiteral("lamp.tir"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cutlist.pdf"));
    View->Printer().setPageSize(QPageSize(QPageSize::A4));
    View->Printer().setPageOrientation(QPageLayout::Portrait);
    View->RunDialog = [&](QDialog&) {
        View->Printer().setOutputFormat(QPrinter::PdfFormat);
        View->Printer().setOutputFileName(pdf);
        return static_cast<int>(QDialog::Accepted);
    };
    QTest::mouseClick(List->PrintButton(), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf));
    // The tier pages that share the printer keep their orientation.
    EXPECT_EQ(View->Printer().pageLayout().orientation(), QPageLayout::Portrait);

    // A4 landscape: 841.89 x 595.28 points.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 1.0);

    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* words :
         {"lamp.tir - Cut List", "Units: in, fractions to 1/16", "waste allowance: 15.0 %",
          "edges mitered", "diameters inscribed, measured at the inside surface",
          "Tile thickness: 0 1/8 in", "stretch X: 0 in, stretch Y: 0 in"})
        EXPECT_NE(text.indexOf(QString::fromUtf8(words)), -1) << words << "\n"
                                                              << text.toStdString();

    // The cells of the table's rows: the tier numbers 0 to 4 at the left of their lines. A word
    // box is as tall as the font's ascent and descent, a little more than its size in points.
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    double left = 1e9;
    for (const PdfWord& w : words)
        left = std::min(left, w.XMin);
    double smallest = 1e9;
    int cells = 0;
    for (const PdfWord& w : words) {
        if (w.Text.size() == 1 && w.Text[0] >= QLatin1Char('0') && w.Text[0] <= QLatin1Char('4') &&
            w.XMin < left + 10.0) {
            smallest = std::min(smallest, w.YMax - w.YMin);
            ++cells;
        }
    }
    // Each tier at the start of its row, once in every band of columns.
    EXPECT_GE(cells, 5);
    EXPECT_EQ(cells % 5, 0);
    EXPECT_GE(smallest, 7.5) << "type too small to read";
    // Every word lies on the page.
    for (const PdfWord& w : words)
        EXPECT_LE(w.XMax, 841.89) << w.Text.toStdString();
}

TEST_F(CutListWindowTest, HelpExplainsWhichAngleToSetOnTheSaw) {
    Start();
    QTest::mouseClick(List->HelpButton(), Qt::LeftButton);
    ASSERT_NE(List->HelpWindow(), nullptr);
    EXPECT_TRUE(List->HelpWindow()->isVisible());
    const QString text = List->HelpWindow()->findChild<QPlainTextEdit*>()->toPlainText();
    for (const char* words : {"Blade Tilt B", "Miter Gauge M", "\"Miter Sides\"", "54.7 deg",
                              "Set the saw to Blade Tilt B and Miter Gauge M"})
        EXPECT_NE(text.indexOf(QString::fromUtf8(words)), -1) << words;
}

TEST_F(CutListWindowTest, TabGoesRoundEveryControlBothWaysAndEscapeCloses) {
    Start();
    ASSERT_TRUE(ActivateWindow(*List));
    List->TableWidget()->setFocus(Qt::TabFocusReason);
    // Table, waste, Copy, Print, Help, Close and round to the table again, then back.
    std::vector<QWidget*> forward;
    for (int k = 0; k < 6; ++k) {
        forward.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), List->TableWidget());
    ASSERT_EQ(forward.size(), 6u);
    EXPECT_EQ(forward[1], List->WasteBox());
    EXPECT_EQ(forward[2], List->CopyButton());
    EXPECT_EQ(forward[3], List->PrintButton());
    EXPECT_EQ(forward[4], List->HelpButton());
    for (int k = 5; k >= 0; --k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), forward[static_cast<std::size_t>(k)]) << k;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(List->isVisible());
}

} // namespace
