/*
 * Checks the ribbon meshes that DynamicLine builds from a list of points. CreateLine and
 * CreateLineRepeat lay four vertices and two triangles per segment, differ in how the v texture
 * coordinate runs, and show the mesh through the MeshRenderer on the same object while also
 * returning it. The tests read the returned mesh and rely on its layout: for segment s, the
 * vertices 4s and 4s + 1 form the start edge and 4s + 2 and 4s + 3 the end edge. CalcSideVec gives
 * the direction from the centre line to the odd-numbered vertices.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "foundation/mesh/DynamicLine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

using platform::Vector2;
using platform::Vector3;
using testing_support::ExpectNear;

namespace {

// Gives each test its own engine with one object that carries both a renderer and a line. The
// tests for a missing renderer have to create a second object instead.
class DynamicLineTest : public ::testing::Test {
protected:
    DynamicLineTest()
        : object(engine.CreateObject("line")),
          renderer(object.AddComponent<platform::MeshRenderer>()),
          line(object.AddComponent<DynamicLine>()) {}

    // The v coordinates at the start and at the end of every segment.
    static std::vector<Vector2> SegmentV(const platform::Mesh& mesh) {
        std::vector<Vector2> v;
        // Steps over one segment's four vertices at a time. Both corners of an edge must share one
        // v, otherwise the texture would be skewed, so a single number per edge is enough for the
        // result.
        for (std::size_t b = 0; b < mesh.uv.size(); b += 4) {
            EXPECT_EQ(mesh.uv[b].y, mesh.uv[b + 1].y);
            EXPECT_EQ(mesh.uv[b + 2].y, mesh.uv[b + 3].y);
            v.emplace_back(mesh.uv[b].y, mesh.uv[b + 2].y);
        }
        return v;
    }

    // Must stay the first member: members are initialised in declaration order, and the references
    // below are bound to things created from the engine.
    platform::Engine engine;
    platform::GameObject& object;
    platform::MeshRenderer& renderer;
    DynamicLine& line;
    const Vector3 up{0, 1, 0};
};

// A staircase in the xz plane with a right angle at each inner point. Its four segments have
// length 1 and alternate between z and x, so the side vector changes at each joint.
const std::vector<Vector3> kFivePoints{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 2}, {2, 0, 2}};

}  // namespace

TEST_F(DynamicLineTest, OneSegmentRibbon) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 1}};
    const platform::MeshPtr mesh = line.CreateLine(points, up, 1, Vector3(0), 0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(renderer.GetMesh(), mesh);
    // The side is the cross product of the direction and the up vector: {0, 0, 1} x {0, 1, 0} =
    // {-1, 0, 0}. With a width of 1 the edges lie half a unit to each side, the even vertices
    // against the side vector and the odd ones along it.
    ExpectNear(DynamicLine::CalcSideVec(points[0], points[1], up), {-1, 0, 0});
    const std::vector<Vector3> vertices{{0.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 1}, {-0.5f, 0, 1}};
    ASSERT_EQ(mesh->vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        ExpectNear(mesh->vertices[i], vertices[i]);
    EXPECT_EQ(mesh->triangles, (std::vector<std::uint32_t>{1, 2, 0, 1, 3, 2}));
    EXPECT_EQ(mesh->normals, std::vector<Vector3>(4, up));
    EXPECT_EQ(mesh->uv, (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_F(DynamicLineTest, SegmentsMeetEdgeToEdgeWithOwnVerticesAndAnOffset) {
    const Vector3 offset(0, 0.5f, 0);
    // A width of 2 makes the half width 1, so the side vector can be added below without scaling.
    const platform::MeshPtr mesh = line.CreateLine(kFivePoints, up, 2, offset, 0);
    const std::size_t segments = kFivePoints.size() - 1;
    EXPECT_EQ(mesh->vertices.size(), 4 * segments);
    EXPECT_EQ(mesh->normals.size(), 4 * segments);
    EXPECT_EQ(mesh->uv.size(), 4 * segments);
    EXPECT_EQ(mesh->triangles.size(), 6 * segments);
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t b = 4 * s;
        // The end edge of a segment is the start edge of the next one.
        if (s + 1 < segments) {
            // Positions are equal but the vertices are not shared, since each segment needs its
            // own uv values. The next segment takes over this edge instead of computing one from
            // its own direction, which leaves no gap at a corner.
            EXPECT_EQ(mesh->vertices[b + 2], mesh->vertices[b + 4]);
            EXPECT_EQ(mesh->vertices[b + 3], mesh->vertices[b + 5]);
        }
        // The end edge lies across the segment's end point, one unit to each side, lifted by the offset.
        const Vector3 side = DynamicLine::CalcSideVec(kFivePoints[s], kFivePoints[s + 1], up);
        ExpectNear(mesh->vertices[b + 3], kFivePoints[s + 1] + side + offset);
        ExpectNear(mesh->vertices[b + 2], kFivePoints[s + 1] - side + offset);
        // The index pattern of the single ribbon, shifted by 4 per segment. The vertex order fixes
        // the winding and so which face is visible.
        const std::vector<std::uint32_t> expected{
            static_cast<std::uint32_t>(b + 1), static_cast<std::uint32_t>(b + 2),
            static_cast<std::uint32_t>(b),     static_cast<std::uint32_t>(b + 1),
            static_cast<std::uint32_t>(b + 3), static_cast<std::uint32_t>(b + 2)};
        EXPECT_EQ(
            std::vector<std::uint32_t>(mesh->triangles.begin() + 6 * s, mesh->triangles.begin() + 6 * s + 6),
            expected);
    }
}

TEST_F(DynamicLineTest, TexturePatterns) {
    struct Case {
        int skip;
        std::vector<Vector2> v;
    };
    // A skip of n leaves n segments plain before each textured one, so segment s is textured when
    // s % (n + 1) == n. For 2 that is segment 2 alone among the four. A plain segment has v = 1 at
    // both edges. INT_MAX is the edge case because n + 1 does not fit in an int.
    const Case cases[] = {
        {0, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
        {1, {{1, 1}, {0, 1}, {1, 1}, {0, 1}}},
        {2, {{1, 1}, {1, 1}, {0, 1}, {1, 1}}},
        {-1, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},  // a negative skip counts as none
        {INT_MAX, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentV(*line.CreateLine(kFivePoints, up, 1, Vector3(0), c.skip)), c.v) << c.skip;
    const std::vector<Vector3> four(kFivePoints.begin(), kFivePoints.begin() + 4);
    // Here v runs on across the joints, growing by 0.5 per segment and passing 1 without wrapping:
    // 0, 0.5, 1, 1.5.
    EXPECT_EQ(SegmentV(*line.CreateLineRepeat(four, up, 1, Vector3(0), 0.5f)),
              (std::vector<Vector2>{{0, 0.5f}, {0.5f, 1}, {1, 1.5f}}));
    EXPECT_EQ(renderer.GetMesh()->vertices.size(), 12u);  // the last mesh built is the one shown
}

TEST_F(DynamicLineTest, UpVectorIsNormalisedForTheSideOnly) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 1}};
    const Vector3 longUp(0, 2, 0);
    const platform::MeshPtr mesh = line.CreateLineRepeat(points, longUp, 1, Vector3(0), 1);
    // Taken as it is, the up vector of length 2 would double the side and put this vertex at x =
    // 1. The normals, in contrast, are the caller's vector unchanged.
    ExpectNear(mesh->vertices[0], {0.5f, 0, 0});
    EXPECT_EQ(mesh->normals, std::vector<Vector3>(4, longUp));
}

TEST_F(DynamicLineTest, DegenerateSegmentsCollapseToTheCentreLine) {
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}};
    const platform::MeshPtr mesh = line.CreateLine(points, up, 1, Vector3(0), 0);
    // The first segment has no direction, so its side is zero. Vertices 4 and 5 belong to the
    // second segment but collapse as well, because they repeat the first one's end edge; full
    // width returns at vertex 6.
    for (int i : {0, 1, 2, 3, 4, 5})
        ExpectNear(mesh->vertices[i], {0, 0, 0});
    ExpectNear(mesh->vertices[6], {0.5f, 0, 1});
    EXPECT_EQ(DynamicLine::CalcSideVec({0, 0, 0}, {0, 1, 0}, up), Vector3(0));  // along the up vector
    // A zero up vector must give a zero side too, not the NaN that normalising it would produce.
    EXPECT_EQ(DynamicLine::CalcSideVec({0, 0, 0}, {0, 0, 1}, Vector3(0)), Vector3(0));
}

TEST_F(DynamicLineTest, TooFewPointsThrowAndAMissingRendererIsLogged) {
    const std::vector<Vector3> one{{1, 1, 1}};
    EXPECT_THROW(line.CreateLine(one, up, 1, Vector3(0), 0), std::invalid_argument);
    EXPECT_THROW(line.CreateLineRepeat({}, up, 1, Vector3(0), 1), std::invalid_argument);
    // The throw comes before anything reaches the renderer, so no mesh has been set.
    EXPECT_EQ(renderer.GetMesh(), nullptr);

    testing_support::LogCapture log;
    // This object has no MeshRenderer. The mesh is still built and returned, with 4 * 4 = 16
    // vertices, and the one error names the object so that it can be found.
    DynamicLine& bare = engine.CreateObject("bare").AddComponent<DynamicLine>();
    const platform::MeshPtr mesh = bare.CreateLine(kFivePoints, up, 1, Vector3(0), 0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 16u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("bare"));
}
