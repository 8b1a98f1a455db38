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
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

const double Pi = 3.14159265358979323846;

class CutListWindowTest : public ViewTest {
protected:
    // The five-tier lampshade of the fixtures, every tier solved, its cut list open.
    void Start() {
        AssemblyFileResult result;
        ASSERT_TRUE(ReadAssemblyFile(FRUSTOR_TEST_DATA "/lampshade.json", Doc.Model(), result))
            << result.Error;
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
