#!/usr/bin/env bash
# Fuzzes the save and level-data load paths for a bounded time: scripts/fuzz.sh [seconds] (default 60).
# Builds the fuzzer with clang (skipped when clang++ is missing), seeds it with the save files the data
# tests write and the authored level resources, then runs libFuzzer with a memory limit.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
build_dir=${PUSHEL_BUILD_DIR:-build}
fuzz_dir=${PUSHEL_FUZZ_BUILD_DIR:-build-fuzz}
jobs=$(nproc)

cmake -S fuzz -B "$fuzz_dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz_dir" -j "$jobs"

corpus="$fuzz_dir/corpus"
mkdir -p "$corpus"
if [ ! -x "$build_dir/tests/tests_data" ]; then
  cmake -S . -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j "$jobs" --target tests_data
fi
PUSHEL_FUZZ_SEED_DIR="$(cd "$corpus" && pwd)" "$build_dir/tests/tests_data" --gtest_brief=1 >/dev/null
for f in content/resources/PushelLevelData/*.json; do
  case "$(basename "$f")" in
    Level_*) kind=L ;; Mode_*) kind=M ;; Target_*) kind=T ;; BluePrints_*) kind=B ;; *) continue ;;
  esac
  { printf '%s' "$kind"; cat "$f"; } >"$corpus/$kind-$(basename "$f" .json)"
done

"$fuzz_dir/load_path_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -max_len=70000 -timeout=10 -print_final_stats=1 "$corpus"
