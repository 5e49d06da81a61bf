// A seeded run on the authored machine is the same bit for bit with the solver on worker threads and
// in another process: 300 coins of the low tiers dropped over the moving pusher, then played on, and
// every coin's pose compared as bits. The other process is this test program started again on this
// test alone, which prints the digest of its run (with the solver on worker threads) instead of
// comparing. The same run also ends where it ended when its digest was recorded, velocities included:
// a change to how the world is laid out in code must not change what it computes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <unistd.h>

#include "MachineScenario.h"
#include "support/BitDigest.h"

using namespace machine_test;

namespace {

constexpr const char* kDigestOnly = "PUSHEL_PRINT_RUN_DIGEST";
// The solver's worker threads in the other run and the other process.
constexpr int kThreads = 3;

// The digest of every coin's position and rotation, and with `velocities` its velocity and
// spin as well.
std::uint64_t Digest(const MachineScene& s, bool velocities = false) {
    BitDigest h;
    for (const auto& c : s.coins) {
        const Transform& t = c.object->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            h.Add(f);
        if (!velocities)
            continue;
        const Vector3 v = c.body->Velocity();
        const Vector3 w = c.body->AngularVelocity();
        for (float f : {v.x, v.y, v.z, w.x, w.y, w.z})
            h.Add(f);
    }
    return h.value;
}

std::uint64_t SeededRun(int solverThreads, bool velocities = false, int contactThreads = 0) {
    MachineScene s;
    s.World().SetSolverThreads(solverThreads);
    s.World().SetContactThreads(contactThreads);
    s.StartPusher();
    std::mt19937 random(20240615);
    DropPile(s, random, 300, 3);
    s.Run(10.0f);
    return Digest(s, velocities);
}

// The digest of SeededRun(0, true) as recorded (the same from both compilers).
constexpr const char* kRecordedDigest = "b563d1b849c02fd0";

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

TEST(MachineDeterminism, ASeededRunIsTheSameBitForBitOnSolverThreadsAndInAnotherProcess) {
    if (std::getenv(kDigestOnly) != nullptr) {
        std::printf("run digest %s\n", Hex(SeededRun(kThreads)).c_str());
        return;
    }
    const std::uint64_t here = SeededRun(0);
    EXPECT_EQ(Hex(SeededRun(kThreads)), Hex(here)) << "with the solver on " << kThreads << " threads";
    EXPECT_EQ(Hex(SeededRun(0, false, kThreads)), Hex(here))
        << "with the contact tests on " << kThreads << " threads";
    // This program's own path: a shell started by popen would read /proc/self/exe as itself.
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(length, 0);
    self.resize(static_cast<std::size_t>(length));
    const std::string command =
        std::string(kDigestOnly) + "=1 '" + self +
        "' --gtest_filter=MachineDeterminism.ASeededRunIsTheSameBitForBitOnSolverThreadsAndInAnotherProcess";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string there;
    char line[512];
    while (std::fgets(line, sizeof line, child) != nullptr)
        if (std::strncmp(line, "run digest ", 11) == 0)
            there.assign(line + 11, 16);
    ASSERT_EQ(pclose(child), 0);
    EXPECT_EQ(there, Hex(here));
}

TEST(MachineDeterminism, ASeededRunEndsWhereItsRecordedDigestSays) {
    EXPECT_EQ(Hex(SeededRun(0, true)), kRecordedDigest);
}
