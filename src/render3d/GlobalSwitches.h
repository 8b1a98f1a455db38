// Two process-wide switches, off at start and never stored, that the About box toggles: one
// draws the current tier in the plain tier colour, the other keeps the camera where it is.
#pragma once

bool TierHighlightingDisabled();
void SetTierHighlightingDisabled(bool disabled);
bool EyepointFrozen();
void SetEyepointFrozen(bool frozen);
