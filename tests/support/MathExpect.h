#pragma once
// Component-wise comparisons of engine vectors for tests.

#include <gtest/gtest.h>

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

}  // namespace testing_support
