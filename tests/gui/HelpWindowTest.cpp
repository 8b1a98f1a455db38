// The help window: topics, layout rules, text cutting and hiding.
#include "TestApplication.h"

#include "app/HelpTopics.h"
#include "app/HelpWindow.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

// Tests the text cutting and the topic table as plain functions, then the help window on real
// widgets with the built-in topics. Window tests use a fixture that sets up the application and
// the help resources, and each builds its own window, so no size or text carries over between
// tests. They show a topic, resize if needed, let pending events run and then compare geometry,
// pixels or text. The expected positions are written as sums of the layout's margins, gaps and
// picture sizes.
QString ResourceText(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromLatin1(file.readAll());
}

// Layout and resize work can wait in the event queue, so geometry is read after this call.
void Settle() {
    QCoreApplication::processEvents();
}

class HelpWindowTest : public ::testing::Test {
protected:
    // The resources must be registered before a topic is shown, or its picture and text could not
    // be found.
    void SetUp() override {
        TestApplication();
        InitHelpResources();
    }
};

// Name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The byte arrays carry their length and can hold a zero byte.
struct CutCase {
    const char* Name;
    QByteArray Raw;
    QByteArray Expected;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.Name;
}

class CutHelpTextTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutHelpTextTest, KeepsTextUpToTheFirstEnd) {
    EXPECT_EQ(HelpTopics::CutHelpText(GetParam().Raw), GetParam().Expected);
}

QByteArray Filled(int count, char c) {
    return QByteArray(count, c);
}

// The Nul case passes its length of 12 because a plain literal would end at the zero byte. With an
// extra star the match starts at the second one, so "a*" remains. In MarkerAcrossTheLimit the
// marker covers bytes 9998 to 10006; cutting at 10000 before searching would leave two stars
// behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutHelpTextTest,
    ::testing::Values(
        CutCase{"Plain", "two\r\nlines", "two\r\nlines"}, CutCase{"Empty", "", ""},
        CutCase{"Nul", QByteArray("before\0after", 12), "before"},
        CutCase{"EndMarker", "shown***END***hidden", "shown"},
        CutCase{"EndMarkerAtStart", "***END***", ""},
        CutCase{"ExtraStarKeepsOne", "a****END***b", "a*"},
        CutCase{"ShortMarkerIsText", "a**END***b", "a**END***b"},
        CutCase{"MarkerCutOffByEnd", "a***END**", "a***END**"},
        CutCase{"LoneStarsStay", "5 * 3 = 15 **", "5 * 3 = 15 **"},
        CutCase{"ExactlyTenThousand", Filled(10000, 'x'), Filled(10000, 'x')},
        CutCase{"LongerIsCut", Filled(10001, 'x') + "tail", Filled(10000, 'x')},
        CutCase{"MarkerAcrossTheLimit", Filled(9998, 'x') + "***END***", Filled(9998, 'x')},
        CutCase{"MarkerBeyondTheLimit", Filled(10000, 'x') + "***END***", Filled(10000, 'x')}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.Name); });

// The byte e9 is é in Latin-1 but not valid UTF-8 by itself, so this fails if the bytes are
// decoded as UTF-8. The line break before the marker is kept.
TEST(HelpTextToDisplayTest, TurnsLineBreaksIntoOneAndReadsSingleBytes) {
    EXPECT_EQ(HelpTopics::HelpTextToDisplay("caf\xe9\r\nnext\r\n***END***gone"),
              QString::fromUtf8("café\nnext\n"));
}

// The position in ids is the expected topic index, so the order matters: 32809 must give 0 and
// 32812 must give 9. An id without a topic gives -1.
TEST(HelpTopicsTest, CommandsFindTheirTopics) {
    const int ids[] = {32809, 32792, 32803, 32822, 32829, 32823, 32804, 32811, 32806, 32812};
    for (int i = 0; i < HelpTopics::TopicCount; ++i)
        EXPECT_EQ(HelpTopics::IndexOfCommand(ids[i]), i) << ids[i];
    EXPECT_EQ(HelpTopics::IndexOfCommand(57664), -1);
}

// A size of 0 by 0 stands for a topic without a picture.
struct TopicCase {
    int Index;
    const char* Caption;
    int PictureWidth;
    int PictureHeight;
};

// Tests look entries up by position, so Index must equal the place in the array. The captions are
// window titles and differ from some menu texts.
const TopicCase Topics[] = {
    {0, "Limitations", 0, 0},
    {1, "What's a Tier?", 510, 206},
    {2, "What's a Tile?", 275, 101},
    {3, "What's a Diameter?", 301, 205},
    {4, "What Is Max Tile Width?", 599, 399},
    {5, "What Are Stretch X and Y?", 464, 175},
    {6, "Special Menus", 0, 0},
    {7, "Printing", 0, 0},
    {8, "Make A Dome", 423, 132},
    {9, "A Brief History", 0, 0},
};

