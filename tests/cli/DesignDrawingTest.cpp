// frustor-cli design --profile drawing: the stack fitted to a drawn silhouette, sized by the
// drawing's units or --height, the outline taken said on standard error, and the refusals.
#include "cli/CliCommon.h"
#include "document/AssemblyFile.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Fits stacks to SVG and DXF drawings through the design command and checks their size, the
// outline reported on standard error and the messages of refused input. Design captures a run,
// Fixture finds a stored drawing, and ReadStack and StackHeight turn the written file into numbers
// to compare. Expected sizes come from the drawing's own dimensions, converted to inches or scaled
// to the height asked for. Drawings that must be refused are partly written by the test itself, in
// a folder apart from the output.
struct CliRun {
    int Code;
    std::string Out, Err;
};

CliRun Design(const CliArgs& args) {
    std::ostringstream out, err;
    const int code = RunDesignCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// FRUSTOR_TEST_DATA has to be defined as a string by the build. Wrapping it in std::string makes +
// join the texts, since two plain character pointers cannot be added.
std::string Fixture(const char* name) {
    return std::string(FRUSTOR_TEST_DATA) + "/" + name;
}

// Uses EXPECT because gtest's ASSERT returns no value and so does not compile in a function that
// returns an Assembly. After a failed read the test therefore goes on, and callers assert
// TierCount before they take front or back.
Assembly ReadStack(const std::string& path) {
    Assembly assembly;
    AssemblyFileResult result;
    EXPECT_TRUE(ReadAssemblyFile(path, assembly, result)) << result.Error;
    return assembly;
}

double StackHeight(const Assembly& assembly) {
    double height = 0.0;
    for (const Tier& tier : assembly.Tiers)
        height += tier.Height;
    return height;
}

TEST(DesignDrawing, BellInMillimetresIsFittedAtItsDrawnSize) {
    CTempFolder folder("design-drawing-bell");
    const CliRun run =
        Design({"--profile", "drawing", "--drawing", Fixture("drawing-bell-mm.svg"), "--tolerance",
                "1/16", "--tiles", "12", "-o", folder.File("bell.tir")});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The inner find gives the first comma and the outer one the second, so the outline's name and
    // the reason for taking it are compared and the rest of the line stays open.
    EXPECT_EQ(run.Err.substr(0, run.Err.find(',', run.Err.find(',') + 1)),
              "drawing: took path 'bell', the largest of 2 outlines");
    EXPECT_NE(run.Err.find(" points within 0.0010 in of the curve\n"), std::string::npos)
        << run.Err;
    const Assembly stack = ReadStack(folder.File("bell.tir"));
    ASSERT_GE(stack.TierCount(), 3);
    // 180 mm across the rim, 150 mm high, closed at the crown.
    EXPECT_NEAR(stack.Tiers.front().BottomDiameter, 180 / 25.4, 1e-9);
    // 150 / 25.4 is 5.906 in. The wall may stray by 1/16 in from the curve, but the total height
    // and the end diameters are held to 1e-9.
    EXPECT_NEAR(StackHeight(stack), 150 / 25.4, 1e-9);
    EXPECT_NEAR(stack.Tiers.back().TopDiameter, 0.0, 1e-9);
    for (const Tier& tier : stack.Tiers)
        EXPECT_EQ(tier.Solved, 1);
}

TEST(DesignDrawing, HeightScalesTheDrawingAndLayerPicksTheOutline) {
    CTempFolder folder("design-drawing-height");
    const CliRun bell = Design({"--profile", "drawing", "--drawing", Fixture("drawing-bell-mm.svg"),
                                "--height", "12", "--path", "bell", "--tiers", "5", "--tiles", "16",
                                "-o", folder.File("bell.tir")});
    ASSERT_EQ(bell.Code, 0) << bell.Err;
    EXPECT_EQ(bell.Err.substr(0, bell.Err.find(',')), "drawing: took path 'bell'");
    const Assembly stack = ReadStack(folder.File("bell.tir"));
    ASSERT_EQ(stack.TierCount(), 5);
    EXPECT_NEAR(StackHeight(stack), 12.0, 1e-9);
    // The height asked for scales the width with it: 12 * 180 / 150 = 14.4. Starting with 12.0
    // keeps the sum in doubles; 180 / 150 on its own would be 1 in integers.
    EXPECT_NEAR(stack.Tiers.front().BottomDiameter, 12.0 * 180 / 150, 1e-9);

    // No --height here, so the size has to come from the drawing's own units, and the .json ending
    // sends the result through the other file format.
    const CliRun half = Design(
        {"--profile", "drawing", "--drawing", Fixture("drawing-half-profile-inches.dxf"), "--layer",
         "PROFILE", "--tolerance", "0.05", "--tile-width", "2", "-o", folder.File("half.json")});
    ASSERT_EQ(half.Code, 0) << half.Err;
    const Assembly halfStack = ReadStack(folder.File("half.json"));
    ASSERT_GE(halfStack.TierCount(), 2);
    EXPECT_NEAR(halfStack.Tiers.front().BottomDiameter, 10.0, 1e-9);
    EXPECT_NEAR(halfStack.Tiers.back().TopDiameter, 2.0, 1e-9);
    EXPECT_NEAR(StackHeight(halfStack), 12.0, 1e-9);
}

// Works like a row of options plus expected message; the default Code of 2 stands for bad usage,
// and rows that fail later give 1.
struct BadDrawing {
    const char* Name;
    CliArgs Args;
    std::string Error;
    int Code = 2;
};

TEST(DesignDrawing, BadInputExitsWithTwoOrOneAndWritesNothing) {
    // The input drawings need a folder of their own, because the output folder of each row must be
    // empty at the end.
    CTempFolder data("design-drawing-data");
    // The view box maps 100 units to 1 in, and y runs downwards. The line climbs from y 100 to y 0
    // and then drops to y 10, which is (100 - 10) / 100 = 0.9 in above the bottom, the height
    // named in the undercut message.
    data.Write("lip.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"1in\" "
                          "viewBox=\"0 0 100 100\"><path d=\"M 40,100 L 40,0 L 60,10\"/></svg>");
    data.Write("notes.txt", "a lamp, about a foot high\n");
    const std::string bell = Fixture("drawing-bell-mm.svg");
    const std::string fit[] = {"--tiers", "4", "--tiles", "8"};
    // Adds valid tier and tile options to each row, so that the drawing options are the only thing
    // left to refuse.
    auto args = [&](CliArgs more) {
        more.insert(more.end(), std::begin(fit), std::end(fit));
        return more;
    };
    const BadDrawing cases[] = {
        {"no drawing", args({"--profile", "drawing"}), "a drawing profile needs --drawing"},
        {"drawing of a sphere", args({"--profile", "sphere", "--drawing", bell}),
         "--drawing belongs to a drawing profile"},
        {"bottom of a drawing", args({"--profile", "drawing", "--drawing", bell, "--bottom", "3"}),
         "a drawing profile takes its diameters from --drawing (and at most --height)"},
        {"path and layer",
         args({"--profile", "drawing", "--drawing", bell, "--path", "a", "--layer", "b"}),
         "give either --path or --layer"},
        {"height not a length", args({"--profile", "drawing", "--drawing", bell, "--height", "x"}),
         "--height takes a length such as 10.5, 10 1/2 or 26.7cm, not 'x'"},
        {"zero height", args({"--profile", "drawing", "--drawing", bell, "--height", "0"}),
         "The height of the profile must be above 0.", 1},
        {"no such file", args({"--profile", "drawing", "--drawing", data.File("none.svg")}),
         data.File("none.svg") + ": No such file or directory", 1},
        {"neither", args({"--profile", "drawing", "--drawing", data.File("notes.txt")}),
         data.File("notes.txt") + " is neither an SVG nor a DXF drawing.", 1},
        {"layer of an SVG", args({"--profile", "drawing", "--drawing", bell, "--layer", "bell"}),
         "An SVG drawing names its outlines by path (--path), a DXF drawing by layer (--layer).",
         1},
        {"undercut", args({"--profile", "drawing", "--drawing", data.File("lip.svg")}),
         "The outline is not single-valued in height: it turns back down at x 60.000, y 10.000 of "
         "the drawing, 0.900 inches above its bottom (an undercut). Draw the outermost outline "
         "instead.",
         1},
    };
    for (const BadDrawing& c : cases) {
        SCOPED_TRACE(c.Name);
        CTempFolder folder("design-drawing-bad");
        // The row is const, so -o is added to a copy.
        CliArgs all = c.Args;
        all.push_back("-o");
        all.push_back(folder.File("out.tir"));
        const CliRun run = Design(all);
        EXPECT_EQ(run.Code, c.Code);
        EXPECT_NE(run.Err.find("error: " + c.Error + "\n"), std::string::npos) << run.Err;
        EXPECT_TRUE(folder.Entries().empty());
    }
}

} // namespace
