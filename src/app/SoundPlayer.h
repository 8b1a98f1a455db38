// Plays a short sound kept in the program's resources, without waiting for it to end. A desktop
// without sound output plays nothing and says nothing.
#pragma once

#include <string>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False when nothing is played (no sound output, or the sound cannot be loaded).
    virtual bool PlayResource(const std::string& resourcePath) = 0;
};
