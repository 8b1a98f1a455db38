// The faces of the last drawing in painting order, kept for picking. Each entry names its face
// in its object instead of copying the corners, so that a frame of a large model costs little
// memory; the polygon is rebuilt from the object on demand.
#pragma once

#include "render3d/3DObject.h"
#include "render3d/3DPolygon.h"

#include <vector>

struct C3DDrawItem {
    const C3DObject* Owner = nullptr;
    int Face = 0;
    // The colour the face is drawn in, before shading.
    COLORREF Color = 0;
    C3DPoint Normal;
    // The owner is the first tile of its ring (place 0), which wireframe pictures
    // still fill.
    bool FirstTile = false;
};

// One object of the model and its distance from the eye, for the far-to-near order.
struct C3DDrawOrder {
    int Index = 0;
    double Distance = 0.0;
};

class C3DDrawList {
public:
    int Count() const { return static_cast<int>(Items.size()); }
    bool Empty() const { return Items.empty(); }
    // Empties the list and gives back its memory.
    void Release() {
        Items.clear();
        Items.shrink_to_fit();
    }
    // The k-th polygon in model coordinates, with its colour and owner; empty when k is out of
    // range.
    C3DPolygon Polygon(int k) const {
        if (k < 0 || k >= Count())
            return {};
        const C3DDrawItem& item = Items[static_cast<size_t>(k)];
        C3DPolygon polygon = item.Owner->FacePolygon(item.Face);
        polygon.Color = item.Color;
        return polygon;
    }
    // None when k is out of range.
    const C3DObject* Owner(int k) const {
        return (k < 0 || k >= Count()) ? nullptr : Items[static_cast<size_t>(k)].Owner;
    }

    std::vector<C3DDrawItem> Items;
};
