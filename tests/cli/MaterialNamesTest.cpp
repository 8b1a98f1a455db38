// cutlist and export name what each piece is cut from by the material library: the file given
// with --materials, else the user's own library when there is one. Every test of this program
// runs with a configuration folder of its own, so that the machine's library changes nothing.
#include "cli/CliCommon.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points the configuration folder at an empty temporary one before the first test runs. The folder
// lives as long as this object, which is until the test program ends.
class CEmptyConfigFolder : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // The last argument replaces a value already set; with 0 the machine's own folder would
        // stay in use.
        setenv("XDG_CONFIG_HOME", Folder.path().toLocal8Bit().constData(), 1);
    }

private:
    QTemporaryDir Folder;
};

// Registered while globals are initialised, as googletest needs it before the tests are started.
// Googletest owns the object and deletes it, so it must not be deleted here. The variable exists
// only to make the call happen.
[[maybe_unused]] ::testing::Environment* const ConfigFolder =
    ::testing::AddGlobalTestEnvironment(new CEmptyConfigFolder);

struct CliRun {
    int Code = 0;
    std::string Out, Err;
};

// Takes the command as a function pointer, so that cutlist and export run through the same code
// with their output and errors kept apart.
CliRun RunMaterialCli(int (*command)(const CliArgs&, std::ostream&, std::ostream&),
                      const CliArgs& args) {
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

// Three tiers in blue, yellow and blue again, and a fourth in a colour no material names.
const char* const Dome =
    R"({"format":"frustor-assembly","version":7,"tiers":[)"
    R"({"numTiles":8,"height":4,"topDiameter":14,"bottomDiameter":16,"thickness":0.125,)"
    R"("color":"#0000ff"},)"
    R"({"numTiles":12,"height":3,"topDiameter":11,"bottomDiameter":14,"thickness":0.125,)"
    R"("color":"#ffff00"},)"
    R"({"numTiles":6,"height":3,"topDiameter":7,"bottomDiameter":11,"thickness":0.125,)"
    R"("color":"#0000ff"},)"
    R"({"numTiles":5,"height":2,"topDiameter":3,"bottomDiameter":7,"thickness":0.125,)"
    R"("color":"#123456"}]})";

// Names two of the dome's three colours. #123456 is left out on purpose by the tests that follow:
// they expect the colour itself to stand in for the name.
const char* const Library =
    R"({"format":"frustor-materials","version":1,"materials":[)"
    R"({"color":"#0000ff","name":"Cobalt cathedral","kind":"sheet","width":12,"height":16,)"
    R"("price":18.5},)"
    R"({"color":"#ffff00","name":"Amber streaky","kind":"sheet","width":12,"height":12,)"
    R"("price":9}]})";

// Gives each test a fresh folder with the design and a valid library. The library lies outside the
// configuration folder, so it counts only when passed with --materials.
class MaterialNamesTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Design, Materials;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Design = Dir.filePath("dome.json").toStdString();
        Materials = Dir.filePath("materials.json").toStdString();
        std::ofstream(Design) << Dome;
        std::ofstream(Materials) << Library;
    }
};

