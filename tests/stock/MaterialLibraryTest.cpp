// The material library's file form: what it holds, what it refuses and where it says the fault
// lies, and the user's copy made from the default on first use.
#include "stock/MaterialLibrary.h"

#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks the JSON form of a material library in both directions. One text is read and compared
// field by field, libraries are written and read back through SameLibrary, and a table of faulty
// texts is paired with the exact message each must give. WithMaterial and Blue assemble most of
// those faulty texts, so a case spells out little beyond its own fault. The last test moves to
// disk, where a file is created from the defaults, changed, saved and loaded again, and a faulty
// file is refused with its path in the message.
const char* const IssueExample = R"({"format": "frustor-materials", "version": 1,
  "materials": [
    {"color": "#0000ff", "name": "Cobalt cathedral", "kind": "sheet", "width": 12, "height": 16,
     "price": 18.50},
    {"color": "#8b4513", "name": "Walnut", "kind": "strip", "width": 2, "length": 36,
     "price": 12.00, "thickness": 0.75, "grain": "along"}],
  "foil": {"rollLength": 1296, "price": 9.95}})";

TEST(MaterialLibrary, ReadsSheetsStripsAndFoil) {
    CMaterialLibrary library;
    std::string error;
    ASSERT_TRUE(ReadMaterialsJson(IssueExample, library, error)) << error;
    ASSERT_EQ(library.Materials.size(), 2u);
    const CMaterial* cobalt = library.Find(Rgb(0, 0, 255));
    // Find answers with a pointer that is null when no material has the colour, so the test must
    // stop here before the lines below follow it.
    ASSERT_NE(cobalt, nullptr);
    EXPECT_EQ(cobalt->Name, "Cobalt cathedral");
    EXPECT_EQ(cobalt->Kind, MaterialKind::Sheet);
    EXPECT_EQ(cobalt->Width, 12.0);
    EXPECT_EQ(cobalt->Height, 16.0);
    EXPECT_EQ(cobalt->Price, 18.5);
    // The text gives cobalt no grain, so this fixes what a missing "grain" reads as.
    EXPECT_EQ(cobalt->Grain, MaterialGrain::None);
    // The digits of #8b4513 are passed pair by pair as red, green and blue. A reader that swapped
    // red and blue would file walnut under Rgb(0x13, 0x45, 0x8b) and this lookup would find
    // nothing.
    const CMaterial* walnut = library.Find(Rgb(0x8b, 0x45, 0x13));
    ASSERT_NE(walnut, nullptr);
    EXPECT_EQ(walnut->Kind, MaterialKind::Strip);
    EXPECT_EQ(walnut->Width, 2.0);
    EXPECT_EQ(walnut->Length, 36.0);
    EXPECT_EQ(walnut->Thickness, 0.75);
    EXPECT_EQ(walnut->Grain, MaterialGrain::Along);
    EXPECT_EQ(library.Find(Rgb(1, 2, 3)), nullptr);
    EXPECT_TRUE(library.HasFoil);
    EXPECT_EQ(library.Foil.RollLength, 1296.0);
    EXPECT_EQ(library.Foil.Price, 9.95);
}

// Compares with plain != and no tolerance, so a number that changes in its last bit on the way
// through the text counts as a difference. Materials and offcuts must also come in the same order.
// A field added to CMaterial has to be added here too, or its loss in writing or reading would
// pass unnoticed.
bool SameLibrary(const CMaterialLibrary& a, const CMaterialLibrary& b) {
    if (a.Materials.size() != b.Materials.size() || a.HasFoil != b.HasFoil)
        return false;
    // The foil's numbers count only when there is foil, so values left over in a library with
    // HasFoil off make no difference. The line above has already made sure both flags agree.
    if (a.HasFoil && (a.Foil.RollLength != b.Foil.RollLength || a.Foil.Price != b.Foil.Price))
        return false;
    for (size_t k = 0; k < a.Materials.size(); ++k) {
        const CMaterial &x = a.Materials[k], &y = b.Materials[k];
        // The number of offcuts is compared here so that the loop below can index both lists with
        // one counter.
        if (x.Color != y.Color || x.Name != y.Name || x.Kind != y.Kind || x.Width != y.Width ||
            x.Height != y.Height || x.Length != y.Length || x.Price != y.Price ||
            x.Thickness != y.Thickness || x.Grain != y.Grain ||
            x.Offcuts.size() != y.Offcuts.size())
            return false;
        for (size_t c = 0; c < x.Offcuts.size(); ++c)
            if (x.Offcuts[c].Width != y.Offcuts[c].Width ||
                x.Offcuts[c].Height != y.Offcuts[c].Height)
                return false;
    }
    return true;
}

