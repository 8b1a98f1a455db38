// Scaling an assembly: the current sizes, the dialog's factor and desired-size interplay, the
// refusal of factors that are not above 0, and the factors applied to every tier.
#include "document/AssemblyScaling.h"
#include "document/FrustorDoc.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(AssemblyScaling, CurrentHeightIsTheSumAndDiameterTheLargestEnd) {
    // A new document holds one tier of height 10 with a top of 3 and a bottom of 16, and the
    // numbers in this test build on that.
    CFrustorDoc doc;
    EXPECT_EQ(AssemblyHeight(doc.GetAssembly()), 10);
    EXPECT_EQ(MaxTierDiameter(doc.GetAssembly()), 16);
    // A copy, so tier 0 keeps its height of 10 and the sum becomes 10 + 2.5 = 12.5.
    Tier tier = *doc.TierAt(0);
    tier.Height = 2.5;
    // The widest end is now a top, 21 against the first tier's bottom of 16, so a search through
    // bottoms alone would miss it.
    tier.TopDiameter = 21;
    tier.BottomDiameter = 4;
    doc.AddTierAtEnd(tier);
    EXPECT_EQ(AssemblyHeight(doc.GetAssembly()), 12.5);
    EXPECT_EQ(MaxTierDiameter(doc.GetAssembly()), 21);
}

TEST(AssemblyScaling, ValuesAreWrittenWithThreeRoundedDecimals) {
    const struct {
        double Value;
        const char* Text;
    } rows[] = {{2, "2.000"},      {16, "16.000"},     {0.0005, "0.001"}, {1.0005, "1.000"},
                {2.0005, "2.001"}, {1.23456, "1.235"}, {-0.25, "-0.250"}, {1e6, "1000000.000"}};
    // The three values ending in 5 round differently because a decimal such as 1.0005 has no exact
    // double. The nearest double may lie just below the tie, giving 1.000, or just above it, as
    // with 2.0005, giving 2.001.
    for (const auto& row : rows)
        EXPECT_EQ(FormatScaleValue(row.Value), row.Text) << row.Value;
}

TEST(AssemblyScaling, ValuesKeepTheirPointUnderACommaLocale) {
    // A null result means the locale is not installed and the current one is unchanged, so
    // skipping here leaves nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(FormatScaleValue(1.5), "1.500");
    CScaleFields fields(10, 16);
    // Reading has to keep the point as well. If the locale's comma were expected, "1.5" could not
    // be read as a whole and the height would not become 10 x 1.5 = 15.
    fields.HeightFactorEdited("1.5");
    EXPECT_EQ(fields.DesiredHeight, "15.000");
    // The locale belongs to the whole process, so it is put back to the startup value before other
    // tests run.
    std::setlocale(LC_ALL, "C");
}

TEST(AssemblyScaling, TheDialogStartsAtFactorOneWithTheCurrentSizes) {
    CScaleFields fields(10, 16);
    // The starting factors carry one decimal, while factors computed from a desired size carry
    // three, as in "2.000".
    EXPECT_EQ(fields.HeightFactor, "1.0");
    EXPECT_EQ(fields.DiameterFactor, "1.0");
    EXPECT_EQ(fields.DesiredHeight, "10.000");
    EXPECT_EQ(fields.DesiredDiameter, "16.000");
    EXPECT_TRUE(fields.KeepProportional);
    EXPECT_FALSE(fields.DiameterFactorVisible);
}

TEST(AssemblyScaling, ADesiredDiameterDrivesBothFactorsWhenProportional) {
    CScaleFields fields(10, 16);
    // The factor is 32 / 16 = 2. The ticked box copies it to the height factor, which then gives a
    // desired height of 10 x 2 = 20.
    fields.DesiredDiameterEdited("32");
    EXPECT_EQ(fields.DiameterFactor, "2.000");
    EXPECT_EQ(fields.HeightFactor, "2.000");
    EXPECT_EQ(fields.DesiredHeight, "20.000");
    // The field being edited keeps the text as typed. Rewriting it as "32.000" would disturb the
    // user in the middle of typing.
    EXPECT_EQ(fields.DesiredDiameter, "32");
    double fh = 0, fd = 0;
    // Filled beforehand, so the check below shows that a successful Accept empties the message.
    std::string message = "x";
    ASSERT_TRUE(fields.Accept(fh, fd, message));
    EXPECT_EQ(fh, 2);
    EXPECT_EQ(fd, 2);
    EXPECT_EQ(message, "");
}

