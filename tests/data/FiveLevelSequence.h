#pragma once
// The positions of the levels past the last for the table of five levels that the level-table tests
// author, written by the build as the game's own are (tests/CMakeLists.txt).

#include <span>

#include "data/level/LevelSequence.h"

// The positions for a count of 5; none for any other count.
std::span<const LevelSequencePosition> FiveLevelSequencePositions(int count);
