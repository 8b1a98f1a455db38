// A view in a window of its own, on a document with in-memory settings and a recording prompt:
// the base of the tests that drive the view's commands and dialogs.
#pragma once

#include "GuiTestSupport.h"
#include "app/DocumentLink.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/FrustorView.h"

#include <QWidget>

class ViewGuiTest : public GuiTest {
protected:
    ViewGuiTest() : Doc(Settings, Prompt) {}

    // Makes the view, shows its window active and gives the view its first update.
    void ShowView() {
        View = new CFrustorView(Doc, Prompt, &Window);
        View->setGeometry(0, 0, 800, 600);
        Window.resize(800, 600);
        ASSERT_TRUE(ActivateWindow(Window));
        View->OnInitialUpdate();
    }

    CMemorySettingsStore Settings;
    CRecordingUserPrompt Prompt;
    CFrustorDocLink Doc;
    QWidget Window;
    CFrustorView* View = nullptr;
};