TEST(MaterialLibrary, WrittenFormReadsBackToTheSameLibrary) {
    CMaterialLibrary library = DefaultMaterials();
    // In doubles 0.1 + 0.2 is 0.30000000000000004, which needs 17 significant digits. A writer
    // that stopped at 15 would put down 0.3 and fail the exact comparison.
    library.Materials[0].Offcuts = {{5.25, 3.0}, {0.1 + 0.2, 7.0}};
    library.Materials[1].Price = 1.0 / 3.0;
    // Foil keeps whatever numbers it had; SameLibrary passes over them, so only the absence of
    // foil has to survive.
    library.HasFoil = false;
    for (const CMaterialLibrary& original : {DefaultMaterials(), library}) {
        CMaterialLibrary read;
        std::string error;
        ASSERT_TRUE(ReadMaterialsJson(WriteMaterialsJson(original), read, error)) << error;
        EXPECT_TRUE(SameLibrary(original, read));
    }
}

TEST(MaterialLibrary, DefaultHasCommonSheetsPricedZeroAndDistinctColours) {
    const CMaterialLibrary library = DefaultMaterials();
    ASSERT_FALSE(library.Materials.empty());
    ASSERT_NE(library.Find(DefaultTierColor), nullptr);
    EXPECT_EQ(library.Find(DefaultTierColor)->Kind, MaterialKind::Sheet);
    for (size_t k = 0; k < library.Materials.size(); ++k) {
        EXPECT_EQ(library.Materials[k].Price, 0.0);
        // Comparing addresses proves the colours distinct: if materials 1 and 4 shared one, Find
        // would give the same element for both, and one of the two comparisons would fail.
        EXPECT_EQ(library.Find(library.Materials[k].Color), &library.Materials[k]);
    }
}

// A text that must be refused and the whole message expected for it. Name becomes the end of the
// test's name, so it must be unique and keep to letters and digits.
struct BadFile {
    const char* Name;
    std::string Text;
    std::string Error;
};

// Puts the given object, braces included, second in the list behind a valid red sheet. Faults are
// therefore reported at materials[1], which shows that the index is counted and not fixed at 0,
// and the red sheet gives the repeated colour case something to collide with.
std::string WithMaterial(const std::string& material) {
    return R"({"format":"frustor-materials","version":1,"materials":[)"
           R"({"color":"#ff0000","name":"Red","kind":"sheet","width":12,"height":12,"price":5},)" +
           material + "]}";
}

class MaterialLibraryRefuses : public testing::TestWithParam<BadFile> {};

TEST_P(MaterialLibraryRefuses, NamingThePlace) {
    // Starts from a filled library so that a refused read which had emptied it would show in the
    // count at the end.
    CMaterialLibrary library = DefaultMaterials();
    const size_t before = library.Materials.size();
    std::string error;
    EXPECT_FALSE(ReadMaterialsJson(GetParam().Text, library, error));
    EXPECT_EQ(error, GetParam().Error);
    EXPECT_EQ(library.Materials.size(), before);
}

// The members common to the blue sheet cases, without braces: a case adds "{" before it and its
// sizes, price and "}" after it.
const std::string Blue = R"("color":"#0000ff","name":"Blue","kind":"sheet")";