// Sums the rows independently and compares the result with the command's own totals, so that rows
// and totals cannot drift apart unnoticed.
TEST_F(MaterialNamesTest, CutListGroupsItsPiecesByMaterialAsItsRowsCountThem) {
    const CliRun run =
        RunMaterialCli(RunCutlistCommand, {Design, "--json", "--materials", Materials});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    const auto root = nlohmann::ordered_json::parse(run.Out);
    // What the rows say, summed here by the material each names.
    std::map<std::string, int> pieces;
    std::map<std::string, double> area;
    // The order in which materials first appear. The maps cannot give it, as they sort by name and
    // would put Amber streaky before Cobalt cathedral.
    std::vector<std::string> order;
    for (const auto& row : root["tiers"]) {
        const std::string name = row["material"];
        if (!pieces.count(name))
            order.push_back(name);
        pieces[name] += row["tiles"].get<int>();
        area[name] += row["tierArea"].get<double>();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Cobalt cathedral", "Amber streaky", "#123456"}));
    // Tiers 0 and 2 are both blue and fall into one group of 8 + 6 = 14, although a yellow tier
    // lies between them.
    EXPECT_EQ(pieces["Cobalt cathedral"], 8 + 6);
    EXPECT_EQ(pieces["Amber streaky"], 12);
    const auto& groups = root["totals"]["byMaterial"];
    ASSERT_EQ(groups.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(groups[k]["material"], order[k]);
        EXPECT_EQ(groups[k]["pieces"], pieces[order[k]]);
        // A tolerance, as the sums are floating point and may be rounded differently on the two
        // sides.
        EXPECT_NEAR(groups[k]["area"].get<double>(), area[order[k]], 1e-9);
    }
    // Both blue tiers share one colour, which is listed once and not once per tier.
    EXPECT_EQ(groups[0]["colors"].dump(), R"(["#0000ff"])");

    // The table's totals name each material with its colour; the colour alone stands for one
    // that no material names.
    const CliRun table = RunMaterialCli(RunCutlistCommand, {Design, "--materials", Materials});
    ASSERT_EQ(table.Code, CliOk);
    // The leading line break ties the match to the start of a line, so a tier's row cannot satisfy
    // it.
    EXPECT_NE(table.Out.find("\nCobalt cathedral (#0000ff): 14 pieces, "), std::string::npos)
        << table.Out;
    EXPECT_NE(table.Out.find("\nAmber streaky (#ffff00): 12 pieces, "), std::string::npos);
    EXPECT_NE(table.Out.find("\n#123456: 5 pieces, "), std::string::npos);
    EXPECT_NE(table.Out.find("\tMaterial\tColor\n"), std::string::npos);
}

// Takes the user's library through three states, absent, valid and broken, and runs the same
// command without --materials each time.
TEST_F(MaterialNamesTest, TheUsersLibraryNamesThemWhenThereIsOneAndIsNeverMadeHere) {
    const std::filesystem::path user =
        std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "frustor" / "materials.json";
    // The configuration folder is shared by the whole program, so the starting state is made here
    // and not assumed. Removing a file that does not exist is no error.
    std::filesystem::remove(user);
    CliRun run = RunMaterialCli(RunCutlistCommand, {Design, "--json"});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out)["tiers"][0]["material"], "#0000ff");
    // Reading must not leave a default library behind in the user's folder.
    EXPECT_FALSE(std::filesystem::exists(user));

    // The folder has to be made first, since opening an output stream creates the file but not its
    // parents.
    std::filesystem::create_directories(user.parent_path());
    std::ofstream(user) << Library;
    run = RunMaterialCli(RunCutlistCommand, {Design, "--json"});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out)["tiers"][0]["material"], "Cobalt cathedral");

    // A broken library of the user's is warned of; the colours stand for their materials.
    std::ofstream(user) << R"({"format":"frustor-materials","version":1,"materials":[)"
                           R"({"color":"#0000ff","name":"x","kind":"sheet","width":-2,)"
                           R"("height":3,"price":1}]})";
    // A negative width spoils the user's library, yet the command still succeeds. A file named
    // with --materials is treated more strictly: there a bad entry fails the run.
    run = RunMaterialCli(RunCutlistCommand, {Design, "--json"});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    EXPECT_NE(run.Err.find("warning: "), std::string::npos);
    EXPECT_NE(run.Err.find("materials[0].width"), std::string::npos) << run.Err;
    // The broken entry does give #0000ff a name, x, but nothing is taken from it.
    EXPECT_EQ(nlohmann::json::parse(run.Out)["tiers"][0]["material"], "#0000ff");
    // Leaves the shared folder without a library, so that tests run later do not pick one up.
    std::filesystem::remove(user);
}

