// The two switches live for the whole process and only the user-interface thread touches them.
#include "render3d/GlobalSwitches.h"

namespace {
bool HighlightingOff = false;
bool Frozen = false;
} // namespace

bool TierHighlightingDisabled() {
    return HighlightingOff;
}
void SetTierHighlightingDisabled(bool disabled) {
    HighlightingOff = disabled;
}
bool EyepointFrozen() {
    return Frozen;
}
void SetEyepointFrozen(bool frozen) {
    Frozen = frozen;
}
