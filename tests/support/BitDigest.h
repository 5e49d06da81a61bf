#pragma once
// A digest of floats as bits (FNV-1a over their bytes), for tests that ask two runs to end bit for bit
// alike.

#include <cstdint>
#include <cstring>

struct BitDigest {
    std::uint64_t value = 1469598103934665603ull;

    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};
