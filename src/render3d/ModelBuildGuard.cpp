// The model build with allocation failure caught.
#include "render3d/ModelBuildGuard.h"

#include "render3d/ModelBuild.h"
#include "render3d/ModelUpdate.h"

#include <new>

void ReleaseModel(C3DViewState& view) {
    // Empty containers put in their place give the memory back, which clearing does not.
    view.TileModel = C3DObjectList();
    view.PatternModel = C3DObjectList();
    view.DrawList.Release();
    std::vector<int>().swap(view.PatternIndexOfTier);
    std::vector<C3DDrawOrder>().swap(view.DrawOrder);
    // Nothing is left to update: the next change builds the whole model again.
    view.Built = CModelBuildRecord();
}

bool TryBuildModel(C3DViewState& view, const Assembly& assembly) {
    try {
        BuildModel(view, assembly);
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseModel(view);
        return false;
    }
}

bool TryUpdateModel(C3DViewState& view, const Assembly& assembly) {
    try {
        UpdateModel(view, assembly);
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseModel(view);
        return false;
    }
}
