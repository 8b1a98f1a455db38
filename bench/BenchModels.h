// Assemblies of a chosen size for the benchmarks, solved as the view solves them.
#pragma once

#include "model/Assembly.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/3DViewState.h"

// tiers rings of tilesPerTier tiles, narrowing from the bottom like a tall lampshade.
inline Assembly MakeBenchAssembly(int tiers, int tilesPerTier, double stretch) {
    Assembly assembly;
    // Emptied first so that the assembly holds exactly the requested number of rings, whatever a
    // new Assembly starts with.
    assembly.Tiers.clear();
    assembly.StretchX = stretch;
    assembly.StretchY = stretch;
    for (int i = 0; i < tiers; ++i) {
        Tier tier;
        tier.NumTiles = tilesPerTier;
        tier.Height = 2.0;
        // Each ring's top diameter is the next one's bottom: with 10 tiers the step is 3, so ring
        // 0 runs from 40 to 37 and ring 9 from 13 to 10.
        tier.BottomDiameter = 40.0 - i * (30.0 / tiers);
        tier.TopDiameter = 40.0 - (i + 1) * (30.0 / tiers);
        tier.Color = assembly.TierColor;
        assembly.Tiers.push_back(tier);
    }
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.SetAcceptedStretch(stretch, stretch);
    // Made once the tier list is complete, then shared by all the solves below.
    CTileTally tally(assembly);
    for (int i = 0; i < tiers; ++i) {
        host.TierNum = i;
        host.LoadPanelFromTier(assembly, i);
        // Set after the load, so the panel holds the requested stretch whatever the load put
        // there.
        host.SetPanelValue(PanelField::StretchX, stretch);
        host.SetPanelValue(PanelField::StretchY, stretch);
        SolveTier(assembly, host, RecalcCause::ResolveOnly(), &tally);
    }
    return assembly;
}

// Copies settings only; the benchmarks call it before BuildModel.
inline void ApplyBenchSettings(C3DViewState& view, const Assembly& assembly, int width,
                               int height) {
    view.Model.Mitered = assembly.Mitered;
    view.Model.AcceptedStretchX = assembly.StretchX;
    view.Model.AcceptedStretchY = assembly.StretchY;
    view.Model.TierColor = assembly.TierColor;
    view.Settings.HighlightColor = assembly.HighlightColor;
    view.Settings.ResultsValid = true;
    view.ClientRect = {0, 0, width, height};
    view.ModelRect = {291, 4, width - 4, height - 4};
    // Needs ModelRect set first: at height 800 its bottom is 796, giving a 40-pixel square from
    // 754 to 794.
    view.RotatorRect = {293, view.ModelRect.Bottom - 42, 333, view.ModelRect.Bottom - 2};
}
