// One face of a solid: a colour and the indexes of its corners in the solid's vertex list; the
// index order fixes the direction of the face's normal.
#pragma once

#include "platform/ColorRef.h"
#include "render3d/3DPoint.h"
#include "render3d/InlineList.h"

class C3DFace {
public:
    C3DFace() = default;
    C3DFace(COLORREF color, int count, const int* indexes) : Color(color) {
        for (int k = 0; k < count; ++k)
            Indexes.Add(indexes[k]);
    }

    int Count() const { return Indexes.Count(); }
    int Index(int k) const { return (k < 0 || k >= Indexes.Count()) ? 0 : Indexes[k]; }

    COLORREF Color = 0;

private:
    friend class C3DObject;
    CInlineList<int> Indexes;
    // The face's normal and centroid as its object last computed them; the object knows when
    // they are current.
    C3DPoint CachedNormal;
    C3DPoint CachedCentroid;
};
