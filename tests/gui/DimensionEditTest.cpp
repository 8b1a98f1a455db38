// The numeric entry field: what it shows for a value, what it reads back, and the three messages
// it sends to its parent while the user types and leaves it.
#include "view/DimensionEdit.h"
#include "GuiTestSupport.h"
#include "platform/RecordingUserPrompt.h"
#include "units/Dimension.h"
#include "view/NotifyButton.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace {

class DimensionEditTest : public GuiTest {
protected:
    void SetUp() override {
        Parent.resize(400, 200);
        Field = new CDimensionEdit(&Parent);
        Field->setGeometry(10, 10, 100, 20);
        Other = new QLineEdit(&Parent);
        Other->setGeometry(10, 40, 100, 20);
    }
    CRecordingFieldParent Parent;
    CDimensionEdit* Field = nullptr;
    QLineEdit* Other = nullptr;
};

struct SetValueCase {
    const char* Name;
    int Format;
    double Set;
    const char* Text;
    double Value;
    int Edits;
};

// A value set by the program is shown rounded by the format but kept exactly: a design made by
// a command or read from a file must not lose digits by passing through a field.
TEST_F(DimensionEditTest, SetValueShowsTheRoundedTextAndKeepsTheValue) {
    const std::vector<SetValueCase> cases = {
        {"sixteenths show 3.3 rounded up", DF_INCH | DF_FRAC, 3.3, "3 5/16", 3.3, 0},
        {"a quarter stays", DF_INCH | DF_FRAC, 3.25, "3 1/4", 3.25, 0},
        {"a whole number shows without its fraction", DF_INT, 7.9, "7", 7.9, 0},
        {"decimal inches show thousandths", DF_INCH, 1.23456, "1.235", 1.23456, 0},
        {"centimetres", DF_CM, 2.54, "6.452", 2.54, 0},
    };
    for (const SetValueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Field->SetFormat(c.Format));
        Parent.Messages.clear();
        Field->SetValue(c.Set);
        EXPECT_EQ(Field->text().toStdString(), c.Text);
        EXPECT_EQ(Field->GetValue(), c.Value);
        EXPECT_EQ(Parent.Count(WMU_FIELD_EDITED), c.Edits);
        EXPECT_EQ(static_cast<int>(Parent.Messages.size()), c.Edits);
    }
}

TEST_F(DimensionEditTest, OnlyAnEditedTextTakesTheTypedValue) {
    ASSERT_TRUE(ActivateWindow(Parent));
    Field->SetValue(3.3);
    ASSERT_EQ(Field->text(), QStringLiteral("3 5/16"));
    Field->setFocus();
    // Typed over, the field takes what is typed, reporting it.
    Field->selectAll();
    Parent.Messages.clear();
    QTest::keyClicks(Field, QStringLiteral("3 1/4"));
    EXPECT_EQ(Field->GetValue(), 3.25);
    EXPECT_GE(Parent.Count(WMU_FIELD_EDITED), 1);
    EXPECT_EQ(Field->TextProblem("Top Diameter"), "");
    // Typed back to the text that was shown, it stands for the kept value again.
    Field->selectAll();
    QTest::keyClicks(Field, QStringLiteral("3 5/16"));
    EXPECT_EQ(Field->GetValue(), 3.3);
    // Text read only in part is kept with the number it starts with while typing, and named.
    Field->selectAll();
    QTest::keyClicks(Field, QStringLiteral("9,5"));
    EXPECT_EQ(Field->GetValue(), 9.0);
    EXPECT_EQ(Field->TextProblem("Tier Height"),
              "Tier Height takes a length such as 10.5, 10 1/2 or 26.7cm, not '9,5'");
    // A named unit counts as typed: 24.13 cm in a field of inches.
    Field->selectAll();
    QTest::keyClicks(Field, QStringLiteral("24.13cm"));
    EXPECT_NEAR(Field->GetValue(), 9.5, 1e-12);
}

TEST_F(DimensionEditTest, ANewFieldShowsSixteenths) {
    EXPECT_EQ(Field->GetFormat(), DF_INCH | DF_FRAC);
    Field->SetValue(2.5);
    EXPECT_EQ(Field->text(), QStringLiteral("2 1/2"));
}

TEST_F(DimensionEditTest, AFormatChangeReshowsWithoutChangingTheValue) {
    ASSERT_TRUE(Field->SetFormat(DF_INCH));
    Field->SetValue(1.2346);
    ASSERT_EQ(Field->text(), QStringLiteral("1.235"));
    Parent.Messages.clear();
    const double before = Field->GetValue();
    ASSERT_TRUE(Field->SetFormat(DF_CM));
    EXPECT_EQ(Field->text(), QStringLiteral("3.136"));
    EXPECT_EQ(Field->GetValue(), before);
    ASSERT_TRUE(Field->SetFormat(DF_INCH | DF_FRAC));
    EXPECT_EQ(Field->text(), QStringLiteral("1 1/4"));
    EXPECT_EQ(Field->GetValue(), before);
    EXPECT_TRUE(Parent.Messages.empty());
}

