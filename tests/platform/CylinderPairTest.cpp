// Two coins against each other: the contact test of the physics world beside ODE's own dCollide, on
// many seeded poses (stacked, leaning, on their rims, crossing), so that its quick separating-axis
// cull never drops a pair that ODE finds touching and what it does find is ODE's contact.
#include <gtest/gtest.h>
#include <ode/ode.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "platform/physics/PhysicsRecords.h"

namespace {

using platform::physics_detail::Collide;

// The coins' sizes (world units): the smallest and the largest tier, radius and thickness.
constexpr double kSmallestRadius = 0.09, kLargestRadius = 0.16;
constexpr double kThinnest = 0.030, kThickest = 0.037;
// How close a contact must come to ODE's: its portal refinement's own tolerance in depth (world
// units), and a degree in the normal.
constexpr double kDepthTolerance = 1e-6;
constexpr double kNormalDegrees = 1.0;
// Room for more contacts than two cylinders ever give.
constexpr int kRoom = 8;
// Poses tried per seed, and the seeds.
constexpr int kPoses = 4000;
constexpr unsigned kSeeds[] = {1u, 7u, 20240612u, 99991u};

class CylinderPair : public ::testing::Test {
protected:
    void SetUp() override {
        dInitODE2(0);
        dAllocateODEDataForThread(dAllocateMaskAll);
    }
    void TearDown() override { dCloseODE(); }
};

// Turns the cylinder's axis (local z) by `tilt` radians about the direction at `heading` across it,
// after turning it about its own axis by `spin`.
void Turn(dGeomID geom, double tilt, double heading, double spin) {
    dQuaternion lean, roll, both;
    dQFromAxisAndAngle(lean, std::cos(heading), std::sin(heading), 0.0, tilt);
    dQFromAxisAndAngle(roll, 0.0, 0.0, 1.0, spin);
    dQMultiply0(both, lean, roll);
    dGeomSetQuaternion(geom, both);
}

struct Tally {
    int touching = 0;  // by ODE
    int apart = 0;     // by ODE
};

// One pose: the second coin at `offset` from the first, each turned as drawn.
void Compare(dGeomID a, dGeomID b, std::mt19937& random, Tally& tally) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pi = std::acos(-1.0);
    // Flat or nearly (a pile), leaning, or on the rim, in about equal shares.
    auto tilt = [&] {
        const double kind = unit(random);
        if (kind < 0.35)
            return 0.08 * unit(random);
        if (kind < 0.7)
            return 0.5 * pi * unit(random);
        return 0.5 * pi - 0.05 * unit(random);
    };
    const double ra = kSmallestRadius + (kLargestRadius - kSmallestRadius) * unit(random);
    const double rb = kSmallestRadius + (kLargestRadius - kSmallestRadius) * unit(random);
    dGeomCylinderSetParams(a, ra, kThinnest + (kThickest - kThinnest) * unit(random));
    dGeomCylinderSetParams(b, rb, kThinnest + (kThickest - kThinnest) * unit(random));
    // One draw a statement, so that every compiler draws in the same order.
    for (dGeomID geom : {a, b}) {
        const double lean = tilt();
        const double toward = 2.0 * pi * unit(random);
        Turn(geom, lean, toward, 2.0 * pi * unit(random));
    }
    // The offset in any direction, out to a little past where the two could still touch.
    const double z = 2.0 * unit(random) - 1.0, heading = 2.0 * pi * unit(random);
    const double across = std::sqrt(1.0 - z * z);
    const double reach = (ra + rb + kThickest) * (0.1 + unit(random));
    dGeomSetPosition(a, 0.0, 0.0, 0.0);
    dGeomSetPosition(b, reach * across * std::cos(heading), reach * across * std::sin(heading), reach * z);

    dContactGeom ode[kRoom], ours[kRoom];
    const int n = dCollide(a, b, kRoom, ode, sizeof(dContactGeom));
    const int m = Collide(a, b, kRoom, ours, sizeof(dContactGeom));
    (n > 0 ? tally.touching : tally.apart) += 1;
    ASSERT_EQ(m > 0, n > 0) << "radii " << ra << ", " << rb << " at distance " << reach << ", ODE's depth "
                            << (n > 0 ? ode[0].depth : 0.0);
    ASSERT_EQ(m, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(ours[i].depth, ode[i].depth, kDepthTolerance);
        const double cosine = ours[i].normal[0] * ode[i].normal[0] + ours[i].normal[1] * ode[i].normal[1] +
                              ours[i].normal[2] * ode[i].normal[2];
        EXPECT_GT(cosine, std::cos(kNormalDegrees * pi / 180.0)) << "normals within a degree";
    }
}

}  // namespace

TEST_F(CylinderPair, TheContactTestFindsTheTouchingCoinsThatOdeFindsAndTheSameContact) {
    dGeomID a = dCreateCylinder(nullptr, kLargestRadius, kThickest);
    dGeomID b = dCreateCylinder(nullptr, kLargestRadius, kThickest);
    for (unsigned seed : kSeeds) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Tally tally;
        for (int pose = 0; pose < kPoses && !HasFatalFailure(); ++pose)
            Compare(a, b, random, tally);
        std::printf("seed %u: touching %d, apart %d\n", seed, tally.touching, tally.apart);
        // The table holds both kinds in earnest.
        EXPECT_GT(tally.touching, kPoses / 5);
        EXPECT_GT(tally.apart, kPoses / 5);
    }
    dGeomDestroy(a);
    dGeomDestroy(b);
}