TEST_F(HelpWindowTest, EachTopicShowsItsOwnCaptionPictureAndText) {
    CHelpWindow window;
    std::set<QString> seen;
    // Shown in an order that revisits topics, so a text left over from before would show.
    for (const int index : {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0}) {
        const TopicCase& expected = Topics[index];
        window.ShowTopic(index);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(expected.Caption));
        EXPECT_EQ(window.Illustration().width(), expected.PictureWidth) << expected.Caption;
        EXPECT_EQ(window.Illustration().height(), expected.PictureHeight) << expected.Caption;
        const QString text = window.TextArea()->toPlainText();
        // Converting back to Latin-1 restores the file's exact bytes, so the expected text goes
        // through the same cutting and line break rules.
        EXPECT_EQ(text, HelpTopics::HelpTextToDisplay(
                            ResourceText(HelpTopics::TopicAt(index).TextResource).toLatin1()));
        // Rules out an empty or missing text, including the nine characters of "<missing>".
        EXPECT_GT(text.size(), 400) << expected.Caption;
        seen.insert(text);
    }
    // Thirteen showings with three repeats leave ten different texts, so no two topics share one.
    EXPECT_EQ(seen.size(), size_t(HelpTopics::TopicCount));
}

TEST_F(HelpWindowTest, PictureTakesItsHeightPlusTwoFromTheTextArea) {
    CHelpWindow window;
    window.ShowTopic(0);
    window.resize(640, 480);
    Settle();
    const QRect full = window.TextArea()->geometry();
    // The height is 480 less a margin of 2, 26 for the button with its gap, and 2 below: 450.
    EXPECT_EQ(full, QRect(2, 2, 636, 480 - 2 - 26 - 2));
    // QRect::bottom() is the last row inside, here 451, hence the + 1. The button starts at 454
    // and ends 2 pixels above the window's lower edge.
    EXPECT_EQ(window.OkButton()->geometry(), QRect(638 - 70, full.bottom() + 1 + 2, 70, 24));

    window.ShowTopic(1);
    Settle();
    const QRect shrunk = window.TextArea()->geometry();
    // The picture pushes the top down to 210 and the height drops from 450 to 242, which leaves
    // the last row at 451.
    EXPECT_EQ(shrunk.top(), 2 + 206 + 2);
    EXPECT_EQ(shrunk.height(), full.height() - (206 + 2));
    EXPECT_EQ(shrunk.bottom(), full.bottom());

    window.ShowTopic(0);
    Settle();
    EXPECT_EQ(window.TextArea()->geometry(), full);
}

TEST_F(HelpWindowTest, VeryShortWindowKeepsSixteenPixelsOfText) {
    const struct {
        int Topic;
        int Top;
    } cases[] = {{0, 2}, {1, 2 + 206 + 2}};
    // At a height of 20 the usual sum is 20 - 2 - 26 - 2 = -10, so the minimum of 16 applies. The
    // button keeps its place below the text even though that puts it outside the window.
    for (const auto& c : cases) {
        CHelpWindow window;
        window.ShowTopic(c.Topic);
        window.resize(400, 20);
        Settle();
        // The expected numbers hold only if the platform really granted this height.
        ASSERT_EQ(window.height(), 20);
        EXPECT_EQ(window.TextArea()->geometry(), QRect(2, c.Top, 396, 16)) << c.Topic;
        EXPECT_EQ(window.OkButton()->geometry(), QRect(398 - 70, c.Top + 16 + 2, 70, 24));
    }
}

TEST_F(HelpWindowTest, PictureIsCentredAndCutOnBothSidesInANarrowWindow) {
    CHelpWindow window;
    window.ShowTopic(1);
    // Both images get the same pixel format, so the comparison sees colours and not differences in
    // storage.
    const QImage picture = window.Illustration().toImage().convertToFormat(QImage::Format_RGB32);
    for (const int width : {700, 300}) {
        window.resize(width, 400);
        Settle();
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A width of 700 gives x = 95. A width of 300 gives -105, so the view starts at picture
        // column 105 and the right edge falls at 405.
        const int x = (width - 510 - 4) / 2 + 2;
        int compared = 0;
        for (int px = 0; px < width; px += 7) {
            const int sx = px - x;
            // Columns beside the picture show window background and have no counterpart in it.
            if (sx < 0 || sx >= picture.width())
                continue;
            for (int sy = 0; sy < picture.height(); sy += 5) {
                ASSERT_EQ(shot.pixel(px, 2 + sy), picture.pixel(sx, sy))
                    << "width " << width << " at " << px << "," << sy;
                ++compared;
            }
        }
        // Guards against a loop that skipped everything: the steps of 7 and 5 compare 3066 points
        // at width 700 and 1806 at 300.
        EXPECT_GT(compared, 1000);
        if (width < 510) {
            // Both edges of the picture lie outside the window.
            EXPECT_LT(x, 0);
            EXPECT_GT(x + 510, width);
        }
    }
}