TEST(AssemblyScaling, ADesiredHeightDrivesBothFactorsWhenProportional) {
    CScaleFields fields(10, 16);
    // Here 5 / 10 = 0.5 goes to both factors, and the desired diameter follows as 16 x 0.5 = 8.
    fields.DesiredHeightEdited("5");
    EXPECT_EQ(fields.HeightFactor, "0.500");
    EXPECT_EQ(fields.DiameterFactor, "0.500");
    EXPECT_EQ(fields.DesiredDiameter, "8.000");
    // Not proportional: only the own factor follows.
    fields.KeepProportionalClicked(false);
    EXPECT_TRUE(fields.DiameterFactorVisible);
    // The height factor becomes 30 / 10 = 3, while the diameter side keeps the 0.500 and 8.000
    // left by the earlier edit.
    fields.DesiredHeightEdited("30");
    EXPECT_EQ(fields.HeightFactor, "3.000");
    EXPECT_EQ(fields.DiameterFactor, "0.500");
    EXPECT_EQ(fields.DesiredDiameter, "8.000");
    // A desired size of nothing gives factor 0, and the other size is emptied.
    fields.KeepProportionalClicked(true);
    // The quotient 0 / 16 is still written out as a factor. It is not a usable one, so the height
    // shows no size instead of "0.000".
    fields.DesiredDiameterEdited("0");
    EXPECT_EQ(fields.HeightFactor, "0.000");
    EXPECT_EQ(fields.DesiredHeight, "");
}

TEST(AssemblyScaling, EditedFactorsRecomputeBothDesiredSizes) {
    CScaleFields fields(10, 16);
    // A whole number followed by a fraction is one value, here 1.5. The diameter factor receives
    // the typed text itself, not a reformatted "1.500", and the sizes become 15 and 24.
    fields.HeightFactorEdited("1 1/2");
    EXPECT_EQ(fields.DiameterFactor, "1 1/2");
    EXPECT_EQ(fields.DesiredHeight, "15.000");
    EXPECT_EQ(fields.DesiredDiameter, "24.000");
    fields.KeepProportionalClicked(false);
    // With the box clear this edit affects the diameter alone: 16 x 1/2 = 8, and the height stays
    // at 15.
    fields.DiameterFactorEdited("1/2");
    EXPECT_EQ(fields.DesiredDiameter, "8.000");
    EXPECT_EQ(fields.DesiredHeight, "15.000");
    // A negative factor empties its own desired size. The diameter factor is untouched because the
    // box is still clear.
    fields.HeightFactorEdited("-2");
    EXPECT_EQ(fields.DiameterFactor, "1/2");
    EXPECT_EQ(fields.DesiredHeight, "");
    // Checking the box again ties the diameter factor to the height factor and hides it.
    fields.HeightFactorEdited("3");
    fields.KeepProportionalClicked(true);
    EXPECT_EQ(fields.DiameterFactor, "3");
    EXPECT_FALSE(fields.DiameterFactorVisible);
    EXPECT_EQ(fields.DesiredDiameter, "48.000");
}

TEST(AssemblyScaling, AFlatAssemblyGivesNoFactorFromADesiredHeight) {
    // With a current height of 0 there is no quotient 5 / 0 to take, so both factors stay at their
    // starting text and the typed height is kept.
    CScaleFields fields(0, 16);
    fields.DesiredHeightEdited("5");
    EXPECT_EQ(fields.HeightFactor, "1.0");
    EXPECT_EQ(fields.DiameterFactor, "1.0");
    EXPECT_EQ(fields.DesiredHeight, "5");
}

TEST(AssemblyScaling, FactorsNotAboveZeroAreRefused) {
    const struct {
        const char* Height;
        const char* Diameter;
        const char* Message;
    } rows[] = {
        {"1", "0", "Scale Value(s) must be > 0.0"},
        {"0", "1", "Scale Value(s) must be > 0.0"},
        {"-1", "1", "Scale Value(s) must be > 0.0"},
        {"1", "0/5", "Scale Value(s) must be > 0.0"},
        // A text that is not wholly a number is named, never read as 0 or as its first digits.
        {"1", "abc", "The diameter factor takes a number such as 2, 0.5 or 1 1/2, not 'abc'."},
        {"", "1", "The height factor takes a number such as 2, 0.5 or 1 1/2, not ''."},
        {"2x", "1", "The height factor takes a number such as 2, 0.5 or 1 1/2, not '2x'."},
        {"1", "1,5", "The diameter factor takes a number such as 2, 0.5 or 1 1/2, not '1,5'."},
    };
    // The text "0/5" is a valid number equal to 0, so it gets the range message, whereas "1,5" and
    // "2x" are not numbers as a whole and get the message naming their field.
    for (const auto& row : rows) {
        CScaleFields fields(10, 16);
        // The box is cleared and the fields are set directly, without the edit methods, so each
        // row can fail on one factor while the other is good.
        fields.KeepProportional = false;
        fields.HeightFactor = row.Height;
        fields.DiameterFactor = row.Diameter;
        double fh = 0, fd = 0;
        std::string message;
        EXPECT_FALSE(fields.Accept(fh, fd, message)) << row.Height << " " << row.Diameter;
        EXPECT_EQ(message, row.Message);
    }
}

