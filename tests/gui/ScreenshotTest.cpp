// The main window with a three-tier design as the user sees it. With FRUSTOR_SCREENSHOT_DIR set
// the picture is also written there as frustor-window.png, to be looked at.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/DocumentLink.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "model/Assembly.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QDir>
#include <QImage>
#include <QMdiArea>

#include <memory>

namespace {

TEST(Screenshot, AThreeTierDocumentWindow) {
    GuiApplication();
    CMemorySettingsStore settings;
    settings.SetString("Main Window", "Position", "0, 0, 1000, 720");
    CRecordingUserPrompt prompt;
    CFrustorApp app(settings, nullptr, nullptr, &prompt);
    ASSERT_TRUE(app.Start({}));
    CChildFrame* frame = app.ActiveFrame();
    ASSERT_NE(frame, nullptr);
    frame->resize(860, 560);
    // Three tiers of twelve tiles narrowing upward, every tier solved, tier 1 selected.
    CFrustorDoc& doc = static_cast<CFrustorDocLink&>(frame->Document()).Doc();
    doc.AddTierAtEnd(*doc.TierAt(0));
    doc.AddTierAtEnd(*doc.TierAt(0));
    const double diameters[4] = {20, 18, 15, 10};
    for (int i = 0; i < 3; ++i) {
        Tier* t = doc.TierAt(i);
        t->BottomDiameter = diameters[i];
        t->TopDiameter = diameters[i + 1];
        t->Height = 6;
        t->NumTiles = 12;
    }
    frame->View()->LayoutPanel();
    frame->View()->ResolveAllTiers();
    frame->View()->SelectTier(1);
    QTest::qWait(200);
    const QImage picture = app.MainFrame()->grab().toImage();
    EXPECT_EQ(frame->View()->Field(PanelField::NumTiles)->text(), QStringLiteral("12"));
    EXPECT_TRUE(frame->View()->ResultsValid);
    EXPECT_EQ(frame->View()->Scene.Model.TileModel.Count(), 36);
    EXPECT_TRUE(prompt.Messages.empty());
    const QString dir = qEnvironmentVariable("FRUSTOR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QStringLiteral("frustor-window.png"))));
}

} // namespace
