// The texts the 3D view shows, exactly as the user sees them.
#pragma once

namespace Render3DMessages {
inline constexpr const char* CameraNotFitted =
    "Tell Brannoc he blew it (frustor-support@benchtools.example)";
inline constexpr const char* CannotDraw = "(Cannot draw this)";
inline constexpr const char* NoDrawListMemory = "FAIL -- Cannot get memory for 3D data";
} // namespace Render3DMessages
