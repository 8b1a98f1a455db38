// The mesh model's box and groups.
#include "mesh/MeshModel.h"

// Measures the model's bounds and opens its groups. The box starts from the first vertex, so the
// origin counts only when a vertex lies there.
void CMeshModel::Box(C3DPoint& min, C3DPoint& max) const {
    min = max = C3DPoint();
    if (Vertices.empty())
        return;
    min = max = Vertices.front();
    for (const C3DPoint& p : Vertices)
        ExtendBox(min, max, p, p);
}

void CMeshModel::BeginGroup(const std::string& name, COLORREF color, bool glass,
                            bool keepsTogether) {
    CMeshGroup group;
    group.Name = name;
    group.Color = color;
    group.Glass = glass;
    group.KeepsTogether = keepsTogether;
    // The next solid's index; SolidCount stays 0 here.
    group.FirstSolid = static_cast<int>(Solids.size());
    Groups.push_back(group);
}
