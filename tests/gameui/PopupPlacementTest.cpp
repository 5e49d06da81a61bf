// Where popups go on the screen: whole on it and apart from each other for as long as they are shown,
// for bursts of many at once and for popups shown while others rise, on screens of many shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "gameui/effects/PopupPlacement.h"

using platform::Rect;
using platform::Vector2;

namespace {

constexpr float kGap = 4.0f;

// A popup as placed: where its box starts.
struct Shown {
    Rect box;
    int bornAt;  // the step it was shown in
};

// Popups of one look (their box and rise scaled with the screen's height, as a camera fitted to the
// screen shows them), one or more shown at each step; each rises fast, then slower, over `life` steps
// and is gone at its end.
struct Burst {
    Rect screen;
    Vector2 size;
    float rise;
    int life;
    std::vector<Shown> shown;

    float Rise(int age) const {
        const float left = 1.0f - static_cast<float>(std::min(age, life)) / static_cast<float>(life);
        return rise * (1.0f - left * left);
    }
    bool Alive(const Shown& s, int step) const { return step >= s.bornAt && step - s.bornAt < life; }
    Rect At(const Shown& s, int step) const {
        Rect b = s.box;
        b.y += Rise(step - s.bornAt);
        return b;
    }
    popup_placement::Placement Show(const Vector2& wanted, int step) {
        std::vector<Rect> forbidden;
        for (const Shown& s : shown) {
            if (!Alive(s, step))
                continue;
            // How far it rises against the new one over the steps both are shown.
            const int age = step - s.bornAt;
            float low = 0.0f, high = 0.0f;
            for (int t = 1; age + t < life; ++t) {
                const float drift = Rise(age + t) - Rise(age) - Rise(t);
                low = std::min(low, drift);
                high = std::max(high, drift);
            }
            forbidden.push_back(
                popup_placement::Forbidden(At(s, step).Center(), s.box.Size(), size, low, high, kGap));
        }
        const Rect allowed = popup_placement::AllowedCentres(screen, size, 0.0f, rise);
        const popup_placement::Placement place = popup_placement::Place(wanted, allowed, forbidden);
        shown.push_back(
            {{place.centre.x - size.x * 0.5f, place.centre.y - size.y * 0.5f, size.x, size.y}, step});
        return place;
    }
    // Every box shown at `step` whole on the screen and clear of every other by the gap.
    void ExpectWholeAndApart(int step) const {
        std::vector<Rect> now;
        for (const Shown& s : shown)
            if (Alive(s, step))
                now.push_back(At(s, step));
        constexpr float e = 1e-3f;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const Rect& b = now[i];
            EXPECT_TRUE(b.x >= screen.x - e && b.XMax() <= screen.XMax() + e && b.y >= screen.y - e &&
                        b.YMax() <= screen.YMax() + e)
                << "step " << step << ": box " << i << " at " << b.x << "," << b.y;
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& o = now[j];
                const bool apart = b.XMax() + kGap <= o.x + e || o.XMax() + kGap <= b.x + e ||
                                   b.YMax() + kGap <= o.y + e || o.YMax() + kGap <= b.y + e;
                EXPECT_TRUE(apart) << "step " << step << ": boxes " << j << " and " << i << " overlap";
            }
        }
    }
};

struct ScreenShape {
    float width, height;
};
constexpr ScreenShape kShapes[] = {{720, 1280}, {1280, 720}, {1000, 1000},
                                   {450, 1000}, {360, 640},  {2560, 1440}};

Burst Make(const ScreenShape& shape) {
    const float unit = shape.height / 1280.0f;  // the view's scale follows the screen's height
    return Burst{
        {0.0f, 0.0f, shape.width, shape.height}, {160.0f * unit, 42.0f * unit}, 110.0f * unit, 12, {}};
}

}  // namespace

TEST(PopupPlacement, BurstsInOneColumnOrAcrossStayWholeOnScreensOfEveryShapeAndApart) {
    struct Case {
        const char* name;
        int count;
        float xFrom, xTo;  // of the screen's width
        float y;           // of the screen's height
        int perStep;       // shown in one step; the rest in the steps after
    };
    const Case cases[] = {
        {"20 in one column at once", 20, 0.5f, 0.5f, 0.45f, 20},
        {"48 across at once", 48, 0.2f, 0.8f, 0.45f, 48},
        {"48 across, two a step", 48, 0.2f, 0.8f, 0.45f, 2},
        {"20 at one point, one a step", 20, 0.5f, 0.5f, 0.45f, 1},
        {"20 near the top edge at once", 20, 0.5f, 0.5f, 0.98f, 20},
        {"20 at a corner, one a step", 20, 0.0f, 0.0f, 0.0f, 1},
    };
    for (const ScreenShape& shape : kShapes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << shape.width << "x" << shape.height);
            Burst burst = Make(shape);
            int step = 0;
            for (int i = 0; i < c.count; ++i) {
                if (i > 0 && i % c.perStep == 0)
                    ++step;
                const float along =
                    c.count > 1 ? static_cast<float>(i) / static_cast<float>(c.count - 1) : 0.0f;
                const Vector2 wanted{(c.xFrom + (c.xTo - c.xFrom) * along) * shape.width, c.y * shape.height};
                EXPECT_TRUE(burst.Show(wanted, step).apart) << "popup " << i << " found a free place";
            }
            for (int s = 0; s <= step + burst.life; ++s)
                burst.ExpectWholeAndApart(s);
        }
    }
}

