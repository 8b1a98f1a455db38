// The lamp lit from inside: a bulb on the axis, the glass glowing in its colours by the light that
// reaches it, and that light cast through every tile onto a table top under the lamp and a wall
// behind it, in a room that is otherwise dim. Drawn with the same camera and the same painter's
// order as the ordinary picture.
#pragma once

#include "model/Assembly.h"
#include "platform/DeviceContext.h"
#include "platform/UserPrompt.h"
#include "render3d/3DViewState.h"

#include <string>
#include <vector>

class CRingByRingModel;

enum class CLitRoom { Dim, Dark, Day };

struct CLitSettings {
    // Inches above the lowest point of the model; below 0, a third of the way up.
    double BulbHeight = -1.0;
    CLitRoom Room = CLitRoom::Dim;
    // Whether the light on the table and the wall is drawn (a large model leaves it out while it
    // turns).
    bool DrawCast = true;
};

// "dim", "dark", "day"; false for any other text.
bool ReadLitRoom(const std::string& text, CLitRoom& room);
const char* LitRoomName(CLitRoom room);

// A rectangle of a plane the light falls on: a point Origin of the plane, the unit vectors U and V
// along the rectangle's sides and Normal facing the lamp; the rectangle covers Origin + u U + v V
// for u in UMin..UMax and v in VMin..VMax.
struct CLitPlane {
    C3DPoint Origin, U, V, Normal;
    double UMin = 0.0, UMax = 0.0, VMin = 0.0, VMax = 0.0;
};

// Where the bulb, the table top and the wall stand for the model of view as its camera sees it:
// the table a little below the lamp, the wall behind it on the far side from the eye.
struct CLitRoomPlacement {
    C3DPoint Bulb;
    CLitPlane Floor, Wall;
    // The largest distance of the lamp's vertices from its axis.
    double Reach = 0.0;
};
CLitRoomPlacement PlaceLitRoom(const C3DViewState& view, const CLitSettings& lit);

// The bulb's height above the lowest point of the model for these settings: the setting kept
// within the model's height, or a third of that height.
double LitBulbHeight(const C3DViewState& view, const CLitSettings& lit);

// The shadow-like image of polygon cast from bulb onto plane: the part of the polygon whose rays
// from the bulb reach the plane, each point moved along its ray onto the plane, and that kept to
// the plane's rectangle. Empty when nothing of it lands there.
std::vector<C3DPoint> CastOntoPlane(const C3DPoint& bulb, const std::vector<C3DPoint>& polygon,
                                    const CLitPlane& plane);

// Models of more tiles than this cast their light only when they stand still: a turning view
// draws only the lamp.
constexpr int LitCastWhileTurningLimit = 20000;

// The lit picture in view.ModelRect of dc, framed as DrawScene frames the ordinary one. The draw
// list is made as DrawScene makes it, without a highlighted tier, so picking works on it alike.
void DrawLitScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                  UserPrompt& prompt, const CLitSettings& lit);
// The same picture of a model made again tile by tile (model prepared for view), to the pixel.
void DrawLitSceneRingByRing(C3DViewState& view, const Assembly& assembly, CRingByRingModel& model,
                            DeviceContext& dc, UserPrompt& prompt, const CLitSettings& lit);