TEST_F(DimensionEditTest, ForbiddenFormatsAreRefusedWithTheirMessage) {
    CRecordingUserPrompt prompt;
    Field->SetPrompt(&prompt);
    Field->SetValue(2.0);
    EXPECT_FALSE(Field->SetFormat(DF_INCH | DF_CM));
    EXPECT_FALSE(Field->SetFormat(DF_CM | DF_FRAC));
    EXPECT_EQ(prompt.Messages, (std::vector<std::string>{"DF_INCH not allowed with DF_CM",
                                                         "DF_CM not allowed with DF_FRAC"}));
    EXPECT_EQ(Field->GetFormat(), DF_INCH | DF_FRAC);
    EXPECT_EQ(Field->text(), QStringLiteral("2"));
}

// A format change that leaves the text as it was must not swallow the user's next keystroke.
TEST_F(DimensionEditTest, AFormatChangeWithTheSameTextLeavesTypingReported) {
    ASSERT_TRUE(Field->SetFormat(DF_INT));
    Field->SetValue(8.0);
    ASSERT_TRUE(Field->SetFormat(DF_INT));
    ASSERT_TRUE(ActivateWindow(Parent));
    Field->setFocus();
    Field->selectAll();
    Parent.Messages.clear();
    QTest::keyClicks(Field, QStringLiteral("5"));
    EXPECT_EQ(Field->GetValue(), 5.0);
    EXPECT_EQ(Parent.Count(WMU_FIELD_EDITED), 1);
}

TEST_F(DimensionEditTest, TypingReportsEveryChangeOfTheParsedValue) {
    ASSERT_TRUE(ActivateWindow(Parent));
    Field->setFocus();
    struct Step {
        char Key;
        double Value;
        bool Reported;
    };
    const std::vector<Step> steps = {{'1', 1, true},   {'2', 12, true}, {' ', 12, false},
                                     {'1', 12, false}, {'/', 13, true}, {'2', 12.5, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.Key));
        Parent.Messages.clear();
        QTest::keyClick(Field, s.Key);
        EXPECT_DOUBLE_EQ(Field->GetValue(), s.Value);
        EXPECT_EQ(Parent.Count(WMU_FIELD_EDITED), s.Reported ? 1 : 0);
        EXPECT_EQ(Parent.Messages.size(), s.Reported ? 1u : 0u);
    }
    EXPECT_EQ(Field->text(), QStringLiteral("12 1/2"));
}

TEST_F(DimensionEditTest, TabLineFeedAndReturnAskForTheNextFieldShiftTabThePrevious) {
    ASSERT_TRUE(ActivateWindow(Parent));
    struct KeyCase {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Message;
    };
    const std::vector<KeyCase> keys = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, WMU_FIELD_NEXT},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, WMU_FIELD_PREV},
        {"Return", Qt::Key_Return, Qt::NoModifier, WMU_FIELD_NEXT},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, WMU_FIELD_NEXT}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.Name);
        Field->setFocus();
        Field->setText(QStringLiteral("4"));
        Parent.Messages.clear();
        QTest::keyClick(Field, k.Key, k.Modifiers);
        ASSERT_EQ(Parent.Messages.size(), 1u);
        EXPECT_EQ(Parent.Messages[0].Message, k.Message);
        EXPECT_EQ(Parent.Messages[0].Sender, Field);
        // Qt's own focus chain did not move on, and nothing was typed.
        EXPECT_TRUE(Field->hasFocus());
        EXPECT_EQ(Field->text(), QStringLiteral("4"));
    }
}

TEST_F(DimensionEditTest, LeavingTheFieldSendsDoneOnly) {
    ASSERT_TRUE(ActivateWindow(Parent));
    Field->setFocus();
    ASSERT_TRUE(Field->hasFocus());
    Parent.Messages.clear();
    Other->setFocus();
    ASSERT_EQ(Parent.Messages.size(), 1u);
    EXPECT_EQ(Parent.Messages[0].Message, WMU_FIELD_DONE);
    EXPECT_EQ(Parent.Messages[0].Sender, Field);
}

TEST_F(DimensionEditTest, ClearEmptiesWithoutAReport) {
    Field->SetValue(5.0);
    Parent.Messages.clear();
    Field->Clear();
    EXPECT_EQ(Field->text(), QString());
    EXPECT_EQ(Field->GetValue(), 0.0);
    EXPECT_TRUE(Parent.Messages.empty());
}

TEST_F(DimensionEditTest, NotifyButtonReportsItsClickAsDone) {
    auto* button = new CNotifyButton(QStringLiteral("Set Tile Limits"), &Parent);
    button->setGeometry(10, 70, 120, 20);
    ASSERT_TRUE(ActivateWindow(Parent));
    Parent.Messages.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    std::vector<int> fromButton;
    for (const FieldMessageRecord& r : Parent.Messages)
        if (r.Sender == button)
            fromButton.push_back(r.Message);
    EXPECT_EQ(fromButton, std::vector<int>{WMU_FIELD_DONE});
}

} // namespace
