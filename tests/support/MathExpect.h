/*
 * The checks are non-fatal gtest expectations, so a failing vector comparison still reports its
 * remaining components.
 */
#pragma once
// Component-wise comparisons of engine vectors for tests.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

namespace testing_support {

inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected,
                       float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const platform::Vector2& actual, const platform::Vector2& expected,
                       float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The same rotation, whichever sign its quaternion has.
inline void ExpectRotation(const platform::Quaternion& actual, const platform::Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and q against -q gives -1, hence abs. The tolerance lets about half a degree pass.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

}  // namespace testing_support
