// Takes the tile-limits help picture from the program itself: a document window with the
// default tier and a width limit of 6 inches, so that "Tile Base" (6 5/8) is drawn in red.
// Run by hand (see README.md); the PNG file it writes is committed.
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/FrustorView.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ScreenshotLimits RESOURCES_FOLDER\n");
        return 2;
    }
    CMemorySettingsStore settings;
    settings.SetString("Main Window", "Position", "0, 0, 900, 600");
    CRecordingUserPrompt prompt;
    CFrustorApp frustor(settings, nullptr, nullptr, &prompt);
    if (!frustor.Start({}))
        return 1;
    CChildFrame* frame = frustor.ActiveFrame();
    if (frame == nullptr)
        return 1;
    frame->resize(599, 399);
    frame->View()->MaxTileWidth = 6.0;
    frame->View()->UpdateResultsDisplay();
    QTest::qWait(300);
    const QImage picture = frame->grab().toImage().scaled(599, 399);
    const QString path = QString::fromLocal8Bit(argv[1]) + "/help/tilelimits.png";
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return prompt.Messages.empty() ? 0 : 1;
}
