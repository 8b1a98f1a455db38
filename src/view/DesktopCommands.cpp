// The desktop program's commands, its menus and its toolbar.
#include "view/DesktopCommands.h"
#include "model/Assembly.h"
#include "render3d/3DViewState.h"
#include "view/FrustorView.h"

#include <QApplication>
#include <QLineEdit>

#include <iterator>

namespace {

// A row of the table, written as the command's number, menu text and prompt, then what sets it
// apart.
struct Row : CDesktopCommand {
    // Sets the parts common to the rows and leaves the rest as CDesktopCommand initialises it. The
    // pointers are stored as given, so the texts must outlive the table; string literals do. text
    // may be null, as for the panel's buttons.
    Row(int id, const char* text, const char* prompt) {
        Id = id;
        MenuText = text;
        Prompt = prompt;
    }
    // Returns a changed copy, as the setters below do, so calls can be chained on a temporary in
    // whatever order. A key text belongs to one row only: Qt takes a key shared by two active
    // shortcuts as ambiguous and triggers neither.
    Row Keys(const char* key, const char* other = nullptr) const {
        Row r = *this;
        r.Shortcut = key;
        r.OtherShortcut = other;
        return r;
    }
    // Only marks the command as one that can carry a tick; whether it is ticked comes from the
    // state function given to View or Shell. The toolbar and status bar rows have no such
    // function, nor one to run, so their tick and effect must come from the code that uses the
    // table.
    Row Check() const {
        Row r = *this;
        r.Checkable = true;
        return r;
    }
    // Binds the command to a document view. Both parameters are plain function pointers, so the
    // lambdas passed must capture nothing and work only on the view they are given. A missing
    // state leaves ViewState null, which users of the table have to test before a call.
    Row View(void (*run)(CFrustorView&),
             CCommandState (*state)(const CFrustorView&) = nullptr) const {
        Row r = *this;
        r.RunView = run;
        r.ViewState = state;
        return r;
    }
    // The same for commands of the program as a whole, such as opening a file, which go through
    // CShellCommands because there may be no view to act on.
    Row Shell(void (*run)(CShellCommands&),
              CCommandState (*state)(const CShellCommands&) = nullptr) const {
        Row r = *this;
        r.RunShell = run;
        r.ShellState = state;
        return r;
    }
};

// The first member is whether the command can be used, the second whether it is ticked; a toggle
// stays usable in both positions.
CCommandState Checked(bool on) {
    return {true, on};
}

CCommandState WithDocument(const CShellCommands& s) {
    return {s.HasDocument(), false};
}

// Separate from WithDocument: the commands that arrange windows ask for windows, not for a
// document.
CCommandState WithWindows(const CShellCommands& s) {
    return {s.HasWindows(), false};
}

// The clipboard commands act on whichever entry field has the focus.
QLineEdit* FocusedEdit() {
    // qobject_cast gives null both when nothing has the focus and when the focused widget is of
    // another class, so callers test the result and otherwise do nothing.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// Each row is written as a Row and kept as its CDesktopCommand base, which loses nothing because
// Row adds no data members; one added there would be cut off here without an error. Menus and tool
// buttons refer to rows by Id, so the order matters only to code that walks the table, but an Id
// should appear once, as FindDesktopCommand stops at the first match. The rows are built as the
// program starts, so they are for use from main on.
const CDesktopCommand Commands[] = {
    // File
    Row(CommandId::FileNew, "&New", "Create a new document\nNew")
        .Keys("Ctrl+N")
        .Shell([](CShellCommands& s) { s.NewFile(); }),
    Row(CommandId::FileOpen, "&Open...", "Open an existing document\nOpen")
        .Keys("Ctrl+O")
        .Shell([](CShellCommands& s) { s.OpenFile(); }),
    // Ctrl+W, Ctrl+Shift+S and Ctrl+Q are the desktop's own keys for these, free of any other.
    Row(CommandId::FileClose, "&Close", "Close the active document\nClose")
        .Keys("Ctrl+W")
        .Shell([](CShellCommands& s) { s.CloseFile(); }, WithDocument),
    Row(CommandId::FileSave, "&Save", "Save the active document\nSave")
        .Keys("Ctrl+S")
        .Shell([](CShellCommands& s) { s.SaveFile(); }, WithDocument),
    Row(CommandId::FileSaveAs, "Save &As...", "Save the active document with a new name\nSave As")
        .Keys("Ctrl+Shift+S")
        .Shell([](CShellCommands& s) { s.SaveFileAs(); }, WithDocument),
    Row(CommandId::SelectPrintItems, "Select Prin&t Items...",
        "Choose which items to print: pattern/top/bottm/3d ")
        .View([](CFrustorView& v) { v.SelectPrintItemsCommand(); }),
    Row(CommandId::ExportPatterns, "&Export Cutting Patterns...",
        "Export the cutting patterns at real size as SVG, DXF or PDF\nExport Cutting Patterns")
        .View([](CFrustorView& v) { v.ExportCuttingPatterns(); }),
    Row(CommandId::ExportMesh, "Export 3D &Model...",
        "Export the 3D model or the assembly form as glTF, 3MF, STL, OBJ or PLY\nExport 3D Model")
        .View([](CFrustorView& v) { v.ExportMeshModel(); }),
    Row(CommandId::FilePrint, "&Print...", "Print the active document\nPrint")
        .Keys("Ctrl+P")
        .View([](CFrustorView& v) { v.Print(); }),
    Row(CommandId::FilePrintPreview, "Print Pre&view", "Display full pages\nPrint Preview")
        .View([](CFrustorView& v) { v.PrintPreview(); }),
    Row(CommandId::FilePrintSetup, "P&rint Setup...",
        "Change the printer and printing options\nPage Setup")
        .Shell([](CShellCommands& s) { s.PageSetup(); }),
    Row(CommandId::AppExit, "E&xit", "Quit the application; prompts to save documents\nExit")
        .Keys("Ctrl+Q")
        .Shell([](CShellCommands& s) { s.ExitProgram(); }),

    // Edit
    Row(CommandId::EditUndo, "&Undo", "Undo the last action\nUndo")
        .Keys("Ctrl+Z", "Alt+Backspace")
        .Shell(
            [](CShellCommands&) {
                // Takes back typing in the field only. Changes to the tiers are undone by
                // CommandId::UndoChanges, which goes to the view and has a key of its own.
                if (QLineEdit* e = FocusedEdit())
                    e->undo();
            },
            WithDocument),
    Row(CommandId::EditCut, "Cu&t", "Cut the selection and put it on the Clipboard\nCut")
        .Keys("Ctrl+X", "Shift+Del")
        .Shell(
            [](CShellCommands&) {
                if (QLineEdit* e = FocusedEdit())
                    e->cut();
            },
            WithDocument),
    Row(CommandId::EditCopy, "&Copy", "Copy the selection and put it on the Clipboard\nCopy")
        .Keys("Ctrl+C", "Ctrl+Ins")
        .Shell(
            [](CShellCommands&) {
                // With the focus in the cut list's table there is no entry field to find here;
                // CCutListWindow::eventFilter does that copying itself.
                if (QLineEdit* e = FocusedEdit())
                    e->copy();
            },
            WithDocument),
    Row(CommandId::EditPaste, "&Paste", "Insert Clipboard contents\nPaste")
        .Keys("Ctrl+V", "Shift+Ins")
        .Shell(
            [](CShellCommands&) {
                // QLineEdit::paste replaces the selection and does nothing in a read-only field.
                if (QLineEdit* e = FocusedEdit())
                    e->paste();
            },
            WithDocument),
    Row(CommandId::EditHistory, "&History...",
        "List the kept states of the assembly by what changed, and step to one\nHistory")
        .View([](CFrustorView& v) { v.ShowHistory(); }),

    // View
    Row(CommandId::ViewToolbar, "&Toolbar", "Show or hide the toolbar").Check(),
    Row(CommandId::ViewStatusBar, "&Status Bar", "Show or hide the status bar").Check(),
    Row(CommandId::HighlightSelected, "&Highlight Selected Tier",
        "Draw the selected tier in the highlight color, or every tier in its own color\nHighlight "
        "Selected Tier")
        .Check()
        .View([](CFrustorView& v) { v.ToggleHighlightSelected(); },
              [](const CFrustorView& v) { return Checked(v.HighlightSelected); }),
    Row(CommandId::LitFromInside, "&Lit From Inside",
        "Show the assembly lit from inside, its light cast on a table and a wall\nLit From Inside")
        .Check()
        .View([](CFrustorView& v) { v.ToggleLitFromInside(); },
              [](const CFrustorView& v) { return Checked(v.LitFromInside); }),
    Row(CommandId::LitSettings, "Lit &View Settings...",
        "Set the height of the bulb and the light of the room for the lit view\nLit View Settings")
        .View([](CFrustorView& v) { v.EditLitSettings(); }),
    Row(CommandId::FitInView, "&Fit in View",
        "Show the whole model in the 3D view again, moved tiles too\nFit in View")
        .Keys("Home")
        .View([](CFrustorView& v) { v.FitInView(); }),
    Row(CommandId::Metric, "&Metric (cm instead of inches)",
        "Dimensions are Metric (cm) instead of inches\nChoose centimeters or inches")
        .Check()
        .View([](CFrustorView& v) { v.ToggleMetric(); },
              [](const CFrustorView& v) { return Checked(v.Metric); }),
    // Centimetres are always shown as decimals.
    Row(CommandId::Decimal, "&Decimal Notation (Instead of Fractions)",
        "Change Number Display Fractions or Decimal\nChange Fraction To Decimal")
        .Check()
        .View([](CFrustorView& v) { v.ToggleDecimal(); },
              [](const CFrustorView& v) {
                  // The tick follows v.Decimal even while Metric disables the command: Metric on
                  // and Decimal off give {false, false}, not a tick for the decimals that are
                  // shown.
                  return CCommandState{!v.Metric, v.Decimal};
              }),

    // Tiers
    Row(CommandId::UndoChanges, "U&ndo Changes",
        "Undo changes made to the assembly\nUndo Tier Change")
        .Keys("Ctrl+U")
        .View([](CFrustorView& v) { v.UndoChanges(); }),
    Row(CommandId::RedoChanges, "&Redo Changes",
        "Redo changes made to the assembly\nRedo Tier Change")
        .Keys("Ctrl+R")
        .View([](CFrustorView& v) { v.RedoChanges(); }),
    Row(CommandId::Inscribed, "&Inscribed Diameters Using Interior Vertices", "")
        .Check()
        .View([](CFrustorView& v) { v.SetDiameterInterpretation(true); },
              [](const CFrustorView& v) { return Checked(v.Inscribed && v.Interior); }),
    Row(CommandId::Circumscribed, "Ci&rcumscribed Diameters Using Exterior Vertices", "")
        .Check()
        .View([](CFrustorView& v) { v.SetDiameterInterpretation(false); },
              [](const CFrustorView& v) { return Checked(!v.Inscribed && !v.Interior); }),
    Row(CommandId::MiterAll, "Miter All &Edges", "&Miter All Edges\nMiter Edges")
        .Check()
        .View([](CFrustorView& v) { v.ToggleMitered(); },
              [](const CFrustorView& v) { return Checked(v.Mitered()); }),
    Row(CommandId::ChangeDimensions, "&Change Assembly Dimensions...",
        "Change Dimensions of the Entire Assembly\nScale Assembly Dimensions")
        .View([](CFrustorView& v) { v.ChangeAssemblyDimensions(); }),
    Row(CommandId::ShapeFromProfile, "Shape From &Profile...",
        "Design the whole stack of tiers from a profile curve\nShape From Profile")
        .View([](CFrustorView& v) { v.ShapeFromProfile(); }),
    Row(CommandId::Sticky, "&Sticky Top and Bottom",
        "Top/Bottom diameter changes affect adjacent tiers\nSticky Top/Bottom")
        .Check()
        .View([](CFrustorView& v) { v.StickyOn = !v.StickyOn; },
              [](const CFrustorView& v) { return Checked(v.StickyOn); }),
    Row(CommandId::TurnUpsideDown, "Turn &Upside-Down",
        "Invert: Turn entire assembly upside-down\nInvert Assembly")
        .View([](CFrustorView& v) { v.TurnUpsideDown(); }),
    Row(CommandId::NewTierTop, "New Tier on &Top", "Add a New Tier at the Top\nAdd Tier at the Top")
        .View([](CFrustorView& v) { v.NewTierOnTop(); }),
    Row(CommandId::NewTierBottom, "New Tier on &Bottom",
        "Add a new Tier at the Bottom\nAdd Tier at the Bottom")
        .View([](CFrustorView& v) { v.NewTierOnBottom(); }),
    Row(CommandId::InsertAbove, "Insert Tier &Above Selection",
        "Insert a Tier above the selection\nAdd Tier above selection")
        .View([](CFrustorView& v) { v.InsertTierAbove(); }),
    // The prompt has a backslash where the newline would be: it is all prompt.
    Row(CommandId::InsertBelow, "&Insert Tier BelowSelection",
        "Insert a Tier below the selection\\Add Tier below selection")
        .View([](CFrustorView& v) { v.InsertTierBelow(); }),
    // The last tier cannot go.
    Row(CommandId::DeleteTier, "&Delete This Tier", "Delete the Current Tier\nDelete Current Tier")
        .View([](CFrustorView& v) { v.DeleteThisTier(); },
              [](const CFrustorView& v) {
                  // One tier gives {false, false}, two give {true, false}; the command carries no
                  // tick.
                  return CCommandState{v.Model().TierCount() > 1, false};
              }),
    Row(CommandId::SetTierColor, "Set Tier C&olor...", "Set the color for the current tier.")
        .View([](CFrustorView& v) { v.SetTierColor(v.CurrentTier()); }),
    Row(CommandId::CutList, "Cut &List...",
        "Show the tiles to cut, their areas, the foil and the saw settings\nCut List")
        .View([](CFrustorView& v) { v.ShowCutList(); }),
    Row(CommandId::StockCost, "Stoc&k && Cost...",
        "Plan the sheets and boards to buy for every material, with the cost and a shopping "
        "list\nStock & Cost")
        .View([](CFrustorView& v) { v.ShowStockCost(); }),
    Row(CommandId::Materials, "&Materials...",
        "Name what each tier color is cut from: the sheets and boards, their sizes and prices\n"
        "Materials")
        .View([](CFrustorView& v) { v.EditMaterials(); }),

    // 3D
    Row(CommandId::Wireframe, "&Wireframe 3D",
        "3D Image Rendered as Wireframe or Solid (filled-in)\nDraw Tiles Solid / Wireframe")
        .Check()
        .View(
            [](CFrustorView& v) {
                // The command is named for the opposite of the flag it flips: wireframe is ticked
                // when SolidFill is false.
                v.SolidFill = !v.SolidFill;
                // Only a flag has changed, so the repaint has to be asked for. Qt gathers such
                // requests and draws once control is back in the event loop.
                v.update();
            },
            [](const CFrustorView& v) { return Checked(!v.SolidFill); }),
    // Skin only draws the two surfaces of mitered tiles; square edges have no skin to show.
    Row(CommandId::SkinOnly, "&Skin Only",
        "Draw only the outside and inside surfaces\nDraw Skin only")
        .Check()
        .View([](CFrustorView& v) { v.ToggleSkinOnly(); },
              [](const CFrustorView& v) {
                  // With square edges the command is disabled and shown without a tick even if
                  // v.SkinOnly is still set.
                  return v.Mitered() ? Checked(v.SkinOnly) : CCommandState{false, false};
              }),
    Row(CommandId::LightSource, "&Simulated Light Source",
        "Simulate Light Shining on Assembly\nSimulate Light Shining on Assembly")
        .Check()
        .View(
            [](CFrustorView& v) {
                // A bare flag again, this time ticked when it is set, with the repaint asked for
                // here because no method of the view is called that could do it.
                v.LightSource = !v.LightSource;
                v.update();
            },
            [](const CFrustorView& v) { return Checked(v.LightSource); }),
    Row(CommandId::HighlightColor, "Select &Highlight Color...",
        "Select the color to use when highlighting a tier\nSelect tier hghlight color")
        .View([](CFrustorView& v) { v.SelectHighlightColor(); }),
    Row(CommandId::TierColor, "Select Tier Color",
        "Select a color to use for all tiers\nSelect Tier Color")
        .View([](CFrustorView& v) { v.SelectTierColor(); }),
    Row(CommandId::ExplodedView, "E&xploded View",
        "Show an Exploded View of the Assembyl\nExploded View")
        .Check()
        .View([](CFrustorView& v) { v.ToggleExplodedView(); },
              [](const CFrustorView& v) { return Checked(v.ExplodeOffset != 0.0); }),
    Row(CommandId::SmoothRotation, "Smooth Rotation", "")
        .Check()
        .View([](CFrustorView& v) { v.ToggleSmoothRotation(); },
              [](const CFrustorView& v) { return Checked(v.Scene.Rotation.SmoothRotation); }),

    // Window
    Row(CommandId::WindowCascade, "&Cascade", "Arrange windows so they overlap\nCascade Windows")
        .Shell([](CShellCommands& s) { s.CascadeWindows(); }, WithWindows),
    Row(CommandId::WindowTile, "&Tile", "Arrange windows as non-overlapping tiles\nTile Windows")
        .Shell([](CShellCommands& s) { s.TileWindows(); }, WithWindows),
    Row(CommandId::WindowArrange, "&Arrange Icons",
        "Arrange icons at the bottom of the window\nArrange Icons")
        .Shell([](CShellCommands& s) { s.ArrangeIcons(); }, WithWindows),

    // Help (the topics are a table of their own, app/HelpTopics)
    Row(CommandId::AppAbout, "&About Frustor...",
        "Display program information, version number and copyright\nAbout")
        .Shell([](CShellCommands& s) { s.AboutProgram(); }),

    // The panel's two "All" buttons.
    Row(CommandId::AllNTiles, nullptr, "").View([](CFrustorView& v) { v.AllNumTiles(); }),
    Row(CommandId::AllThick, nullptr, "").View([](CFrustorView& v) { v.AllThickness(); }),
    // The tile menu of the drawing.
    Row(CommandId::MoveTile, "&Move Tile", "Move Tile out from the center a little bit")
        .View([](CFrustorView& v) { v.MoveTile(); }),
    Row(CommandId::ContextTierColor, "Set Tier &Color", "Set the color of all tiles in this tier")
        .View([](CFrustorView& v) { v.ContextTierColor(); }),
};

// Names the mark in the tables below, where a bare true would say nothing. It is used for single
// entries and, through Menu, for whole menus.
constexpr bool Doc = true;

// Entries marked Doc belong to an open document; New, Open, Print Setup, the recent files and Exit
// stand without one. The separator above the print items carries the mark as well, so that it goes
// with its group. MenuSlot values take the place of a command number where an entry is no command.
const CMenuEntry FileMenu[] = {
    {CommandId::FileNew},
    {CommandId::FileOpen},
    {CommandId::FileClose, Doc},
    {CommandId::FileSave, Doc},
    {CommandId::FileSaveAs, Doc},
    {MenuSlot::Separator, Doc},
    {CommandId::SelectPrintItems, Doc},
    {CommandId::ExportPatterns, Doc},
    {CommandId::ExportMesh, Doc},
    {CommandId::FilePrint, Doc},
    {CommandId::FilePrintPreview, Doc},
    {CommandId::FilePrintSetup},
    {MenuSlot::Separator},
    {MenuSlot::RecentFiles},
    {CommandId::AppExit},
};

// No entry is marked here because the whole menu is marked in Menus.
const CMenuEntry EditMenu[] = {
    {CommandId::EditUndo},  {MenuSlot::Separator}, {CommandId::EditCut},     {CommandId::EditCopy},
    {CommandId::EditPaste}, {MenuSlot::Separator}, {CommandId::EditHistory},
};

// SubMenuStart and SubMenuEnd must come in pairs, with the submenu's entries between them. Metric
// and Decimal carry no mark of their own, as the start of the submenu holding them has it.
const CMenuEntry ViewMenu[] = {
    {CommandId::ViewToolbar},
    {CommandId::ViewStatusBar},
    {MenuSlot::Separator, Doc},
    {CommandId::HighlightSelected, Doc},
    {CommandId::LitFromInside, Doc},
    {CommandId::LitSettings, Doc},
    {CommandId::FitInView, Doc},
    {MenuSlot::SubMenuStart, Doc, "  &Options"},
    {CommandId::Metric},
    {CommandId::Decimal},
    {MenuSlot::SubMenuEnd},
};

// Two entries to a line, read across before down. Inscribed and Circumscribed form the submenu;
// their ticks exclude each other, and neither shows when only one of v.Inscribed and v.Interior is
// set.
const CMenuEntry TiersMenu[] = {
    {CommandId::UndoChanges},      {CommandId::RedoChanges},
    {MenuSlot::Separator},         {MenuSlot::SubMenuStart, false, "In&terpret Diameter Values As"},
    {CommandId::Inscribed},        {CommandId::Circumscribed},
    {MenuSlot::SubMenuEnd},        {CommandId::MiterAll},
    {MenuSlot::Separator},         {CommandId::ChangeDimensions},
    {CommandId::ShapeFromProfile}, {CommandId::Sticky},
    {MenuSlot::Separator},         {CommandId::TurnUpsideDown},
    {MenuSlot::Separator},         {CommandId::NewTierTop},
    {CommandId::NewTierBottom},    {CommandId::InsertAbove},
    {CommandId::InsertBelow},      {MenuSlot::Separator},
    {CommandId::DeleteTier},       {MenuSlot::Separator},
    {CommandId::SetTierColor},     {CommandId::CutList},
    {CommandId::StockCost},        {CommandId::Materials},
};

const CMenuEntry ThreeDMenu[] = {
    {CommandId::Wireframe},      {CommandId::SkinOnly},  {CommandId::LightSource},
    {CommandId::HighlightColor}, {CommandId::TierColor}, {CommandId::ExplodedView},
    {CommandId::SmoothRotation},
};

// WindowList, like RecentFiles in the File menu, marks a place for entries known only at run time.
const CMenuEntry WindowMenu[] = {
    {CommandId::WindowCascade},
    {CommandId::WindowTile},
    {CommandId::WindowArrange},
    {MenuSlot::WindowList},
};

const CMenuEntry HelpMenu[] = {
    {MenuSlot::HelpTopics},
    {CommandId::AppAbout},
};

// Takes the array by reference so that N is deduced and cannot drift from the table when entries
// are added. The layout keeps only a pointer, so the array must outlive it, as the ones above at
// namespace scope do.
template <std::size_t N>
constexpr CMenuLayout Menu(const char* title, bool documentOnly, const CMenuEntry (&entries)[N]) {
    return {title, documentOnly, entries, N};
}

// Read across, line by line. File, View and Help are unmarked since they hold commands that need
// no document; in File and View the single entries carry the mark instead.
const CMenuLayout Menus[] = {
    Menu("&File", false, FileMenu),  Menu("&Edit", Doc, EditMenu),
    Menu("&View", false, ViewMenu),  Menu("&Tiers", Doc, TiersMenu),
    Menu("&3D   ", Doc, ThreeDMenu), Menu("&Window", Doc, WindowMenu),
    Menu("&Help", false, HelpMenu),
};

// Pairs commands with the names of their pictures; an entry of 0 names no command and parts two
// groups. "undo" and "redo" belong to the tier changes, not to EditUndo. HelpLimitations has no
// row in Commands, so FindDesktopCommand finds nothing for it and its text has to come from
// elsewhere.
const CToolButton ToolButtons[] = {
    {CommandId::FileNew, "new"},
    {CommandId::FileOpen, "open"},
    {CommandId::FileSave, "save"},
    {0},
    {CommandId::FilePrint, "print"},
    {0},
    {CommandId::EditCut, "cut"},
    {CommandId::EditCopy, "copy"},
    {CommandId::EditPaste, "paste"},
    {0},
    {CommandId::Decimal, "decimal"},
    {CommandId::Metric, "metric"},
    {0},
    {CommandId::NewTierTop, "tiertop"},
    {CommandId::NewTierBottom, "tierbottom"},
    {CommandId::InsertAbove, "insertabove"},
    {CommandId::InsertBelow, "insertbelow"},
    {0},
    {CommandId::DeleteTier, "deletetier"},
    {0},
    {CommandId::ChangeDimensions, "changedims"},
    {0},
    {CommandId::UndoChanges, "undo"},
    {CommandId::RedoChanges, "redo"},
    {0},
    {CommandId::Wireframe, "wireframe"},
    {CommandId::ExplodedView, "exploded"},
    {CommandId::LightSource, "light"},
    {CommandId::LitFromInside, "lit"},
    {CommandId::FitInView, "fitview"},
    {0},
    {CommandId::HelpLimitations, "limitations"},
    {0},
    {CommandId::CutList, "cutlist"},
};

} // namespace

// Forms a half-open range with DesktopCommandsEnd: this is the first row, the end is one past the
// last and must not be read. The table itself stays private to this file, and a new row is counted
// without further change.
const CDesktopCommand* DesktopCommandsBegin() {
    return std::begin(Commands);
}

const CDesktopCommand* DesktopCommandsEnd() {
    return std::end(Commands);
}

// Searches from the top and returns a pointer into the table, which stays valid while the program
// runs and must not be freed.
const CDesktopCommand* FindDesktopCommand(int id) {
    for (const CDesktopCommand& c : Commands)
        if (c.Id == id)
            return &c;
    // Reached for ids without a row, such as CommandId::HelpLimitations, so callers have to test
    // for null.
    return nullptr;
}

const CMenuLayout* DesktopMenusBegin() {
    return std::begin(Menus);
}

const CMenuLayout* DesktopMenusEnd() {
    return std::end(Menus);
}

// The range includes the entries of 0, which a caller must tell apart before looking up a command.
const CToolButton* ToolButtonsBegin() {
    return std::begin(ToolButtons);
}

const CToolButton* ToolButtonsEnd() {
    return std::end(ToolButtons);
}
