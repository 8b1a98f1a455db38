// The program under a dark desktop palette: the panel's labels, the results and the toolbar's
// pictures stand out from their background by the contrast the accessibility guidelines ask
// for, measured on the pixels drawn. With FRUSTOR_SCREENSHOT_DIR set the window is also written
// there as frustor-dark.png, to be looked at.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/ViewTexts.h"

#include <QDir>
#include <QImage>
#include <QPalette>
#include <QToolBar>

#include <cmath>

namespace {

// Relative luminance and contrast ratio, written out from the guidelines' definitions.
double Luminance(QRgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette as dark desktop themes make it.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return p;
}

class DarkPaletteTest : public GuiTest {
protected:
    DarkPaletteTest() : Light(QApplication::palette()), App(Settings, nullptr, nullptr, &Prompt) {}
    ~DarkPaletteTest() override { QApplication::setPalette(Light); }

    // The program as it starts on a light desktop, turned dark while it runs (as a desktop's
    // theme switch does), with a window large enough for the whole panel.
    void StartThenTurnDark() {
        ASSERT_TRUE(App.Start({}));
        App.MainFrame()->resize(1100, 700);
        App.ActiveFrame()->showMaximized();
        ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
        QApplication::setPalette(DarkPalette());
        QApplication::processEvents();
        ASSERT_EQ(View()->palette().color(QPalette::Window), QColor(53, 53, 53));
    }
    CFrustorView* View() { return App.ActiveFrame()->View(); }

    // The largest contrast against background of any pixel of image inside rect.
    static double BestContrast(const QImage& image, const QRect& rect, QRgb background) {
        double best = 1.0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.rect().contains(x, y))
                    best = std::max(best, Contrast(image.pixel(x, y), background));
        return best;
    }
    // Where the view draws the label of control: right-aligned, ending 4 pixels left of it.
    QRect LabelRect(const QWidget* control, const char* text) {
        const QFontMetrics metrics(View()->font());
        const int width = metrics.horizontalAdvance(QString::fromUtf8(text));
        return QRect(control->x() - 4 - width, control->y(), width, metrics.height());
    }

    QPalette Light;
    CMemorySettingsStore Settings;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
};

TEST_F(DarkPaletteTest, PanelLabelsAndResultsStandOutFromTheDarkWindow) {
    StartThenTurnDark();
    // A tile limit below the tile's base turns two labels red.
    View()->MaxTileWidth = 2.0;
    View()->repaint();
    const QImage image = View()->grab().toImage();
    const QRgb window = QColor(53, 53, 53).rgb();
    const std::pair<PanelField, const char*> labels[] = {
        {PanelField::TierNum, ViewTexts::TierNum},
        {PanelField::NumTiles, ViewTexts::NumTiles},
        {PanelField::Thickness, ViewTexts::Thickness},
        {PanelField::StretchX, ViewTexts::StretchX},
        {PanelField::StretchY, ViewTexts::StretchY},
        {PanelField::TopDiameter, ViewTexts::TopDiameter},
        {PanelField::TierHeight, ViewTexts::TierHeight},
        {PanelField::BottomDiameter, ViewTexts::BottomDiameter},
    };
    for (const auto& [field, text] : labels) {
        SCOPED_TRACE(text);
        EXPECT_GE(BestContrast(image, LabelRect(View()->Field(field), text), window), 4.5);
    }
    const std::pair<CDimensionEdit*, const char*> results[] = {
        {View()->TileTopResult(), ViewTexts::TileTop},
        {View()->TileHeightResult(), ViewTexts::TileHeight},
        {View()->TileBaseResult(), ViewTexts::TileBase},
    };
    for (const auto& [result, text] : results) {
        SCOPED_TRACE(text);
        EXPECT_GE(BestContrast(image, LabelRect(result, text), window), 4.5);
        // The result sits on the window's own background and its number reads on it.
        const QRect box = result->geometry();
        EXPECT_EQ(image.pixel(box.left() + 2, box.top() + 1), window);
        EXPECT_GE(BestContrast(image, box, window), 4.5);
    }
    // Over the limit the label is red, and still readable.
    const COLORREF red = View()->TileBaseLabelColor();
    EXPECT_GT(RedOf(red), 200);
    EXPECT_LT(GreenOf(red), 160);
    EXPECT_GE(Contrast(qRgb(RedOf(red), GreenOf(red), BlueOf(red)), window), 4.5);
    EXPECT_EQ(View()->TileHeightLabelColor(), Rgb(230, 230, 230));

    const QString dir = qEnvironmentVariable("FRUSTOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        EXPECT_TRUE(App.MainFrame()->grab().toImage().save(
            QDir(dir).filePath(QStringLiteral("frustor-dark.png"))));
}

// Each picture on the toolbar has most of its drawn pixels at a contrast of at least 3 against
// the dark toolbar, as the guidelines ask of graphics, and the pictures come back as they were
// when the desktop turns light again.
TEST_F(DarkPaletteTest, ToolbarPicturesStandOutFromTheDarkToolbar) {
    StartThenTurnDark();
    QToolBar* tools = App.MainFrame()->MainToolBar();
    const QRgb background = tools->palette().color(QPalette::Button).rgb();
    int pictures = 0;
    for (QAction* a : tools->actions()) {
        if (a->isSeparator() || a->icon().isNull())
            continue;
        SCOPED_TRACE(a->text().toStdString());
        const QImage picture =
            a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0, visible = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qAlpha(p) < 160)
                    continue;
                ++drawn;
                // The pixel as it lands on the toolbar.
                const int alpha = qAlpha(p);
                auto over = [alpha](int fg, int bg) {
                    return (fg * alpha + bg * (255 - alpha)) / 255;
                };
                const QRgb shown =
                    qRgb(over(qRed(p), qRed(background)), over(qGreen(p), qGreen(background)),
                         over(qBlue(p), qBlue(background)));
                visible += Contrast(shown, background) >= 3.0 ? 1 : 0;
            }
        EXPECT_GT(drawn, 10);
        EXPECT_GE(visible * 2, drawn) << visible << " of " << drawn;
        ++pictures;
    }
    EXPECT_GE(pictures, 20);

    // Light again: the cut picture has its near-black lines back.
    QApplication::setPalette(Light);
    QApplication::processEvents();
    for (QAction* a : tools->actions()) {
        if (a->text() != QStringLiteral("Cu&t"))
            continue;
        const QImage picture = a->icon().pixmap(16, 16).toImage();
        int darkPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                darkPixels +=
                    qAlpha(picture.pixel(x, y)) > 160 && Luminance(picture.pixel(x, y)) < 0.05;
        EXPECT_GT(darkPixels, 10);
    }
}

} // namespace
