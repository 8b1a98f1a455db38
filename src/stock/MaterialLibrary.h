// The materials a design is cut from, one per tier colour: the same colour is the same glass or
// wood everywhere, so a tier names its material by its colour alone. The library's file form:
//   {"format": "frustor-materials", "version": 1,
//    "materials": [{"color": "#0000ff", "name": "Cobalt cathedral", "kind": "sheet",
//                   "width": 12, "height": 16, "price": 18.50},
//                  {"color": "#8b4513", "name": "Walnut", "kind": "strip",
//                   "width": 2, "length": 36, "price": 12.00}],
//    "foil": {"rollLength": 1296, "price": 9.95}}
// Lengths in inches, prices per sheet, board or roll. A material may add "thickness", "grain"
// ("none" or "along": a piece may then not be turned) and, for a sheet, "offcuts"
// [{"width", "height"}, ...], pieces of that glass already at hand that are used first.
#pragma once

#include "platform/ColorRef.h"

#include <string>
#include <vector>

inline constexpr const char* MaterialsJsonFormat = "frustor-materials";
inline constexpr int MaterialsJsonVersion = 1;

// Sheets are bought by their width and height; strips (boards) by their width and length, and
// the pieces are cut one after another along them.
enum class MaterialKind { Sheet, Strip };
enum class MaterialGrain { None, Along };

struct CMaterialOffcut {
    double Width = 0.0;
    double Height = 0.0;
};

struct CMaterial {
    COLORREF Color = DefaultTierColor;
    std::string Name;
    MaterialKind Kind = MaterialKind::Sheet;
    // A sheet's width and height, or a strip's width and Length; the other stays 0.
    double Width = 0.0;
    double Height = 0.0;
    double Length = 0.0;
    // Per sheet or board.
    double Price = 0.0;
    // 0 when the file states none.
    double Thickness = 0.0;
    MaterialGrain Grain = MaterialGrain::None;
    std::vector<CMaterialOffcut> Offcuts;
};

struct CFoil {
    // Inches of foil on one roll, and what a roll costs.
    double RollLength = 0.0;
    double Price = 0.0;
};

struct CMaterialLibrary {
    // No two with the same colour.
    std::vector<CMaterial> Materials;
    // False when the file has no "foil"; then foil is reported as a length without rolls.
    bool HasFoil = false;
    CFoil Foil;

    // The material of a tier colour, nullptr for none.
    const CMaterial* Find(COLORREF color) const;
    CMaterial* Find(COLORREF color);
};

// The bounds a value of the file must keep: beyond them it is a typing slip.
namespace MaterialLimits {
// Sheet width and height, strip width, offcut sizes, inches.
constexpr double MaxSize = 1200.0;
// A board's length; foil on one roll, inches.
constexpr double MaxLength = 12000.0;
constexpr double MaxRollLength = 1.0e6;
constexpr double MaxThickness = 100.0;
constexpr double MaxPrice = 1.0e6;
constexpr int MaxMaterials = 10000;
constexpr int MaxOffcuts = 1000;
constexpr std::size_t MaxNameLength = 200;
} // namespace MaterialLimits

// Reads the file form strictly: every key the format knows must hold a value of its kind within
// MaterialLimits, sizes above 0, prices and thickness 0 or more, no key twice, no colour twice.
// Unknown keys are ignored. On failure library is left untouched and error names the place in
// the JSON ("materials[2].price: ...") as the assembly reader does.
bool ReadMaterialsJson(const std::string& text, CMaterialLibrary& library, std::string& error);

// The file form, indented, with a final newline; reads back to the same library.
std::string WriteMaterialsJson(const CMaterialLibrary& library);

// Common sheet sizes for the usual glass colours and a board of the default tier colour, all
// priced 0: the library a user starts from.
CMaterialLibrary DefaultMaterials();

// The user's library file: $XDG_CONFIG_HOME/frustor/materials.json when that variable holds an
// absolute path, else HOME/.config/frustor/materials.json; "" when neither is usable. The
// caller passes the two variables' values ("" for unset).
std::string UserMaterialsPath(const std::string& xdgConfigHome, const std::string& home);

// Reads a library file; false with error naming the file and the problem.
bool LoadMaterialsFile(const std::string& path, CMaterialLibrary& library, std::string& error);
// Writes the library through the safe writer.
bool SaveMaterialsFile(const std::string& path, const CMaterialLibrary& library,
                       std::string& error);
// The user's library: read from path, or, when no file is there yet, the default library
// written there first (with its folder). created tells which happened.
bool LoadOrCreateMaterialsFile(const std::string& path, CMaterialLibrary& library, bool& created,
                               std::string& error);
