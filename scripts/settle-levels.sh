#!/usr/bin/env bash
# Settles the opening beds of the authored levels on the real machine (tools/SettleLevels.cpp) and
# writes content/resources/PushelLevelData/BluePrints_00.json: scripts/settle-levels.sh [JOBS]
# Run it whenever the machine, the prizes or the physics change, then the level tests
# (ctest -R 'AuthoredLevel|AuthoredBed|NextLevelIdle'). The beds settle in parallel, JOBS at a time
# (the cores unless given); a bed takes 3 to 14 minutes of one core, the twelve about 14 minutes on 14
# jobs of a busy machine. The run is seeded: the same tree settles the same beds.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PUSHEL_BUILD_DIR:-build}
jobs=${1:-$(nproc)}
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$jobs" --target pushel_settle_levels
tool="$build_dir/tools/pushel_settle_levels"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=$("$tool" --count)
seq 0 $((count - 1)) | xargs -P "$jobs" -I{} sh -c "'$tool' --bed {} '$work/bed{}.json' 2>'$work/bed{}.log' || { cat '$work/bed{}.log' >&2; exit 1; }"
beds=()
for i in $(seq 0 $((count - 1))); do beds+=("$work/bed$i.json"); done
"$tool" --join content/resources/PushelLevelData/BluePrints_00.json "${beds[@]}"
echo "wrote content/resources/PushelLevelData/BluePrints_00.json: $count beds"
