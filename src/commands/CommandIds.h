// Command numbers of the menus, the toolbar, the tile menu and the panel's buttons, and the rule
// that cuts a command's prompt text in two. What each command is and does is the table in
// view/DesktopCommands.cpp.
#pragma once

namespace CommandId {
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintPreview = 57609;
constexpr int SelectPrintItems = 32830;
constexpr int ExportPatterns = 32872;
constexpr int ExportMesh = 32873;
constexpr int FileMruFirst = 57616;
constexpr int AppExit = 57665;
constexpr int EditUndo = 57643;
constexpr int EditCut = 57635;
constexpr int EditCopy = 57634;
constexpr int EditPaste = 57637;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int WindowArrange = 57649;
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;
constexpr int NextPane = 57680;
constexpr int PreviousPane = 57681;
constexpr int Decimal = 32772;
constexpr int Metric = 32776;
constexpr int NewTierTop = 32783;
constexpr int NewTierBottom = 32784;
constexpr int InsertAbove = 32801;
constexpr int InsertBelow = 32799;
constexpr int DeleteTier = 32785;
constexpr int ChangeDimensions = 32789;
constexpr int UndoChanges = 32813;
constexpr int RedoChanges = 32814;
constexpr int Wireframe = 32775;
constexpr int ExplodedView = 32807;
constexpr int LightSource = 32788;
constexpr int SkinOnly = 32796;
constexpr int MiterAll = 32819;
constexpr int Sticky = 32828;
constexpr int Inscribed = 32824;
constexpr int Circumscribed = 32821;
constexpr int HighlightColor = 32797;
constexpr int TierColor = 32798;
constexpr int SetTierColor = 32835;
constexpr int CutList = 32870;
constexpr int StockCost = 32874;
constexpr int Materials = 32886;
constexpr int SmoothRotation = 32827;
constexpr int TurnUpsideDown = 32810;
constexpr int MoveTile = 32831;
constexpr int ContextTierColor = 32834;
constexpr int AllNTiles = 64001;
constexpr int AllThick = 64002;
constexpr int ShapeFromProfile = 32871;
constexpr int HighlightSelected = 32880;
constexpr int EditHistory = 32885;
constexpr int LitFromInside = 32881;
constexpr int LitSettings = 32882;
constexpr int FitInView = 32890;
constexpr int HelpLimitations = 32809;
constexpr int AppAbout = 57664;
} // namespace CommandId

#include <string>

// A command's prompt text cut in two: the status-bar prompt, then after a newline the tooltip. A
// text without a newline is all prompt and has no tooltip.
struct CommandPrompt {
    std::string Prompt;
    std::string Tip;
};
CommandPrompt SplitCommandPrompt(const char* text);