// A wrong value is reported at its own member, as in materials[1].offcuts[0].height, but a missing
// one at the object that lacks it, as in materials[1]. Ranges differ at zero: a price may be 0,
// while a width, a height or a roll length must be above it. In NotJson the text is 10 characters
// long, so the parser runs out at column 11. The function at the end takes the test names from
// Name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialLibraryRefuses,
    testing::Values(
        BadFile{"NotJson", "{\"format\":",
                "parse error at line 1, column 11: syntax error while parsing value - unexpected "
                "end of input; expected '[', '{', or a literal"},
        BadFile{"NotAnObject", "[1]", "document: expected an object"},
        BadFile{"OtherFormat", R"({"format":"frustor-assembly","version":1,"materials":[]})",
                "format: expected \"frustor-materials\""},
        BadFile{"LaterVersion", R"({"format":"frustor-materials","version":2,"materials":[]})",
                "version: only version 1 is read, not 2"},
        BadFile{"NoMaterials", R"({"format":"frustor-materials","version":1})",
                "materials: expected an array"},
        BadFile{"DuplicateKey",
                WithMaterial("{" + Blue + R"(,"width":1,"height":2,"price":1,"price":2})"),
                "materials[1].price: duplicate key"},
        BadFile{"NegativePrice", WithMaterial("{" + Blue + R"(,"width":1,"height":2,"price":-3})"),
                "materials[1].price: expected a number from 0 to 1000000, not -3"},
        BadFile{"AbsurdPrice", WithMaterial("{" + Blue + R"(,"width":1,"height":2,"price":1e9})"),
                "materials[1].price: expected a number from 0 to 1000000, not 1000000000"},
        BadFile{"ZeroWidth", WithMaterial("{" + Blue + R"(,"width":0,"height":2,"price":1})"),
                "materials[1].width: expected a number above 0 to 1200, not 0"},
        BadFile{"AbsurdHeight", WithMaterial("{" + Blue + R"(,"width":1,"height":5000,"price":1})"),
                "materials[1].height: expected a number above 0 to 1200, not 5000"},
        BadFile{"SizeAsText", WithMaterial("{" + Blue + R"(,"width":"12","height":2,"price":1})"),
                "materials[1].width: expected a number"},
        BadFile{"SheetWithoutHeight", WithMaterial("{" + Blue + R"(,"width":1,"price":1})"),
                "materials[1]: missing \"height\""},
        BadFile{
            "StripWithoutLength",
            WithMaterial(R"({"color":"#0000ff","name":"B","kind":"strip","width":1,"price":1})"),
            "materials[1]: missing \"length\""},
        BadFile{"UnknownKind",
                WithMaterial(R"({"color":"#0000ff","name":"B","kind":"roll","width":1,"price":1})"),
                "materials[1].kind: expected \"sheet\" or \"strip\""},
        BadFile{"BadColour",
                WithMaterial(R"({"color":"blue","name":"B","kind":"sheet","width":1,"height":1,)"
                             R"("price":1})"),
                "materials[1].color: expected a colour \"#rrggbb\""},
        BadFile{"ColourTwice",
                WithMaterial(R"({"color":"#ff0000","name":"B","kind":"sheet","width":1,)"
                             R"("height":1,"price":1})"),
                "materials[1].color: #ff0000 is already materials[0]"},
        BadFile{"BadGrain",
                WithMaterial("{" + Blue + R"(,"width":1,"height":2,"price":1,"grain":"across"})"),
                "materials[1].grain: expected \"none\" or \"along\""},
        BadFile{
            "NegativeOffcut",
            WithMaterial("{" + Blue +
                         R"(,"width":1,"height":2,"price":1,"offcuts":[{"width":1,"height":-2}]})"),
            "materials[1].offcuts[0].height: expected a number above 0 to 1200, not -2"},
        BadFile{"StripOffcuts",
                WithMaterial(R"({"color":"#0000ff","name":"B","kind":"strip","width":1,)"
                             R"("length":3,"price":1,"offcuts":[]})"),
                "materials[1].offcuts: only a sheet has offcuts"},
        BadFile{"FoilWithoutPrice",
                R"({"format":"frustor-materials","version":1,"materials":[],)"
                R"("foil":{"rollLength":10}})",
                "foil: missing \"price\""},
        BadFile{"FoilRollOfNothing",
                R"({"format":"frustor-materials","version":1,"materials":[],)"
                R"("foil":{"rollLength":0,"price":1}})",
                "foil.rollLength: expected a number above 0 to 1000000, not 0"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.Name); });

TEST(MaterialLibrary, UserCopyIsMadeFromTheDefaultOnFirstUseThenRead) {
    CTempFolder folder("materials");
    EXPECT_EQ(UserMaterialsPath(folder.Path.string(), "/home/x"),
              folder.Path.string() + "/frustor/materials.json");
    // A relative first folder is passed over in favour of .config under the home folder; with both
    // empty there is no path at all, as the next line shows.
    EXPECT_EQ(UserMaterialsPath("relative", "/home/x"), "/home/x/.config/frustor/materials.json");
    EXPECT_EQ(UserMaterialsPath("", ""), "");
    const std::string path = UserMaterialsPath(folder.Path.string(), "");
    CMaterialLibrary library;
    bool created = false;
    std::string error;
    ASSERT_TRUE(LoadOrCreateMaterialsFile(path, library, created, error)) << error;
    EXPECT_TRUE(created);
    EXPECT_TRUE(SameLibrary(library, DefaultMaterials()));
    ASSERT_TRUE(std::filesystem::exists(path));

    // The user's own prices are kept from then on.
    library.Materials[0].Price = 4.25;
    ASSERT_TRUE(SaveMaterialsFile(path, library, error)) << error;
    CMaterialLibrary again;
    // created still holds true from the first call, so the check below also shows that loading an
    // existing file sets it back to false.
    ASSERT_TRUE(LoadOrCreateMaterialsFile(path, again, created, error)) << error;
    EXPECT_FALSE(created);
    EXPECT_EQ(again.Materials[0].Price, 4.25);

    // Well-formed JSON with the right format and version, so the refusal comes from the missing
    // materials. The message is the one ReadMaterialsJson gives in the NoMaterials case, with the
    // file's path put in front.
    folder.Write("broken.json", "{\"format\": \"frustor-materials\", \"version\": 1}");
    EXPECT_FALSE(LoadMaterialsFile(folder.File("broken.json"), again, error));
    EXPECT_EQ(error, folder.File("broken.json") + ": materials: expected an array");
}

} // namespace
