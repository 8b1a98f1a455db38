// The two process-wide switches the About box toggles and the 3D drawing reads: false at start,
// never stored, shared by every document window.
#pragma once

// The selected tier is drawn in the tier colour instead of the highlight colour.
extern bool TierHighlightingDisabled;
// The camera keeps its eye point: neither a rebuilt model nor the rotation arrows move it.
extern bool EyepointFrozen;
