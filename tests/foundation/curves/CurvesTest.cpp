#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "foundation/curves/CatmullRomSpline.h"
#include "foundation/curves/HermitePoly.h"
#include "support/MathExpect.h"

using platform::Vector3;
using testing_support::ExpectNear;

TEST(HermitePoly, EndsAndTangents) {
    const Vector3 p0(1, 2, 3), p1(-4, 0, 5), v0(0, 3, 0), v1(2, -1, 1);
    EXPECT_EQ(HermitePoly::GetPoint(p0, p1, v0, v1, 0), p0);
    ExpectNear(HermitePoly::GetPoint(p0, p1, v0, v1, 1), p1);
    EXPECT_EQ(HermitePoly::GetTangent(p0, p1, v0, v1, 0), v0);
    ExpectNear(HermitePoly::GetTangent(p0, p1, v0, v1, 1), v1);
    // The tangent is the derivative of the point, also outside 0..1.
    for (float t : {-0.5f, 0.3f, 1.4f}) {
        const float h = 1e-3f;
        const Vector3 numeric =
            (HermitePoly::GetPoint(p0, p1, v0, v1, t + h) - HermitePoly::GetPoint(p0, p1, v0, v1, t - h)) /
            (2 * h);
        ExpectNear(HermitePoly::GetTangent(p0, p1, v0, v1, t), numeric, 2e-2f);
    }
    // With both tangents equal to the chord the curve is a straight line at uniform speed.
    const Vector3 chord = p1 - p0;
    for (float t : {0.25f, 0.5f, 0.8f})
        ExpectNear(HermitePoly::GetPoint(p0, p1, chord, chord, t), p0 + chord * t);
}

TEST(CatmullRomSpline, EmptyAndOnePointSplines) {
    CatmullRomSpline spline;
    EXPECT_EQ(spline.GetPoint(0.5f), Vector3(0));
    EXPECT_EQ(spline.GetTangent(0.5f), Vector3(0));
    EXPECT_EQ(spline.GetTotalLength(10), 0.0f);
    const std::vector<Vector3> one{{2, 3, 4}};
    spline.SetPoints(one);
    EXPECT_EQ(spline.GetPoint(0.7f), Vector3(2, 3, 4));
    EXPECT_EQ(spline.GetTangent(0.7f), Vector3(0));  // a single point has no direction
    EXPECT_EQ(spline.GetTotalLength(10), 0.0f);
}

TEST(CatmullRomSpline, TwoPointsGiveAStraightLine) {
    CatmullRomSpline spline;
    const std::vector<Vector3> points{{0, 0, 0}, {3, 4, 0}};
    spline.SetPoints(points);
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        ExpectNear(spline.GetPoint(t), Vector3(3, 4, 0) * t);
        ExpectNear(spline.GetTangent(t), Vector3(3, 4, 0));
    }
    EXPECT_NEAR(spline.GetTotalLength(1), 5.0f, 1e-5f);
    EXPECT_NEAR(spline.GetTotalLength(7), 5.0f, 1e-5f);  // every step counted, up to the end
    EXPECT_EQ(spline.GetTotalLength(0), 0.0f);
}

TEST(CatmullRomSpline, PassesThroughEveryControlPointWithContinuousTangents) {
    CatmullRomSpline spline;
    const std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 1}, {6, -1, 0}};
    spline.SetPoints(points);
    const int n = static_cast<int>(points.size());
    for (int k = 0; k < n; ++k)
        ExpectNear(spline.GetPoint(static_cast<float>(k) / (n - 1)), points[k]);
    EXPECT_EQ(spline.GetPoint(1.0f), points.back());
    // Inner points: the segment ending there and the one starting there share the tangent.
    for (int k = 1; k < n - 1; ++k) {
        const float at = static_cast<float>(k) / (n - 1);
        ExpectNear(spline.GetTangent(at - 1e-4f), spline.GetTangent(at), 1e-2f);
        ExpectNear(spline.GetTangent(at), (points[k + 1] - points[k - 1]) * 0.5f, 1e-4f);
    }
    // The end points get the full chord.
    ExpectNear(spline.GetTangent(0), points[1] - points[0]);
    ExpectNear(spline.GetTangent(1), points[n - 1] - points[n - 2]);
    // The length is at least the polyline through the control points and converges from below.
    float polyline = 0;
    for (int k = 1; k < n; ++k)
        polyline += glm::length(points[k] - points[k - 1]);
    const float coarse = spline.GetTotalLength(4);
    const float fine = spline.GetTotalLength(400);
    EXPECT_NEAR(coarse, polyline, 1e-4f);  // four steps land exactly on the control points
    EXPECT_GT(fine, polyline);
    EXPECT_NEAR(spline.GetTotalLength(800), fine, 1e-3f);
}

TEST(CatmullRomSpline, ParametersOutsideTheSplineThrow) {
    CatmullRomSpline spline;
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    spline.SetPoints(points);
    for (float t : {-0.1f, 1.2f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(spline.GetPoint(t), std::out_of_range) << t;
        EXPECT_THROW(spline.GetTangent(t), std::out_of_range) << t;
    }
    // A parameter above 1 that lands on a whole position is the end of the last segment.
    EXPECT_EQ(spline.GetPoint(1.5f), points.back());
    EXPECT_EQ(spline.GetPoint(-0.0f), points.front());
}

TEST(CatmullRomSpline, SetPointsCopiesAndReplaces) {
    CatmullRomSpline spline;
    std::vector<Vector3> first{{0, 0, 0}, {1, 1, 1}, {2, 0, 0}};
    spline.SetPoints(first);
    first[0] = Vector3(9);  // the spline keeps its own copy
    EXPECT_EQ(spline.ControlPoints().front(), Vector3(0));
    const std::vector<Vector3> second{{5, 5, 5}, {6, 6, 6}};
    spline.SetPoints(second);
    EXPECT_EQ(spline.ControlPoints(), second);
    // Its own points as the source: nothing is lost.
    const std::vector<Vector3>& live = spline.ControlPoints();
    spline.SetPoints(live);
    EXPECT_EQ(spline.ControlPoints(), second);
    EXPECT_EQ(&live, &spline.ControlPoints());
}
