// Prints data/level/LevelSequenceTable.cpp: the positions of the levels past the last authored one,
// every kLevelSequenceSpacing levels up to the largest int index, for each level count given.
//   pushel_level_sequence_table 5 > data/level/LevelSequenceTable.cpp   (scripts/level-sequence-table.sh)

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/level/LevelModels.h"

namespace {

std::vector<LevelSequencePosition> Positions(int count) {
    SeedRandomLevelStream stream;
    stream.setSeed(PushelLevelModel::RandomSeed);
    std::vector<LevelSequencePosition> out;
    LevelSequencePosition start{stream.GetState(), count - 1, count - 1};
    WalkLevelSequence(stream, count, start, INT32_MAX,
                      [&](const LevelSequencePosition& p) { out.push_back(p); });
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const int count = std::atoi(argv[i]);
        if (count < 2) {
            std::fprintf(stderr, "usage: %s COUNT... (level counts of 2 or more; '%s' is not one)\n", argv[0],
                         argv[i]);
            return 2;
        }
        counts.push_back(count);
    }
    std::printf(
        "// The positions of the levels past the last authored one, computed ahead by\n"
        "// scripts/level-sequence-table.sh (tools/LevelSequenceTable.cpp); do not edit. Each holds the\n"
        "// engine generator's state right after the pick of its level, seeded with\n"
        "// PushelLevelModel::RandomSeed.\n\n"
        "#include \"data/level/LevelSequence.h\"\n\n"
        "namespace {\n\n");
    for (int count : counts) {
        std::printf("constexpr LevelSequencePosition kCount%d[] = {\n", count);
        for (const LevelSequencePosition& p : Positions(count))
            std::printf("    {{0x%08" PRIx32 "u, 0x%08" PRIx32 "u, 0x%08" PRIx32 "u, 0x%08" PRIx32
                        "u}, %d, %d},\n",
                        p.state.s0, p.state.s1, p.state.s2, p.state.s3, p.pick, p.index);
        std::printf("};\n\n");
    }
    std::printf(
        "}  // namespace\n\nstd::span<const LevelSequencePosition> KnownLevelSequencePositions(int count) {\n"
        "    switch (count) {\n");
    for (int count : counts)
        std::printf("        case %d:\n            return kCount%d;\n", count, count);
    std::printf("        default:\n            return {};\n    }\n}\n");
    return 0;
}
