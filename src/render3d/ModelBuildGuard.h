// Building the 3D model without letting a lack of memory end the program: the design lives in
// the document, and the model is only a picture of it that can be given up.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DViewState.h"

namespace ModelBuildMessages {
inline constexpr const char* NotEnoughMemory =
    "There is not enough memory to build the 3D model of this assembly.\r\nThe design itself is "
    "kept: you can still save it, or use fewer tiers or tiles.";
} // namespace ModelBuildMessages

// Gives back all the memory of the model and the pattern tiles, and for a view that of its draw
// lists too; the view then draws nothing until the model is built again.
void ReleaseModel(C3DModel& model);
void ReleaseModel(C3DViewState& view);

// BuildModel, with an allocation failure caught: false when memory ran out, with the model
// released. The assembly is only read, so it is whole either way.
bool TryBuildModel(C3DModel& model, const Assembly& assembly);
bool TryBuildModel(C3DViewState& view, const Assembly& assembly);
// UpdateModel (only the tiers an edit touched), guarded the same way.
bool TryUpdateModel(C3DModel& model, const Assembly& assembly);
bool TryUpdateModel(C3DViewState& view, const Assembly& assembly);
