#pragma once
// Where a popup goes on the screen so that it stays whole on it and apart from the popups already
// shown, all in screen pixels. A popup is a box that moves up by a known amount over its life; the
// others' boxes, with how far they drift against it while both are shown, forbid rectangles of places
// to its centre.

#include <span>

#include "platform/core/Math.h"
#include "platform/screen/Rect.h"

namespace popup_placement {

// The centres a box of `size` may take on `screen` so that it stays whole there while it moves up by
// between `riseLow` and `riseHigh` pixels from where it starts (riseLow <= 0 <= riseHigh). A box
// larger than the screen is kept at the screen's middle on that axis.
platform::Rect AllowedCentres(const platform::Rect& screen, const platform::Vector2& size, float riseLow,
                              float riseHigh);

// The centres (open rectangle) a new box of `size` may not take beside a shown box at `centre` of
// `shownSize`, when, over the time both are shown, the shown box moves up against the new one by between
// `driftLow` and `driftHigh` pixels (0 at the start), keeping `gap` pixels between them.
platform::Rect Forbidden(const platform::Vector2& centre, const platform::Vector2& shownSize,
                         const platform::Vector2& size, float driftLow, float driftHigh, float gap);

struct Placement {
    platform::Vector2 centre{0.0f};
    // False when no place in `allowed` was free: `centre` is then `wanted` moved into `allowed`.
    bool apart = false;
};

// The place in `allowed` nearest to `wanted` that lies inside none of `forbidden`; going down counts
// twice as far as going up, as popups are read rising.
Placement Place(const platform::Vector2& wanted, const platform::Rect& allowed,
                std::span<const platform::Rect> forbidden);

}  // namespace popup_placement