TEST(PopupPlacement, AFreePlaceIsKeptAndTheNearestFreeOneTakenGoingUpBeforeDown) {
    const Rect screen{0, 0, 720, 1280};
    const Vector2 size{100, 40};
    const Rect allowed = popup_placement::AllowedCentres(screen, size, 0.0f, 100.0f);
    EXPECT_EQ(allowed, (Rect{50, 20, 620, 1280 - 40 - 100})) << "room left for the box and its rise";
    const Vector2 wanted{360, 600};
    EXPECT_EQ(popup_placement::Place(wanted, allowed, {}).centre, wanted);

    // One shown at the same point: the new one goes just above or below it, above when both are as near.
    const Rect one[] = {popup_placement::Forbidden(wanted, size, size, 0.0f, 0.0f, kGap)};
    const popup_placement::Placement above = popup_placement::Place(wanted, allowed, one);
    EXPECT_TRUE(above.apart);
    EXPECT_FLOAT_EQ(above.centre.x, wanted.x);
    EXPECT_FLOAT_EQ(above.centre.y, wanted.y + size.y + kGap);

    // A shown one that will rise against the new one keeps it below its whole way up, or above its
    // start: above is then farther, and going down counts double.
    struct Rising {
        float drift;
        float y;
    };
    for (const Rising& r :
         {Rising{30.0f, wanted.y + 30.0f + size.y + kGap}, Rising{60.0f, wanted.y - size.y - kGap}}) {
        SCOPED_TRACE(r.drift);
        const Rect rising[] = {popup_placement::Forbidden(wanted, size, size, 0.0f, r.drift, kGap)};
        EXPECT_FLOAT_EQ(popup_placement::Place(wanted, allowed, rising).centre.y, r.y);
    }

    // A wanted point off the screen comes back inside it.
    EXPECT_EQ(popup_placement::Place({-50, 2000}, allowed, {}).centre, (Vector2{allowed.x, allowed.YMax()}));
}

TEST(PopupPlacement, AScreenWithNoRoomLeftSaysSoAndStillKeepsThePopupOnIt) {
    const Rect screen{0, 0, 300, 100};
    const Vector2 size{100, 40};
    const Rect allowed = popup_placement::AllowedCentres(screen, size, 0.0f, 0.0f);
    std::vector<Rect> forbidden;
    for (float x : {50.0f, 150.0f, 250.0f})
        for (float y : {20.0f, 80.0f})
            forbidden.push_back(popup_placement::Forbidden({x, y}, size, size, 0.0f, 0.0f, kGap));
    const popup_placement::Placement place = popup_placement::Place({150, 50}, allowed, forbidden);
    EXPECT_FALSE(place.apart);
    EXPECT_TRUE(allowed.Contains(place.centre));

    // A box larger than the screen is held at its middle.
    const Rect tooSmall = popup_placement::AllowedCentres({0, 0, 80, 30}, size, 0.0f, 0.0f);
    EXPECT_EQ(tooSmall, (Rect{40, 15, 0, 0}));
}

TEST(PopupPlacement, TheNearestFreePlaceIsFoundAmongFewOrManyShownWhereverTheyCrowd) {
    const Rect allowed{20, 20, 680, 1100};
    // Cost of a place as the placing weighs it: going down counts twice.
    auto cost = [](const Vector2& p, const Vector2& wanted) {
        const float dx = p.x - wanted.x;
        const float dy = p.y < wanted.y ? (wanted.y - p.y) * 2.0f : p.y - wanted.y;
        return dx * dx + dy * dy;
    };
    auto inside = [](const Vector2& p, const Rect& r) {
        return p.x > r.x && p.x < r.XMax() && p.y > r.y && p.y < r.YMax();
    };
    struct Case {
        int shown;
        float spread;  // pixels across which the shown boxes lie around the wanted point
    };
    // From a few apart to more shown boxes over one column than the placing tests one by one.
    const Case cases[] = {{3, 400}, {20, 300}, {60, 150}, {200, 60}, {300, 700}};
    std::uint32_t seed = 7;
    auto next = [&seed](float scale) {
        seed = seed * 1664525u + 1013904223u;
        return scale * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(testing::Message() << c.shown << " shown, round " << round);
            const Vector2 wanted{200 + next(320), 300 + next(600)};
            std::vector<Rect> forbidden;
            for (int i = 0; i < c.shown; ++i)
                forbidden.push_back(popup_placement::Forbidden({wanted.x + next(c.spread) - c.spread * 0.5f,
                                                                wanted.y + next(c.spread) - c.spread * 0.5f},
                                                               {160, 42}, {160, 42}, -next(20), next(60),
                                                               kGap));
            // Every corner of the lines through the wanted point and the edges, the nearest free one.
            std::vector<float> xs{wanted.x, allowed.x, allowed.XMax()},
                ys{wanted.y, allowed.y, allowed.YMax()};
            for (const Rect& r : forbidden) {
                xs.insert(xs.end(), {r.x, r.XMax()});
                ys.insert(ys.end(), {r.y, r.YMax()});
            }
            float nearest = std::numeric_limits<float>::infinity();
            for (float x : xs)
                for (float y : ys) {
                    const Vector2 p{std::clamp(x, allowed.x, allowed.XMax()),
                                    std::clamp(y, allowed.y, allowed.YMax())};
                    if (std::none_of(forbidden.begin(), forbidden.end(),
                                     [&](const Rect& r) { return inside(p, r); }))
                        nearest = std::min(nearest, cost(p, wanted));
                }
            const popup_placement::Placement place = popup_placement::Place(wanted, allowed, forbidden);
            ASSERT_EQ(place.apart, nearest < std::numeric_limits<float>::infinity());
            if (!place.apart)
                continue;
            EXPECT_FLOAT_EQ(cost(place.centre, wanted), nearest);
            EXPECT_TRUE(std::none_of(forbidden.begin(), forbidden.end(),
                                     [&](const Rect& r) { return inside(place.centre, r); }));
        }
    }
}
