// The command strings of the toolbar buttons and menu items.
#include "commands/CommandIds.h"

namespace {

struct CommandText {
    int Id;
    const char* Text;
};

const CommandText CommandTexts[] = {
    {CommandId::FileNew, "Create a new document\nNew"},
    {CommandId::FileOpen, "Open an existing document\nOpen"},
    {CommandId::FileClose, "Close the active document\nClose"},
    {CommandId::FileSave, "Save the active document\nSave"},
    {CommandId::FileSaveAs, "Save the active document with a new name\nSave As"},
    {CommandId::FilePrint, "Print the active document\nPrint"},
    {CommandId::FilePrintPreview, "Display full pages\nPrint Preview"},
    {CommandId::FilePrintSetup, "Change the printer and printing options\nPage Setup"},
    {CommandId::SelectPrintItems, "Choose which items to print: pattern/top/bottm/3d "},
    {CommandId::ExportPatterns,
     "Export the cutting patterns at real size as SVG, DXF or PDF\nExport Cutting Patterns"},
    {CommandId::ExportMesh,
     "Export the 3D model or the assembly form as glTF, 3MF, STL, OBJ or PLY\nExport 3D Model"},
    {CommandId::AppExit, "Quit the application; prompts to save documents\nExit"},
    {CommandId::EditUndo, "Undo the last action\nUndo"},
    {CommandId::EditCut, "Cut the selection and put it on the Clipboard\nCut"},
    {CommandId::EditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
    {CommandId::EditPaste, "Insert Clipboard contents\nPaste"},
    {CommandId::EditHistory,
     "List the kept states of the assembly by what changed, and step to one\nHistory"},
    {CommandId::WindowCascade, "Arrange windows so they overlap\nCascade Windows"},
    {CommandId::WindowTile, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {CommandId::WindowArrange, "Arrange icons at the bottom of the window\nArrange Icons"},
    {CommandId::Decimal, "Change Number Display Fractions or Decimal\nChange Fraction To Decimal"},
    {CommandId::Metric,
     "Dimensions are Metric (cm) instead of inches\nChoose centimeters or inches"},
    {CommandId::NewTierTop, "Add a New Tier at the Top\nAdd Tier at the Top"},
    {CommandId::NewTierBottom, "Add a new Tier at the Bottom\nAdd Tier at the Bottom"},
    {CommandId::InsertAbove, "Insert a Tier above the selection\nAdd Tier above selection"},
    // The stored text has a backslash where the newline would be: it is all prompt.
    {CommandId::InsertBelow, "Insert a Tier below the selection\\Add Tier below selection"},
    {CommandId::DeleteTier, "Delete the Current Tier\nDelete Current Tier"},
    {CommandId::ChangeDimensions,
     "Change Dimensions of the Entire Assembly\nScale Assembly Dimensions"},
    {CommandId::UndoChanges, "Undo changes made to the assembly\nUndo Tier Change"},
    {CommandId::RedoChanges, "Redo changes made to the assembly\nRedo Tier Change"},
    {CommandId::Wireframe,
     "3D Image Rendered as Wireframe or Solid (filled-in)\nDraw Tiles Solid / Wireframe"},
    {CommandId::ExplodedView, "Show an Exploded View of the Assembyl\nExploded View"},
    {CommandId::LightSource,
     "Simulate Light Shining on Assembly\nSimulate Light Shining on Assembly"},
    {CommandId::SkinOnly, "Draw only the outside and inside surfaces\nDraw Skin only"},
    {CommandId::MiterAll, "&Miter All Edges\nMiter Edges"},
    {CommandId::Sticky, "Top/Bottom diameter changes affect adjacent tiers\nSticky Top/Bottom"},
    {CommandId::HighlightColor,
     "Select the color to use when highlighting a tier\nSelect tier hghlight color"},
    {CommandId::TierColor, "Select a color to use for all tiers\nSelect Tier Color"},
    {CommandId::SetTierColor, "Set the color for the current tier."},
    {CommandId::ShapeFromProfile,
     "Design the whole stack of tiers from a profile curve\nShape From Profile"},
    {CommandId::HighlightSelected,
     "Draw the selected tier in the highlight color, or every tier in its own color\nHighlight "
     "Selected Tier"},
    {CommandId::LitFromInside,
     "Show the assembly lit from inside, its light cast on a table and a wall\nLit From Inside"},
    {CommandId::LitSettings,
     "Set the height of the bulb and the light of the room for the lit view\nLit View Settings"},
    {CommandId::FitInView,
     "Show the whole model in the 3D view again, moved tiles too\nFit in View"},
    {CommandId::CutList,
     "Show the tiles to cut, their areas, the foil and the saw settings\nCut List"},
    {CommandId::StockCost,
     "Plan the sheets and boards to buy for every material, with the cost and a shopping "
     "list\nStock & Cost"},
    {CommandId::TurnUpsideDown, "Invert: Turn entire assembly upside-down\nInvert Assembly"},
    {CommandId::MoveTile, "Move Tile out from the center a little bit"},
    {CommandId::ContextTierColor, "Set the color of all tiles in this tier"},
    {CommandId::HelpLimitations, "Show Limitations\nLimitations"},
    {CommandId::AppAbout, "Display program information, version number and copyright\nAbout"},
};

} // namespace

const char* CommandString(int id) {
    for (const CommandText& c : CommandTexts)
        if (c.Id == id)
            return c.Text;
    return "";
}

CommandPrompt CommandPromptFor(int id) {
    const std::string text = CommandString(id);
    const std::size_t newline = text.find('\n');
    if (newline == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, newline), text.substr(newline + 1)};
}
