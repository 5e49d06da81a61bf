#!/usr/bin/env bash
# Computes the positions of the levels past the last authored one for the authored level count (or
# the counts given) and writes data/level/LevelSequenceTable.cpp: scripts/level-sequence-table.sh [COUNT...]
# Run it when the number of authored levels in content/resources/PushelLevelData/Level_00.json
# changes (a test fails until then). Takes a few seconds a count.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PUSHEL_BUILD_DIR:-build}
counts=("$@")
if [ ${#counts[@]} -eq 0 ]; then
  counts=("$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["list"]))' \
    content/resources/PushelLevelData/Level_00.json)")
fi
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target pushel_level_sequence_table
"$build_dir/tools/pushel_level_sequence_table" "${counts[@]}" >data/level/LevelSequenceTable.cpp.new
mv data/level/LevelSequenceTable.cpp.new data/level/LevelSequenceTable.cpp
clang-format-14 -i data/level/LevelSequenceTable.cpp
echo "wrote data/level/LevelSequenceTable.cpp for level counts ${counts[*]}"
