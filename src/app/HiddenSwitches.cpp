// Storage of the two process-wide switches.
#include "app/HiddenSwitches.h"

bool TierHighlightingDisabled = false;
bool EyepointFrozen = false;
