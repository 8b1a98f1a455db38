// A fixture for the tests that drive the main view: a document on memory settings and a recording
// prompt, and the view in an 800 by 600 window, shown and active.
#pragma once

#include "GuiTestSupport.h"
#include "app/DocumentLink.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/FrustorView.h"

#include <vector>

class ViewTest : public GuiTest {
protected:
    ViewTest() : Doc(Settings, Prompt) {}

    // The view over tiers (the document's own stack when empty), every tier solved as after
    // reading a file, the document unmodified.
    void StartSolvedView(const std::vector<Tier>& tiers = {}) {
        if (!tiers.empty())
            Model().Tiers = tiers;
        View = new CFrustorView(Doc, Prompt, &Window);
        View->setGeometry(0, 0, 800, 600);
        Window.resize(800, 600);
        ASSERT_TRUE(ActivateWindow(Window));
        View->OnInitialUpdate();
        View->ResolveAllTiers();
        Doc.Doc().SetModified(false);
    }
    Assembly& Model() { return Doc.Doc().GetAssembly(); }
    // How many changes Undo could take back.
    int HistoryDepth() {
        int n = 0;
        CFrustorDoc copy = Doc.Doc();
        while (copy.Undo())
            ++n;
        return n;
    }

    CMemorySettingsStore Settings;
    CRecordingUserPrompt Prompt;
    CFrustorDocLink Doc;
    QWidget Window;
    CFrustorView* View = nullptr;
};
