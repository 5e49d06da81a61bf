// Writes a source file with the positions of the levels past the last authored one, every
// kLevelSequenceSpacing levels up to the largest int index, for each level count given, and the
// function FUNCTION that returns them by count (none for a count it was not given). The build runs it
// (cmake/LevelSequence.cmake):
//   pushel_level_sequence_table OUTPUT FUNCTION COUNT...

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/level/LevelSequence.h"

namespace {

std::vector<LevelSequencePosition> Positions(int count) {
    SeedRandomLevelStream stream;
    stream.setSeed(kLevelSequenceSeed);
    std::vector<LevelSequencePosition> out;
    LevelSequencePosition start{stream.GetState(), count - 1, count - 1};
    WalkLevelSequence(stream, count, start, INT32_MAX,
                      [&](const LevelSequencePosition& p) { out.push_back(p); });
    return out;
}

void Write(std::FILE* out, const std::string& function, const std::vector<int>& counts) {
    std::string listed;
    for (int count : counts)
        listed += (listed.empty() ? "" : ", ") + std::to_string(count);
    std::fprintf(out,
                 "// Written by the build (tools/LevelSequenceTable.cpp); do not edit. The positions of the\n"
                 "// levels past the last authored one for level counts %s, each the engine generator's\n"
                 "// state right after the pick of its level, seeded with kLevelSequenceSeed.\n\n"
                 "#include \"data/level/LevelSequence.h\"\n\n"
                 "namespace {\n\n",
                 listed.c_str());
    for (int count : counts) {
        std::fprintf(out, "constexpr LevelSequencePosition kCount%d[] = {\n", count);
        for (const LevelSequencePosition& p : Positions(count))
            std::fprintf(out,
                         "    {{0x%08" PRIx32 "u, 0x%08" PRIx32 "u, 0x%08" PRIx32 "u, 0x%08" PRIx32
                         "u}, %d, %d},\n",
                         p.state.s0, p.state.s1, p.state.s2, p.state.s3, p.pick, p.index);
        std::fprintf(out, "};\n\n");
    }
    std::fprintf(out, "}  // namespace\n\nstd::span<const LevelSequencePosition> %s(int count) {\n",
                 function.c_str());
    std::fprintf(out, "    switch (count) {\n");
    for (int count : counts)
        std::fprintf(out, "        case %d:\n            return kCount%d;\n", count, count);
    std::fprintf(out, "        default:\n            return {};\n    }\n}\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT FUNCTION COUNT...\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    const std::string function = argv[2];
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long count = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || count < 0 || count > INT32_MAX) {
            std::fprintf(stderr, "%s: '%s' is not a level count\n", argv[0], argv[i]);
            return 2;
        }
        // Fewer than two levels: every level past the last is level 0, and nothing is walked.
        if (count >= 2)
            counts.push_back(static_cast<int>(count));
    }
    // Written aside and then moved into place, so that a run cut short leaves no half a file.
    const std::string partial = output + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) {
        std::perror(partial.c_str());
        return 1;
    }
    Write(out, function, counts);
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), output.c_str()) != 0) {
        std::perror(output.c_str());
        return 1;
    }
    return 0;
}
