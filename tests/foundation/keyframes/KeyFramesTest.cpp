/*
 * Checks distance-keyed paths and the curves drawn through them. CreateFromPosList turns points
 * into a list of key and position pairs, FindIndex picks the segment for a parameter, and
 * LerpKeyFrame hands that segment to an interpolation function, either DefaultLerpFunc or one made
 * by Lagrange::GetLerpFunc. The Lagrange tests first pin Calc3 and Calc4 on their own, then
 * compare the list-driven curve with them. Parameters are therefore distances along the polyline,
 * not fractions from 0 to 1.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "foundation/keyframes/KeyFrameList.h"
#include "foundation/keyframes/Lagrange.h"
#include "support/MathExpect.h"

using platform::Vector3;
using testing_support::ExpectNear;

namespace {

// The keys 0, 3 and 7 along an L-shaped polyline.
const std::vector<Vector3> kCorner{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};

// Reduces a list to its keys so that a test can compare them in one go with exact float equality.
std::vector<float> Keys(const KeyFrameList::List& list) {
    std::vector<float> keys;
    for (const auto& e : list)
        keys.push_back(e.keyframe);
    return keys;
}

}  // namespace

TEST(KeyFrameList, KeysAreTheDistanceAlongThePolyline) {
    const KeyFrameList::List list = KeyFrameList::CreateFromPosList(kCorner);
    // The legs are 3 and 4 long, so the running sums are 0, 3 and 3 + 4 = 7, all exact in float.
    EXPECT_EQ(Keys(list), (std::vector<float>{0, 3, 7}));
    EXPECT_EQ(list[2].pos, kCorner[2]);
    // A repeated point adds no length.
    const std::vector<Vector3> repeated{{1, 1, 1}, {1, 1, 1}, {1, 1, 3}};
    EXPECT_EQ(Keys(KeyFrameList::CreateFromPosList(repeated)), (std::vector<float>{0, 0, 2}));
    EXPECT_TRUE(KeyFrameList::CreateFromPosList({}).empty());
}

TEST(KeyFrameList, FindIndexGivesTheLastKeyAtOrBelow) {
    const KeyFrameList::List list = KeyFrameList::CreateFromPosList(kCorner);
    struct Case {
        float t;
        int index;
    };
    // A parameter equal to a key belongs to the segment that starts there: 3 gives 1, while 2.9
    // still gives 0. From the last key on the answer is the last index, which has no segment after
    // it, and below the first key it is -1.
    const Case cases[] = {{0, 0}, {2.9f, 0}, {3, 1}, {6.99f, 1}, {7, 2}, {100, 2}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyFrameList::FindIndex(c.t, list), c.index) << c.t;
    EXPECT_EQ(KeyFrameList::FindIndex(0, {}), -1);
}

TEST(KeyFrameList, LinearInterpolationStaysOnTheEndPoints) {
    const KeyFrameList::List list = KeyFrameList::CreateFromPosList(kCorner);
    const auto at = [&](float t) {
        return KeyFrameList::LerpKeyFrame(t, list, KeyFrameList::DefaultLerpFunc);
    };
    ExpectNear(at(1.5f), {1.5f, 0, 0});
    // The parameter 5 lies between the keys 3 and 7, so the fraction is (5 - 3) / 4 = 0.5, halfway
    // from {3, 0, 0} to {3, 4, 0}.
    ExpectNear(at(5), {3, 2, 0});
    // Exact equality: at or past the last key the stored point itself must come back, with no
    // rounding from a blend.
    EXPECT_EQ(at(7), kCorner[2]);
    EXPECT_EQ(at(50), kCorner[2]);
    EXPECT_EQ(at(-3), kCorner[0]);  // below the first key: the first point
    // A segment index given by hand: the parameter is clamped to the segment.
    ExpectNear(KeyFrameList::DefaultLerpFunc(10, list, 0), kCorner[1]);
    // An empty list has no point to return, so the call throws rather than giving a default
    // position.
    EXPECT_THROW(KeyFrameList::DefaultLerpFunc(0, {}, -1), std::invalid_argument);
}

TEST(Lagrange, Calc3PassesThroughItsThreePointsForAnyNonZeroWeight) {
    const Vector3 p1(0, 0, 0), p2(1, 2, 0), p3(4, 0, 1);
    // The local parameter runs from 0 to 1 over all three points, with the middle one at 0.5. The
    // weight shapes the curve only between these points, and a negative weight must pass through
    // them too.
    for (float k : {4.0f, 1.0f, 0.5f, 9.0f, -2.0f}) {
        ExpectNear(Lagrange::Calc3(0, k, p1, p2, p3), p1);
        ExpectNear(Lagrange::Calc3(0.5f, k, p1, p2, p3), p2);
        ExpectNear(Lagrange::Calc3(1, k, p1, p2, p3), p3);
    }
    // k = 4 is the quadratic Lagrange polynomial: on a parabola y = x^2 it stays on the parabola.
    const Vector3 q = Lagrange::Calc3(0.25f, 4, {0, 0, 0}, {1, 1, 0}, {2, 4, 0});
    // At 0.25 the quadratic weights of the three points are 0.375, 0.75 and -0.125. That gives x =
    // 0.75 * 1 - 0.125 * 2 = 0.5 and y = 0.75 * 1 - 0.125 * 4 = 0.25, which is 0.5 squared.
    ExpectNear(q, {0.5f, 0.25f, 0});
    // A stronger middle weight pulls the curve toward the middle point.
    const Vector3 weak = Lagrange::Calc3(0.25f, 1, p1, p2, p3);
    const Vector3 strong = Lagrange::Calc3(0.25f, 16, p1, p2, p3);
    EXPECT_LT(glm::length(strong - p2), glm::length(weak - p2));
}

TEST(Lagrange, Calc4RunsBetweenItsInnerPoints) {
    const Vector3 p0(-1, 0, 0), p1(0, 1, 0), p2(2, 1, 0), p3(3, -1, 0);
    // Unlike Calc3, the parameters 0 and 1 land on the second and third points; the outer two are
    // neighbours the curve does not reach at either end.
    ExpectNear(Lagrange::Calc4(0, 4, p0, p1, p2, p3), p1);
    ExpectNear(Lagrange::Calc4(1, 4, p0, p1, p2, p3), p2);
}

TEST(Lagrange, InterpolationThroughEveryKeyedPoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    const KeyFrameList::List list = KeyFrameList::CreateFromPosList(points);
    const KeyFrameList::LerpFunc lerp = Lagrange::GetLerpFunc(4);
    for (const auto& e : list)
        ExpectNear(KeyFrameList::LerpKeyFrame(e.keyframe, list, lerp), e.pos, 1e-4f);
    // Outside the keyed range the curve is not extrapolated: the end points come back exactly, as
    // with the linear function.
    EXPECT_EQ(KeyFrameList::LerpKeyFrame(list.back().keyframe + 5, list, lerp), points.back());
    EXPECT_EQ(KeyFrameList::LerpKeyFrame(-1, list, lerp), points.front());
    // The curve is continuous where the pieces meet (the first, inner and last segments).
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        const float key = list[i].keyframe;
        // The two samples are only 0.002 apart in distance, so a gap above the 0.01 tolerance
        // would mean a jump at the key, not ordinary movement along the curve.
        ExpectNear(KeyFrameList::LerpKeyFrame(key - 1e-3f, list, lerp),
                   KeyFrameList::LerpKeyFrame(key + 1e-3f, list, lerp), 1e-2f);
    }
    // Three points: the first half and the second half of one quadratic.
    const KeyFrameList::List three = KeyFrameList::CreateFromPosList(kCorner);
    // Each segment covers half of the quadratic's 0 to 1 range. The key 1.5 is halfway through 0
    // to 3, giving 0.5 * 0.5 = 0.25; the key 5 is halfway through 3 to 7, giving 0.5 + 0.25 =
    // 0.75.
    ExpectNear(KeyFrameList::LerpKeyFrame(1.5f, three, lerp),
               Lagrange::Calc3(0.25f, 4, kCorner[0], kCorner[1], kCorner[2]));
    ExpectNear(KeyFrameList::LerpKeyFrame(5, three, lerp),
               Lagrange::Calc3(0.75f, 4, kCorner[0], kCorner[1], kCorner[2]));
}

TEST(Lagrange, ShortListsAndBadWeights) {
    const KeyFrameList::LerpFunc lerp = Lagrange::GetLerpFunc(4);
    const std::vector<Vector3> two{{0, 0, 0}, {2, 0, 0}};
    const KeyFrameList::List line = KeyFrameList::CreateFromPosList(two);
    ExpectNear(KeyFrameList::LerpKeyFrame(0.5f, line, lerp), {0.5f, 0, 0});  // linear between two keys
    const std::vector<Vector3> one{{5, 5, 5}};
    EXPECT_EQ(KeyFrameList::LerpKeyFrame(3, KeyFrameList::CreateFromPosList(one), lerp), one[0]);
    EXPECT_THROW(KeyFrameList::LerpKeyFrame(0, {}, lerp), std::invalid_argument);
    // The weight is checked when the function is made, not at the first interpolation. NaN needs
    // its own case because comparisons such as k <= 0 are false for it.
    for (float k : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(Lagrange::GetLerpFunc(k), std::invalid_argument) << k;
}