// A file asked for by name is refused outright, with the path of the bad entry in the message,
// instead of falling back to colours.
TEST_F(MaterialNamesTest, AMaterialFileThatIsNoneIsRefusedByNameAndWritesNothing) {
    const std::string bad = Dir.filePath("bad.json").toStdString();
    std::ofstream(bad) << R"({"format":"frustor-materials","version":1,"materials":[)"
                          R"({"color":"#0000ff","name":"x","kind":"sheet","width":2,)"
                          R"("height":3,"price":-1}]})";
    const std::string out = Dir.filePath("p.svg").toStdString();
    for (auto command : {RunCutlistCommand, RunExportCommand}) {
        CliArgs args = {Design, "--materials", bad};
        // Only export is given an output file; the cut list goes to standard output, which is
        // checked to be empty below.
        if (command == RunExportCommand)
            args.insert(args.end(), {"-o", out});
        const CliRun run = RunMaterialCli(command, args);
        EXPECT_EQ(run.Code, CliFailed);
        EXPECT_NE(run.Err.find("materials[0].price"), std::string::npos) << run.Err;
        EXPECT_TRUE(run.Out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    // An option without its value is wrong usage, with an exit code other than that of a file that
    // cannot be used.
    const CliRun missing = RunMaterialCli(RunCutlistCommand, {Design, "--materials"});
    EXPECT_EQ(missing.Code, CliUsage);
    EXPECT_NE(missing.Err.find("--materials needs a file name"), std::string::npos);
}

// The y extent of every path of the SVG by the material named under its label: the labels come
// in the pieces' order, each followed by its material's line.
TEST_F(MaterialNamesTest, ThePatternLaysEachMaterialInRowsOfItsOwnAndNamesIt) {
    const std::string out = Dir.filePath("dome.svg").toStdString();
    // With a copy for every tile there are 8 + 12 + 6 + 5 = 31 pieces, each expected to have one
    // path and one material line.
    const CliRun run =
        RunMaterialCli(RunExportCommand, {Design, "-o", out, "--copies", "all", "--items", "tiers",
                                          "--materials", Materials});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    std::ifstream file(out);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::pair<double, double>> spans;
    for (size_t at = svg.find(" d=\"M "); at != std::string::npos;
         at = svg.find(" d=\"M ", at + 1)) {
        // The match begins at the space before d, so at + 4 is the M and the text runs up to the
        // closing quote.
        const std::string d = svg.substr(at + 4, svg.find('"', at + 4) - at - 4);
        // Start values beyond any coordinate on the sheet, so the first point replaces both.
        double low = 1e9, high = -1e9;
        std::istringstream points(d);
        std::string word;
        while (points >> word) {
            // Points are written as x,y in one word; command letters such as M have no comma and
            // are skipped.
            const size_t comma = word.find(',');
            if (comma == std::string::npos)
                continue;
            const double y = std::stod(word.substr(comma + 1));
            low = std::min(low, y);
            high = std::max(high, y);
        }
        spans.emplace_back(low, high);
    }
    std::vector<std::string> materials;
    for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        const size_t start = svg.find('>', at) + 1;
        const std::string text = svg.substr(start, svg.find('<', start) - start);
        // Tier labels begin with T and are dropped, which leaves the material lines. A material
        // whose name began with T would be dropped too, so the names in Library must not.
        if (text.rfind("T", 0) != 0)
            materials.push_back(text);
    }
    // Path k and material k are paired by position below, which is only valid when there are
    // equally many.
    ASSERT_EQ(materials.size(), spans.size());
    std::map<std::string, int> count;
    std::map<std::string, std::pair<double, double>> extent;
    for (size_t k = 0; k < spans.size(); ++k) {
        // Adds the span if the material is new and otherwise leaves the entry as it is; it points
        // to the entry in both cases, and the next two lines widen it.
        auto [it, fresh] = extent.emplace(materials[k], spans[k]);
        it->second.first = std::min(it->second.first, spans[k].first);
        it->second.second = std::max(it->second.second, spans[k].second);
        ++count[materials[k]];
    }
    // As many pieces of each as the cut list counts, one for every tile.
    EXPECT_EQ(count["Cobalt cathedral"], 14);
    EXPECT_EQ(count["Amber streaky"], 12);
    EXPECT_EQ(count["#123456"], 5);
    // No two materials share a band of the stock: the first comes first from the top.
    const auto cobalt = extent["Cobalt cathedral"], amber = extent["Amber streaky"],
               other = extent["#123456"];
    // y grows downwards in SVG, so the lowest edge of one material has to lie above the highest
    // edge of the next.
    EXPECT_LT(cobalt.second, amber.first);
    EXPECT_LT(amber.second, other.first);
}

} // namespace
