/*
 * Exercises an object pool through integer handles, so that each object can be told apart by its
 * number and each callback leaves a line of text. A test drives the pool through gets, releases,
 * prewarming or clearing, then compares the recorded callback order and the pool's counts with
 * exact expectations. Where setup calls would clutter that record, it is emptied just before the
 * step under test. Refused releases are also checked through the captured error log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/ObjectPool.h"
#include "support/LogCapture.h"

using platform::ObjectPool;

namespace {

// A pool of integer handles that records every callback.
struct PoolFixture {
    // Handles count up from 1 and are never reused, so a literal such as 3 in a test means the
    // third object created.
    int next = 1;
    std::vector<std::string> calls;
    ObjectPool<int> Make(bool collectionCheck = true, int maxSize = 10000) {
        // The callbacks capture the fixture's address, so it must outlive the pool and stay where
        // it is. Tests declare it before the pool, and locals are destroyed in reverse order.
        return ObjectPool<int>(
            [this] {
                calls.push_back("create" + std::to_string(next));
                return next++;
            },
            [this](int& v) { calls.push_back("get" + std::to_string(v)); },
            [this](int& v) { calls.push_back("release" + std::to_string(v)); },
            [this](int& v) { calls.push_back("destroy" + std::to_string(v)); }, collectionCheck, 10, maxSize);
    }
};

}  // namespace

TEST(ObjectPool, HandsOutTheLastReleasedFirst) {
    PoolFixture f;
    ObjectPool<int> pool = f.Make();
    const int a = pool.Get();
    const int b = pool.Get();
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 2);
    EXPECT_TRUE(pool.Release(a));
    EXPECT_TRUE(pool.Release(b));
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), 3);  // none idle: a new one
    EXPECT_EQ(f.calls, (std::vector<std::string>{"create1", "get1", "create2", "get2", "release1", "release2",
                                                 "get2", "get1", "create3", "get3"}));
}

TEST(ObjectPool, DoubleReleaseIsRefusedWithAnErrorAndChangesNothing) {
    testing_support::LogCapture log;
    PoolFixture f;
    ObjectPool<int> pool = f.Make();
    const int a = pool.Get();
    // A second object stays handed out, so the repeated release below cannot be refused merely
    // because nothing is active.
    pool.Get();
    ASSERT_TRUE(pool.Release(a));
    f.calls.clear();
    EXPECT_FALSE(pool.Release(a));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), 1);
    // Handing out twice what was released once would be the fault the check prevents.
    EXPECT_EQ(pool.Get(), a);
    // A new handle here shows that the first one was not idle twice.
    EXPECT_EQ(pool.Get(), 3);
}

TEST(ObjectPool, ReleaseWithNothingHandedOutIsRefused) {
    testing_support::LogCapture log;
    PoolFixture f;
    // The check is switched off, so this refusal must not depend on it.
    ObjectPool<int> pool = f.Make(false);
    EXPECT_FALSE(pool.Release(42));
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST(ObjectPool, PastMaxSizeAReleasedObjectIsDestroyed) {
    PoolFixture f;
    ObjectPool<int> pool = f.Make(true, 1);
    const int a = pool.Get();
    const int b = pool.Get();
    pool.Release(a);
    f.calls.clear();
    pool.Release(b);
    // The release callback runs even for an object that is not kept, and before its destruction.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"release2", "destroy2"}));
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountActive(), 0);
}

TEST(ObjectPool, ClearDestroysIdleObjectsOnly) {
    PoolFixture f;
    ObjectPool<int> pool = f.Make();
    const int a = pool.Get();
    const int b = pool.Get();
    pool.Get();
    pool.Release(a);
    pool.Release(b);
    f.calls.clear();
    pool.Clear();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"destroy1", "destroy2"}));
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(pool.CountActive(), 1);  // the one still handed out
    EXPECT_EQ(pool.CountAll(), 1);
    // Handles 1 to 3 are used up and none is idle, so the next get creates 4.
    EXPECT_EQ(pool.Get(), 4);
}

// Prewarm tops the idle objects up to the count asked (never past maxSize), runs no get callback, and
// the gets that follow take those objects and create none.
TEST(ObjectPool, PrewarmTopsTheIdleUpAndTheGetsAfterCreateNothing) {
    PoolFixture f;
    ObjectPool<int> pool = f.Make(true, 4);
    const int held = pool.Get();
    EXPECT_TRUE(pool.Release(held));
    f.calls.clear();
    pool.Prewarm(3);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"create2", "create3"})) << "one was idle already";
    EXPECT_EQ(pool.CountInactive(), 3);
    pool.Prewarm(2);
    // With three idle, asking for 2 adds nothing, and asking for 9 stops at four, creating only
    // handle 4.
    pool.Prewarm(9);
    EXPECT_EQ(pool.CountAll(), 4) << "maxSize idle at most";
    f.calls.clear();
    for (int i = 0; i < 4; ++i)
        pool.Get();
    // Prewarmed objects go on top of the idle one, so handle 1 comes out last.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"get4", "get3", "get2", "get1"}));
    EXPECT_EQ(pool.CountActive(), 4);
}

TEST(ObjectPool, RejectsMissingCreateAndNonPositiveMaxSize) {
    EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
    // The create callback is valid here, leaving the zero maxSize as the cause of the throw.
    EXPECT_THROW(ObjectPool<int>([] { return 1; }, {}, {}, {}, true, 10, 0), std::invalid_argument);
}
