/*
 * Draws from the stream until enough picks differ from the one before, reporting evenly spaced
 * positions so that later walks can start from them.
 */
#include "data/level/LevelSequence.h"

LevelSequencePosition WalkLevelSequence(ILevelRandomStream& stream, int count, LevelSequencePosition from,
                                        std::int32_t index,
                                        const std::function<void(const LevelSequencePosition&)>& passed) {
    // Marks are counted from the last authored level, not from where the walk starts: with count
    // 10, a walk from level 9 first marks 1048585, and one resumed there next marks 2097161.
    const std::int32_t last = count - 1;
    std::int32_t prev = from.pick;
    std::int32_t n = from.index;
    // The next level at which `passed` is told (64 bits: it may lie past the int range).
    std::int64_t nextMark = last + (static_cast<std::int64_t>(n - last) / kLevelSequenceSpacing + 1) *
                                       static_cast<std::int64_t>(kLevelSequenceSpacing);
    for (;;) {
        const int a = stream.Range(0, count);
        if (a != prev) {
            ++n;
            if (n >= index || n == nextMark) {
                const LevelSequencePosition here{stream.GetState(), a, n};
                if (n == nextMark) {
                    if (passed)
                        passed(here);
                    nextMark += kLevelSequenceSpacing;
                }
                if (n >= index)
                    return here;
            }
        }
        prev = a;
    }
}
