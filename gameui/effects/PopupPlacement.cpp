#include "gameui/effects/PopupPlacement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace popup_placement {

namespace {

// A way down costs this many times the same way up.
constexpr float kDownWeight = 2.0f;
// Forbidden rectangles a column of places is tested against by themselves (more than the popups shown
// together in a burst); a column crossed by more is tested against all of them.
constexpr std::size_t kColumnRoom = 128;

// The range of centres along one axis of a box of `extent` kept inside [low, high] while it moves by
// between `moveLow` and `moveHigh`; a box too large for it is kept at the middle.
void AllowedAxis(float low, float high, float extent, float moveLow, float moveHigh, float& from, float& to) {
    from = low + extent * 0.5f - moveLow;
    to = high - extent * 0.5f - moveHigh;
    if (from > to)
        from = to = (low + high) * 0.5f - (moveLow + moveHigh) * 0.5f;
}

bool Inside(const platform::Vector2& p, const platform::Rect& r) {
    return p.x > r.x && p.x < r.XMax() && p.y > r.y && p.y < r.YMax();
}

float Cost(const platform::Vector2& p, const platform::Vector2& wanted) {
    const float dx = p.x - wanted.x;
    const float dy = p.y < wanted.y ? (wanted.y - p.y) * kDownWeight : p.y - wanted.y;
    return dx * dx + dy * dy;
}

}  // namespace

platform::Rect AllowedCentres(const platform::Rect& screen, const platform::Vector2& size, float riseLow,
                              float riseHigh) {
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    AllowedAxis(screen.x, screen.XMax(), size.x, 0.0f, 0.0f, x0, x1);
    AllowedAxis(screen.y, screen.YMax(), size.y, riseLow, riseHigh, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

platform::Rect Forbidden(const platform::Vector2& centre, const platform::Vector2& shownSize,
                         const platform::Vector2& size, float driftLow, float driftHigh, float gap) {
    const platform::Vector2 half = (shownSize + size) * 0.5f + platform::Vector2(gap);
    const float low = centre.y + std::min(driftLow, 0.0f) - half.y;
    const float high = centre.y + std::max(driftHigh, 0.0f) + half.y;
    return {centre.x - half.x, low, half.x * 2.0f, high - low};
}

Placement Place(const platform::Vector2& wanted, const platform::Rect& allowed,
                std::span<const platform::Rect> forbidden) {
    auto clampX = [&](float x) { return std::clamp(x, allowed.x, allowed.XMax()); };
    auto clampY = [&](float y) { return std::clamp(y, allowed.y, allowed.YMax()); };
    const platform::Vector2 start{clampX(wanted.x), clampY(wanted.y)};
    Placement best{start, false};
    float bestCost = std::numeric_limits<float>::infinity();
    auto consider = [&](float x, float y) {
        const platform::Vector2 p{clampX(x), clampY(y)};
        const float cost = Cost(p, wanted);
        if (cost >= bestCost)
            return;
        for (const platform::Rect& r : forbidden)
            if (Inside(p, r))
                return;
        best = {p, true};
        bestCost = cost;
    };
    // The nearest free place lies on a corner of lines through the wanted point, the edges of the
    // allowed places and those of the forbidden ones: 2n + 3 lines each way, walked without storage.
    const std::size_t lines = forbidden.size() * 2 + 3;
    auto line = [&](std::size_t i, bool vertical) {
        if (i == 0)
            return vertical ? wanted.x : wanted.y;
        if (i == 1)
            return vertical ? allowed.x : allowed.y;
        if (i == 2)
            return vertical ? allowed.XMax() : allowed.YMax();
        const platform::Rect& r = forbidden[(i - 3) / 2];
        const bool far = (i - 3) % 2 == 1;
        return vertical ? (far ? r.XMax() : r.x) : (far ? r.YMax() : r.y);
    };
    // The places straight across and straight up or down first: a near free one found early lets the
    // walk of the whole grid skip every column already farther away across than it.
    for (std::size_t i = 0; i < lines; ++i) {
        consider(line(i, true), wanted.y);
        consider(wanted.x, line(i, false));
    }
    // Each column is tested only against the forbidden rectangles it crosses, gathered once for it
    // (all of them when more cross it than the room holds): their spans up the column in the order
    // they start, each with the highest end of those up to it, so that a place is looked up in them.
    std::array<float, kColumnRoom> starts{}, reach{};
    for (std::size_t i = 0; i < lines; ++i) {
        const float x = line(i, true);
        const float atX = clampX(x);
        const float dx = atX - wanted.x;
        if (dx * dx >= bestCost)
            continue;
        std::size_t crossed = 0;
        for (const platform::Rect& r : forbidden) {
            // A span empty up the column (or not a number) holds no place.
            if (!(atX > r.x && atX < r.XMax()) || !(r.y < r.YMax()))
                continue;
            if (crossed == kColumnRoom) {
                crossed = kColumnRoom + 1;
                break;
            }
            // Insertion by start, carrying each span's end along.
            std::size_t at = crossed++;
            const float from = r.y, to = r.YMax();
            for (; at > 0 && starts[at - 1] > from; --at) {
                starts[at] = starts[at - 1];
                reach[at] = reach[at - 1];
            }
            starts[at] = from;
            reach[at] = to;
        }
        if (crossed > kColumnRoom) {
            for (std::size_t j = 0; j < lines; ++j)
                consider(x, line(j, false));
            continue;
        }
        for (std::size_t k = 1; k < crossed; ++k)
            reach[k] = std::max(reach[k], reach[k - 1]);
        for (std::size_t j = 0; j < lines; ++j) {
            const platform::Vector2 p{atX, clampY(line(j, false))};
            const float cost = Cost(p, wanted);
            if (cost >= bestCost)
                continue;
            // Inside a span when one starting below it reaches above it.
            const auto below = static_cast<std::size_t>(
                std::lower_bound(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(crossed), p.y) -
                starts.begin());
            if (below > 0 && reach[below - 1] > p.y)
                continue;
            best = {p, true};
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace popup_placement