TEST_F(HelpWindowTest, OkCloseAndEscapeOnlyHideAndKeepThePlace) {
    CHelpWindow window;
    window.ShowTopic(6);
    window.setGeometry(40, 60, 500, 300);
    Settle();
    const QRect placed = window.geometry();
    enum { OkButton, CloseBox, Escape };
    // The same window goes through all three ways of closing, so each must leave it usable. Topic
    // 8 has a picture and topic 7 has none, yet the geometry must stay as placed.
    for (const int how : {OkButton, CloseBox, Escape}) {
        window.ShowTopic(7);
        ASSERT_TRUE(window.isVisible());
        if (how == OkButton)
            QTest::mouseClick(window.OkButton(), Qt::LeftButton);
        else if (how == CloseBox)
            window.close();
        else
            QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << how;
        window.ShowTopic(8);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), placed) << how;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Make A Dome"));
    }
}

TEST_F(HelpWindowTest, MissingTextKeepsThePreviousTextButChangesCaptionAndPicture) {
    CHelpWindow window;
    window.ShowTopic(6);
    const QString menus = window.TextArea()->toPlainText();
    // This overload takes caption, picture and text source directly, which allows a good picture
    // to be paired with a text that does not exist.
    window.ShowTopic(QStringLiteral("Elsewhere"), QStringLiteral(":/help/dome.png"),
                     QStringLiteral(":/help/no-such-topic.txt"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(window.Illustration().size(), QSize(423, 132));
    EXPECT_EQ(window.TextArea()->toPlainText(), menus);
    EXPECT_FALSE(window.LoadText(QStringLiteral(":/help/no-such-topic.txt")));
}

TEST_F(HelpWindowTest, LongTextsAndEndMarkersAreCutWhenLoaded) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* Name;
        QByteArray Content;
        QString Shown;
    } cases[] = {
        {"long.txt", QByteArray(12000, 'y'), QString(10000, 'y')},
        {"limit-marker.txt", QByteArray(9998, 'z') + "***END***", QString(9998, 'z')},
        {"marker.txt", "Line one\r\nLine two\r\n***END***\r\nnotes for us", "Line one\nLine two\n"},
    };
    CHelpWindow window;
    // One window loads all three files, so a text left over from the previous case would fail the
    // comparison.
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Content);
        // Closing flushes the buffered bytes, so LoadText reads the complete file.
        file.close();
        ASSERT_TRUE(window.LoadText(path));
        EXPECT_EQ(window.TextArea()->toPlainText(), c.Shown) << c.Name;
    }
}

TEST_F(HelpWindowTest, TextIsNinePointFixedPitchAndReadOnly) {
    CHelpWindow window;
    window.ShowTopic(0);
    const QFont font = window.TextArea()->font();
    EXPECT_EQ(font.pointSize(), 9);
    // What the reader sees: a narrow, a wide letter and a digit take the same room.
    const QFontMetrics shown = window.TextArea()->fontMetrics();
    const int narrow = shown.horizontalAdvance(QLatin1Char('i'));
    // Without this, a font reporting zero for every width would pass the equal-width checks.
    EXPECT_GT(narrow, 0);
    EXPECT_EQ(shown.horizontalAdvance(QLatin1Char('W')), narrow)
        << QFontInfo(font).family().toStdString();
    EXPECT_EQ(shown.horizontalAdvance(QLatin1Char('0')), narrow)
        << QFontInfo(font).family().toStdString();
    EXPECT_TRUE(window.TextArea()->isReadOnly());
    EXPECT_TRUE(window.OkButton()->isDefault());
    EXPECT_EQ(window.OkButton()->text(), QStringLiteral("OK"));
}

// The first opening of the topic with the largest picture shows the picture whole, some lines of
// text and the button, within the screen; a size the user gives it later stays.
TEST_F(HelpWindowTest, ATopicWithALargePictureFirstOpensLargeEnoughForIt) {
    CHelpWindow window;
    window.ShowTopic(0);
    Settle();
    // The window is already open at its size for a topic without a picture, so the growth has to
    // come from this call.
    window.ShowTopic(4);
    Settle();
    ASSERT_EQ(window.Illustration().size(), QSize(599, 399));
    // The 4 is a margin of 2 on either side of the picture.
    EXPECT_GE(window.width(), 599 + 4);
    const QRect text = window.TextArea()->geometry();
    EXPECT_EQ(text.top(), 2 + 399 + 2);
    EXPECT_GE(text.height(), 5 * window.TextArea()->fontMetrics().lineSpacing());
    EXPECT_TRUE(window.rect().contains(window.OkButton()->geometry()));
    const QRect screen = window.screen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, so the decorations must fit on the
    // screen too.
    EXPECT_TRUE(screen.contains(window.frameGeometry()));

    window.resize(300, 200);
    Settle();
    // Leaving topic 4 and coming back would trigger the growth again if it were tied to the topic
    // rather than to its first opening.
    window.ShowTopic(0);
    window.ShowTopic(4);
    Settle();
    EXPECT_EQ(window.size(), QSize(300, 200));
}

TEST_F(HelpWindowTest, StartsHiddenWithItsOwnCaption) {
    CHelpWindow window;
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frustor Help"));
    // The values just outside the range at both ends, -1 and TopicCount, are ignored and do not
    // open the window.
    window.ShowTopic(-1);
    window.ShowTopic(HelpTopics::TopicCount);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
