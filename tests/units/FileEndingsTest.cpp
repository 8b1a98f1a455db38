// File endings compared without regard to letter case, and the lists messages make.
#include "units/FileEndings.h"

#include <gtest/gtest.h>

namespace {

TEST(FileEndings, EndingsAreComparedInAnyLetterCase) {
    struct Case {
        const char* Path;
        const char* Ending;
        bool Ends;
        // The row ".tir" tells the two checks apart: the text ends with the ending, but no name
        // stands before it, so Ends is true and Named is false.
        bool Named;
    };
    const Case cases[] = {
        {"lamp.tir", ".tir", true, true},
        {"LAMP.TIR", ".tir", true, true},
        {"a/b.c/lamp.Json", ".json", true, true},
        {".tir", ".tir", true, false},
        {"lamp.tirx", ".tir", false, false},
        {"lamptir", ".tir", false, false},
        {"ir", ".tir", false, false},
        {"", ".svg", false, false},
        {"x.svg.dxf", ".svg", false, false},
        {"x.svg.dxf", ".dxf", true, true},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ carries on after a failure, so the trace is what tells which row of the table
        // a message belongs to.
        SCOPED_TRACE(std::string(c.Path) + " " + c.Ending);
        EXPECT_EQ(HasFileEnding(c.Path, c.Ending), c.Ends);
        EXPECT_EQ(HasNameWithEnding(c.Path, c.Ending), c.Named);
    }
}

TEST(FileEndings, ListsAreWrittenAsMessagesAndUsageLinesSayThem) {
    EXPECT_EQ(OrList({}), "");
    EXPECT_EQ(OrList({"svg"}), "svg");
    EXPECT_EQ(OrList({".tir", ".json"}), ".tir or .json");
    // Only the last two entries are joined by "or", with no comma before it; ChoiceList joins with
    // bars throughout.
    EXPECT_EQ(OrList({"svg", "dxf", "pdf"}), "svg, dxf or pdf");
    EXPECT_EQ(ChoiceList({"svg", "dxf", "pdf"}), "svg|dxf|pdf");
    EXPECT_EQ(ChoiceList({".glb"}), ".glb");
}

} // namespace