TEST(AssemblyScaling, ADesiredSizeIsReadWhollyWithItsUnit) {
    CScaleFields fields(10, 16);
    // The unit is converted to inches first: 50.8 / 2.54 = 20, and 20 / 10 gives the factor 2.
    fields.DesiredHeightEdited("50.8cm");
    EXPECT_EQ(fields.HeightFactor, "2.000");
    // An unknown ending makes the whole text unreadable. Accept then reports the desired height,
    // so an unread size cannot slip past behind a factor that looks fine.
    fields.DesiredHeightEdited("20x");
    double fh = 0, fd = 0;
    std::string message;
    EXPECT_FALSE(fields.Accept(fh, fd, message));
    EXPECT_EQ(message, "The desired height takes a length such as 10.5, 10 1/2 or 26.7cm, not "
                       "'20x'.");
}

// Applies the factors as the view does: every tier scaled, loaded into the panel and solved.
bool Apply(CFrustorDoc& doc, CMemorySolverHost& host, double fh, double fd, std::string& message) {
    // The returned value tells whether the factors were accepted. The callback receives the index
    // of each tier to be solved.
    return doc.ScaleAssembly(
        fh, fd,
        [&](int i) {
            // The host takes the document's stretch once, ahead of the first solve. Otherwise the
            // tiers would be solved with the stretch the host held before the scaling.
            if (i == 0)
                host.SetAcceptedStretch(doc.StretchX(), doc.StretchY());
            // Loading comes before solving because the solver takes its inputs from the host's
            // panel, which still holds the previous tier.
            host.LoadPanelFromTier(doc.GetAssembly(), i);
            SolveTier(doc.GetAssembly(), host, RecalcCause::FieldEdit(PanelField::NumTiles));
        },
        message);
}

// For tests that expect acceptance. ASSERT_TRUE needs a function returning void, and on failure it
// leaves this helper alone, so the calling test carries on.
void Apply(CFrustorDoc& doc, CMemorySolverHost& host, double fh, double fd) {
    std::string message;
    ASSERT_TRUE(Apply(doc, host, fh, fd, message)) << message;
}

TEST(AssemblyScaling, DoublingANewDocumentAndOneUndo) {
    CFrustorDoc doc;
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.LoadPanelFromTier(doc.GetAssembly(), 0);
    // The tier is solved at its original size first, to have a tile top to compare with the
    // doubled one.
    ASSERT_TRUE(SolveTier(doc.GetAssembly(), host, RecalcCause::ResolveOnly()));
    const double tileTop = doc.TierAt(0)->TileTop;
    Apply(doc, host, 2, 2);
    const Tier& tier = *doc.TierAt(0);
    EXPECT_EQ(tier.TopDiameter, 6);
    EXPECT_EQ(tier.BottomDiameter, 32);
    EXPECT_EQ(tier.Height, 20);
    // Thickness and the number of tiles are not lengths of the shape, so the factors leave them
    // alone.
    EXPECT_EQ(tier.Thickness, 0.125);
    EXPECT_EQ(tier.NumTiles, 8);
    EXPECT_EQ(tier.Solved, 1);
    EXPECT_DOUBLE_EQ(tier.TileTop, 2 * tileTop);
    EXPECT_TRUE(host.Modified);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.TierAt(0)->TopDiameter, 3);
    EXPECT_EQ(doc.TierAt(0)->Height, 10);
    // The whole scaling, with its solves, is one undo step, so a second undo finds nothing.
    EXPECT_FALSE(doc.Undo());
}

