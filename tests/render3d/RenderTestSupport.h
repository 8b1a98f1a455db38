// Shared pieces of the 3D tests: assemblies solved the way the view solves them, and a view
// state laid out like a document window's.
#pragma once

#include "model/Assembly.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/3DViewState.h"
#include "render3d/ModelBuild.h"
#include "render3d/Rotation.h"

#include <vector>

struct TierSpec {
    double N, H, Top, Bottom, T;
};

// Solves every tier through the tile solver; true when all were accepted.
inline bool SolveAll(Assembly& assembly) {
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.AcceptedStretchX = assembly.StretchX;
    host.AcceptedStretchY = assembly.StretchY;
    bool all = true;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        host.TierNum = i;
        host.LoadPanelFromTier(assembly, i);
        host.SetPanelValue(PanelField::StretchX, assembly.StretchX);
        host.SetPanelValue(PanelField::StretchY, assembly.StretchY);
        all = SolveTier(assembly, host, RecalcCause::ResolveOnly()) && all;
    }
    return all;
}

inline Assembly MakeAssembly(const std::vector<TierSpec>& tiers) {
    Assembly assembly;
    assembly.Tiers.clear();
    for (const TierSpec& spec : tiers) {
        Tier tier;
        tier.NumTiles = spec.N;
        tier.Height = spec.H;
        tier.TopDiameter = spec.Top;
        tier.BottomDiameter = spec.Bottom;
        tier.Thickness = spec.T;
        tier.Color = assembly.TierColor;
        assembly.Tiers.push_back(tier);
    }
    return assembly;
}

// A view of a window of the given client size, laid out as the panel layout places the 3D
// rectangle and the rotation square.
inline void LayOutView(C3DViewState& view, int width, int height) {
    view.ClientRect = {0, 0, width, height};
    view.ModelRect = {291, 4, width - 4, height - 4};
    view.RotatorRect = {293, view.ModelRect.Bottom - 42, 333, view.ModelRect.Bottom - 2};
    MakeRotationArrows(view);
}

// The view's copies of the document's settings, as the first update makes them.
inline void CopySettings(C3DViewState& view, const Assembly& assembly) {
    CopyAssemblySettings(view, assembly);
}
