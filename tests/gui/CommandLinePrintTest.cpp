// Printing from the command line: the switches, a file printed on a chosen printer with the
// print items asked first, and a printer that does not exist.
#include "app/CommandLinePrint.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/PrintItemsDlg.h"

#include "GuiTestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Checks command-line printing from the argument list to the printed pages. A table of argument
// lists goes through FindPrintSwitch alone, while the later tests start the application with the
// dome file and print it. PrintFileOn gets a PDF printer from the test and opens a modal dialog,
// so whatever answers that dialog must be queued before the call. RunCommandLinePrint gets a
// printer name instead and reports through its exit code and the recorded messages.
struct SwitchCase {
    QStringList Arguments;
    bool Found;
    QString File, Printer;
};

// The switch must be a whole argument, in either case, after a slash or a dash: "/print" and
// "/p/lamp.tir" do not count. "/p" needs a file after it and "/pt" a file and a printer; the
// driver and port that may follow are ignored.
TEST(CommandLinePrint, FindsThePrintAndPrintToSwitches) {
    const std::vector<SwitchCase> cases = {
        {{"frustor", "/p", "lamp.tir"}, true, "lamp.tir", ""},
        {{"frustor", "-P", "lamp.tir"}, true, "lamp.tir", ""},
        {{"frustor", "/pt", "lamp.tir", "Office"}, true, "lamp.tir", "Office"},
        {{"frustor", "-PT", "lamp.tir", "Office", "driver", "port"}, true, "lamp.tir", "Office"},
        {{"frustor", "/p"}, false, "", ""},
        {{"frustor", "/pt", "lamp.tir"}, false, "", ""},
        {{"frustor", "/print", "lamp.tir"}, false, "", ""},
        {{"frustor", "/p/lamp.tir"}, false, "", ""},
        {{"frustor", "lamp.tir"}, false, "", ""},
        {{"/p", "lamp.tir"}, false, "", ""}, // the first argument is the program
    };
    for (const SwitchCase& c : cases) {
        CPrintRequest request;
        EXPECT_EQ(FindPrintSwitch(c.Arguments, request), c.Found)
            << c.Arguments.join(' ').toStdString();
        // For a list without a usable switch only the result is checked, so the empty names in
        // those rows expect nothing of the request.
        if (c.Found) {
            EXPECT_EQ(request.File, c.File);
            EXPECT_EQ(request.Printer, c.Printer);
        }
    }
}

class CommandLinePrintTest : public GuiTest {
protected:
    CMemorySettingsStore Settings;
    CRecordingUserPrompt Prompt;
    // App takes Settings and the address of Prompt, so it is declared after them: it is built last
    // and destroyed first.
    CFrustorApp App{Settings, nullptr, nullptr, &Prompt};
    const QString Dome = QStringLiteral(FRUSTOR_TEST_DATA "/dome.json");
};

TEST_F(CommandLinePrintTest, PrintsTheFileWithTheChosenItemsAndClosesItsWindow) {
    ASSERT_TRUE(App.Start({Dome}));
    QTemporaryDir dir;
    const QString path = dir.filePath("dome.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    bool asked = false;
    // The timer fires inside the dialog's own event loop, since PrintFileOn does not return until
    // the dialog closes. A failed ASSERT leaves only the lambda, so asked stays false and the
    // check below fails too.
    QTimer::singleShot(0, [&asked] {
        auto* dialog = dynamic_cast<CPrintItemsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = true;
        // Every window's choices start off.
        EXPECT_FALSE(dialog->TierPagesBox()->isChecked());
        dialog->TierPagesBox()->setChecked(true);
        dialog->OutlineBox()->setChecked(true);
        dialog->accept();
    });
    EXPECT_TRUE(PrintFileOn(App, Dome, printer));
    EXPECT_TRUE(asked);
    QApplication::processEvents();
    EXPECT_TRUE(App.Frames().isEmpty());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The newline in the pattern keeps the PDF's "/Type /Pages" tree node out of the count: 3
    // tiers + 1 outline = 4.
    const QByteArray bytes = pdf.readAll();
    // One page for each of the dome's three tiers, and the outline page.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 4);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(CommandLinePrintTest, NothingChosenPrintsNothingAndSaysSo) {
    ASSERT_TRUE(App.Start({Dome}));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("none.pdf"));
    // Every items dialog is cancelled: the first, and the one offered again after the message.
    int cancelled = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&cancelled] {
        if (auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            ++cancelled;
        }
    });
    // This timer repeats, unlike a single shot, so it also reaches the second dialog. Ticks with
    // no modal dialog open are not counted.
    answer.start(0);
    EXPECT_FALSE(PrintFileOn(App, Dome, printer));
    answer.stop();
    EXPECT_EQ(cancelled, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    EXPECT_EQ(Prompt.Messages,
              (std::vector<std::string>{"Nothing is selected to print.",
                                        "Nothing was printed from " + Dome.toStdString() + "."}));
}

TEST_F(CommandLinePrintTest, APrinterThatDoesNotExistIsNamedAndTheProgramEnds) {
    ASSERT_TRUE(App.Start({Dome}));
    const int code = RunCommandLinePrint(App, {Dome, QStringLiteral("No Such Printer 42")});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Prompt.Messages,
              std::vector<std::string>{"The printer No Such Printer 42 is not available."});
    QApplication::processEvents();
    // A main window that is gone and one that is merely hidden both pass.
    EXPECT_FALSE(App.MainFrame() != nullptr && App.MainFrame()->isVisible());
}

} // namespace
