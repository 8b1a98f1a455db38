// The model build with allocation failure caught.
#include "render3d/ModelBuildGuard.h"

#include "render3d/ModelBuild.h"
#include "render3d/ModelUpdate.h"

#include <new>

void ReleaseModel(C3DModel& model) {
    // Empty containers put in their place give the memory back, which clearing does not.
    model.TileModel = C3DObjectList();
    model.PatternModel = C3DObjectList();
    std::vector<int>().swap(model.PatternIndexOfTier);
    // Nothing is left to update: the next change builds the whole model again.
    model.Built = CModelBuildRecord();
}

void ReleaseModel(C3DViewState& view) {
    ReleaseModel(view.Model);
    view.DrawList.Release();
    std::vector<C3DDrawOrder>().swap(view.DrawOrder);
}

namespace {

template <typename Model> bool TryBuilding(Model& model, const Assembly& assembly, bool update) {
    try {
        if (update)
            UpdateModel(model, assembly);
        else
            BuildModel(model, assembly);
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseModel(model);
        return false;
    }
}

} // namespace

bool TryBuildModel(C3DModel& model, const Assembly& assembly) {
    return TryBuilding(model, assembly, false);
}

bool TryBuildModel(C3DViewState& view, const Assembly& assembly) {
    return TryBuilding(view, assembly, false);
}

bool TryUpdateModel(C3DModel& model, const Assembly& assembly) {
    return TryBuilding(model, assembly, true);
}

bool TryUpdateModel(C3DViewState& view, const Assembly& assembly) {
    return TryBuilding(view, assembly, true);
}
