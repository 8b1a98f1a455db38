// Fuzzes the whole road of a file, so that fuzzing reaches the geometry and not only the readers:
// the bytes are read as a .tir file (or, failing that, as the JSON form), every tier is solved
// again from its stored values as after opening, the 3D model is built, and the scene and every
// printed page are drawn into a recording device context, once with the file's own settings and
// once with mitering flipped and every view option turned on. The model must stay finite.
#include "document/AssemblyJson.h"
#include "document/TirFormat.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/RecordingUserPrompt.h"
#include "print/PrintJob.h"
#include "render3d/3DViewState.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/Picking.h"
#include "render3d/Rotation.h"
#include "render3d/SceneRenderer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Larger models cost only time (the build is linear in the tiles); this keeps every run short
// enough for many runs a second.
constexpr double LargestFuzzedModel = 2000.0;

bool Finite(const C3DPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void SolveEveryTier(Assembly& assembly, UserPrompt& prompt) {
    CMemorySolverHost host(prompt);
    host.SetAcceptedStretch(assembly.StretchX, assembly.StretchY);
    for (int i = 0; i < assembly.TierCount(); ++i) {
        host.TierNum = i;
        host.LoadPanelFromTier(assembly, i);
        SolveTier(assembly, host, RecalcCause::ResolveOnly());
    }
}

void DrawEverything(Assembly& assembly, bool flipped) {
    CRecordingUserPrompt prompt;
    auto view = std::make_unique<C3DViewState>();
    CopyAssemblySettings(*view, assembly);
    if (flipped) {
        view->Model.Mitered = !view->Model.Mitered;
        view->Model.SkinOnly = true;
        view->Model.ExplodeOffset = 30.0;
        view->Settings.SolidFill = false;
    }
    view->Settings.ResultsValid = false;
    for (const Tier& tier : assembly.Tiers)
        view->Settings.ResultsValid = view->Settings.ResultsValid || tier.Solved == 1;
    view->Settings.CurrentTier = assembly.TierCount() > 1 ? 1 : 0;
    view->ClientRect = {0, 0, 640, 480};
    view->ModelRect = {291, 4, 636, 476};
    view->RotatorRect = {293, 434, 333, 474};
    MakeRotationArrows(*view);
    BuildModel(*view, assembly);

    for (int k = 0; k < view->Model.TileModel.Count(); ++k) {
        const C3DObject* tile = view->Model.TileModel.Get(k);
        for (int v = 0; v < tile->VertexCount(); ++v)
            if (!Finite(tile->GetVertex(v)))
                __builtin_trap();
    }
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const CTileMeasurement m = MeasureTile(view->Model, assembly, i);
        if (!std::isfinite(m.Inside.Base + m.Inside.Top + m.Inside.Height + m.Outside.Base +
                           m.Outside.Top + m.Outside.Height))
            __builtin_trap();
    }

    {
        CRecordingDeviceContext screen;
        DrawScene(*view, assembly, screen, prompt);
    }
    // A turn of the rotation arrows, then a pick in the middle of the picture.
    view->Rotation.AzimuthRate = 7.0;
    view->Rotation.ElevationRate = flipped ? -40.0 : 40.0;
    RotationStep(*view);
    {
        CRecordingDeviceContext screen;
        DrawScene(*view, assembly, screen, prompt);
    }
    PickPolygon(*view, 460, 240, prompt);
    MoveTileOut(*view, 460, 240, prompt);

    CPrintChoices choices;
    choices.PrintTierPages = true;
    choices.PrintTopTemplate = true;
    choices.PrintBottomTemplate = true;
    choices.Print3DColor = true;
    choices.Print3DOutline = true;
    // A letter page at 100 pixels an inch.
    CPrintJob job(*view, assembly, prompt, choices, assembly.Decimal, assembly.Metric, 100, 100,
                  850, 1100);
    for (int page = 1; page <= job.PageCount(); ++page) {
        CRecordingDeviceContext paper(true);
        job.PrintPage(paper, page);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Assembly assembly;
    TirReadResult result;
    std::string error;
    if (!ReadTir(bytes, assembly, result)) {
        assembly = Assembly();
        if (!ReadAssemblyJson(bytes, assembly, error))
            return 0;
    }
    double tiles = 0.0;
    for (const Tier& tier : assembly.Tiers)
        tiles += tier.NumTiles > 0.0 ? tier.NumTiles : 0.0;
    if (!(tiles <= LargestFuzzedModel))
        return 0;
    CRecordingUserPrompt prompt;
    SolveEveryTier(assembly, prompt);
    DrawEverything(assembly, false);
    DrawEverything(assembly, true);
    return 0;
}
