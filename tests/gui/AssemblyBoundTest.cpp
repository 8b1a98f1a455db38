// The bound on the tiles of a whole assembly in the running program: tier commands and a typed
// tile count that would pass it are refused with nothing changed, and a 3D model that runs out
// of memory is told while the document stays whole and can still be saved.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/DocumentLink.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "document/TirFormat.h"
#include "model/SolverMessages.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/ModelBuildGuard.h"
#include "support/FailingAllocation.h"
#include "support/TirBytes.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QPushButton>

#include <string>
#include <vector>

namespace {

class AssemblyBoundTest : public GuiTest {
protected:
    AssemblyBoundTest() : Doc(Settings, Prompt) {}

    // Tier 0 of 8 tiles, then 99 tiers of 10,000 and one of 9,000: 999,008 tiles in all. Only
    // tier 0 is solved (as the first display does), so the model stays small.
    void Start() {
        Tier small;
        small.NumTiles = 8;
        std::vector<Tier> tiers(1, small);
        Tier big;
        big.NumTiles = 10000;
        for (int i = 0; i < 99; ++i)
            tiers.push_back(big);
        big.NumTiles = 9000;
        tiers.push_back(big);
        Model().Tiers = tiers;
        View = new CFrustorView(Doc, Prompt, &Window);
        View->setGeometry(0, 0, 800, 600);
        Window.resize(800, 600);
        ASSERT_TRUE(ActivateWindow(Window));
        View->OnInitialUpdate();
        ASSERT_EQ(Model().TotalTiles(), 999008);
        Prompt.Messages.clear();
    }
    Assembly& Model() { return Doc.Doc().GetAssembly(); }
    void TypeInto(PanelField field, const QString& text) {
        CDimensionEdit* f = View->Field(field);
        f->setFocus(Qt::MouseFocusReason);
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    bool CanUndo() {
        CFrustorDoc copy = Doc.Doc();
        return copy.Undo();
    }

    CMemorySettingsStore Settings;
    CRecordingUserPrompt Prompt;
    CFrustorDocLink Doc;
    QWidget Window;
    CFrustorView* View = nullptr;
};

TEST_F(AssemblyBoundTest, TierCommandsBeyondTheBoundAreRefusedWithNothingChanged) {
    Start();
    // Each would add a tier of 10,000 or more tiles (the copied tier's), or give 101 tiers 9,901.
    View->SelectTier(50);
    Prompt.Messages.clear();
    const std::string selected = WriteTir(Model());
    for (int command : {CommandId::NewTierTop, CommandId::InsertAbove, CommandId::InsertBelow}) {
        ASSERT_TRUE(View->RunCommand(command));
        EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::TooManyTilesInAssembly})
            << command;
        EXPECT_EQ(WriteTir(Model()), selected) << command;
        EXPECT_FALSE(CanUndo()) << command;
        Prompt.Messages.clear();
    }
    View->Field(PanelField::NumTiles)->SetValue(9901);
    QTest::mouseClick(View->AllNTilesButton(), Qt::LeftButton);
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::TooManyTilesInAssembly});
    EXPECT_EQ(WriteTir(Model()), selected);
    EXPECT_FALSE(CanUndo());

    // A new tier of 8 tiles on the bottom still fits: 999,016.
    Prompt.Messages.clear();
    View->SelectTier(0);
    ASSERT_TRUE(View->RunCommand(CommandId::NewTierBottom));
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_EQ(Model().TierCount(), 102);
    EXPECT_EQ(Model().TotalTiles(), 999016);
}

TEST_F(AssemblyBoundTest, ATypedTileCountBeyondTheBoundIsRefusedAndTheOldOneComesBack) {
    Start();
    // 999,000 tiles in the other tiers: 1,001 would make 1,000,001.
    TypeInto(PanelField::NumTiles, QStringLiteral("1001"));
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::TooManyTilesInAssembly});
    EXPECT_EQ(Model().Tiers[0].NumTiles, 8);
    EXPECT_EQ(Model().Tiers[0].Solved, 1);
    EXPECT_EQ(View->Field(PanelField::NumTiles)->text(), QStringLiteral("8"));
    Prompt.Messages.clear();
    // Exactly the bound is allowed.
    TypeInto(PanelField::NumTiles, QStringLiteral("1000"));
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_EQ(Model().Tiers[0].NumTiles, 1000);
    EXPECT_EQ(Model().TotalTiles(), 1000000);
    EXPECT_EQ(View->Scene.Model.TileModel.Count(), 1000);
}

// A model that does not fit in memory used to end the program on an uncaught allocation failure,
// losing every unsaved document. Now the user is told, the design is whole and Save works.
TEST(AssemblyBoundInTheProgram, AModelOutOfMemoryIsToldAndTheDocumentIsSavedWhole) {
    GuiApplication();
    CTempFolder folder("oom");
    CMemorySettingsStore settings;
    CRecordingUserPrompt prompt;
    CFrustorApp app(settings, nullptr, nullptr, &prompt);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    CChildFrame* frame = app.ActiveFrame();
    CFrustorView* view = frame->View();
    CDimensionEdit* tiles = view->Field(PanelField::NumTiles);
    tiles->setFocus(Qt::MouseFocusReason);
    tiles->selectAll();
    QTest::keyClicks(tiles, QStringLiteral("12"));
    QTest::keyClick(tiles, Qt::Key_Tab);
    CFrustorDoc& doc = static_cast<CFrustorDocLink&>(frame->Document()).Doc();
    const std::string design = WriteTir(doc.GetAssembly());
    prompt.Messages.clear();

    // One allocation of the rebuild that the Exploded View command makes fails: the first few
    // only reserve room ahead and the build goes on without it, so later ones are tried in turn
    // until one gives up the model (the rebuild makes hundreds).
    long k = 0;
    for (; k < 100 && prompt.Messages.empty(); ++k) {
        FailingAllocation::FailAfter(k);
        ASSERT_TRUE(view->RunCommand(CommandId::ExplodedView));
        FailingAllocation::Stop();
        ASSERT_TRUE(FailingAllocation::HasFailed()) << k;
    }
    EXPECT_EQ(prompt.Messages, std::vector<std::string>{ModelBuildMessages::NotEnoughMemory});
    EXPECT_EQ(view->Scene.Model.TileModel.Count(), 0);
    EXPECT_EQ(WriteTir(doc.GetAssembly()), design);
    QTest::qWait(60);
    EXPECT_TRUE(frame->isVisible());

    const std::string path = folder.File("kept.tir");
    std::string error;
    ASSERT_TRUE(doc.SaveDocument(path, error)) << error;
    EXPECT_EQ(folder.Read("kept.tir"), design);

    // With memory back the next rebuild draws the 12 tiles again.
    ASSERT_TRUE(view->RunCommand(CommandId::ExplodedView));
    EXPECT_EQ(view->Scene.Model.TileModel.Count(), 12);
    doc.SetModified(false);
}

} // namespace