TEST(AssemblyScaling, HalvingTheDiametersHalvesTheStretchAndKeepsTheHeights) {
    CFrustorDoc doc;
    Tier top = *doc.TierAt(0);
    // The upper tier's bottom of 3 matches the default tier's top of 3, so the two fit together.
    top.BottomDiameter = 3;
    top.TopDiameter = 1;
    top.Height = 4;
    doc.AddTierAtEnd(top);
    doc.SetStretchX(2);
    doc.SetStretchY(1);
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.SetAcceptedStretch(2, 1);
    Apply(doc, host, 1, 0.5);
    // Stretch follows the diameter factor and not the height factor: 2 x 0.5 = 1 and 1 x 0.5 =
    // 0.5.
    EXPECT_EQ(doc.StretchX(), 1);
    EXPECT_EQ(doc.StretchY(), 0.5);
    EXPECT_EQ(doc.TierAt(0)->BottomDiameter, 8);
    EXPECT_EQ(doc.TierAt(0)->TopDiameter, 1.5);
    EXPECT_EQ(doc.TierAt(1)->TopDiameter, 0.5);
    EXPECT_EQ(doc.TierAt(0)->Height, 10);
    EXPECT_EQ(doc.TierAt(1)->Height, 4);
    EXPECT_EQ(doc.TierAt(1)->Solved, 1);
    EXPECT_TRUE(prompt.Messages.empty());
}

// A height factor of 1e308 once made every height infinite; Save then wrote a file that could
// not be opened again. Factors that take any length past a million inches (or give no number)
// are refused with nothing changed and nothing recorded; the bound itself is allowed.
TEST(AssemblyScaling, FactorsThatMakeTheAssemblyTooLargeChangeNothing) {
    const struct {
        const char* Name;
        double Height, Diameter;
        const char* Message;
    } rows[] = {
        {"height 1e308", 1e308, 1, ScalingMessages::TooLarge},
        {"diameter 1e308", 1, 1e308, ScalingMessages::TooLarge},
        // Two tiers of 10 make 20; 50001 times that passes the bound although each tier does not.
        {"whole height", 50001, 1, ScalingMessages::TooLarge},
        {"diameter 400000", 1, 400000, ScalingMessages::TooLarge},
        {"infinite", HUGE_VAL, 1, ScalingMessages::TooLarge},
        {"not a number", std::nan(""), 1, ScalingMessages::FactorNotPositive},
        {"zero", 1, 0, ScalingMessages::FactorNotPositive},
        {"negative", -2, 1, ScalingMessages::FactorNotPositive},
    };
    for (const auto& row : rows) {
        CFrustorDoc doc;
        doc.AddTierAtEnd(*doc.TierAt(0));
        doc.SetStretchX(2.5);
        // A full copy taken before the attempt, to compare the tiers with afterwards.
        const Assembly before = doc.GetAssembly();
        CRecordingUserPrompt prompt;
        CMemorySolverHost host(prompt);
        std::string message;
        // Infinity is above 0 and so meets the size bound, while a NaN fails every comparison with
        // 0 and gets the same message as a factor that is not positive.
        EXPECT_FALSE(Apply(doc, host, row.Height, row.Diameter, message)) << row.Name;
        EXPECT_EQ(message, row.Message) << row.Name;
        EXPECT_EQ(doc.StretchX(), 2.5) << row.Name;
        EXPECT_EQ(doc.TierAt(1)->Height, before.Tiers[1].Height) << row.Name;
        EXPECT_EQ(doc.TierAt(0)->BottomDiameter, 16) << row.Name;
        // No undo step exists, so the refusal has to come before the history is saved.
        EXPECT_FALSE(doc.Undo()) << row.Name;
    }
    // Up to the bound: 20 x 50000 is exactly a million inches.
    CFrustorDoc doc;
    doc.AddTierAtEnd(*doc.TierAt(0));
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    std::string message;
    EXPECT_TRUE(Apply(doc, host, 50000, 1, message)) << message;
    EXPECT_EQ(AssemblyHeight(doc.GetAssembly()), 1000000);
}

// The dialog refuses the same factors when it knows the design, and stays open.
TEST(AssemblyScaling, TheDialogsOkRefusesAFactorThatMakesTheDesignTooLarge) {
    CFrustorDoc doc;
    CScaleFields fields(10, 16);
    // The fields keep a pointer to the document's assembly, so the document must outlive them.
    // With it Accept can check the scaled tiers and not just the numbers typed.
    fields.Design = &doc.GetAssembly();
    fields.HeightFactorEdited("1e308");
    double fh = 0, fd = 0;
    std::string message;
    EXPECT_FALSE(fields.Accept(fh, fd, message));
    EXPECT_EQ(message, ScalingMessages::TooLarge);
    // A refusal leaves the fields usable: correcting the factor is enough for the next Accept to
    // succeed.
    fields.HeightFactorEdited("2");
    EXPECT_TRUE(fields.Accept(fh, fd, message)) << message;
    EXPECT_EQ(fh, 2);
}

} // namespace
