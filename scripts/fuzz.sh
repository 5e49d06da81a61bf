#!/usr/bin/env bash
# Fuzzes every load path for a bounded time: scripts/fuzz.sh [seconds] [workers] (default 60 s, one
# worker; more workers run in parallel for the same time). Builds the fuzzer with clang (skipped when
# clang++ is missing), seeds it with the save files the data tests write and the authored resources,
# then runs libFuzzer with the JSON dictionary and a memory limit.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
if ! [[ "$seconds" =~ ^[0-9]+$ && "$workers" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds] [workers] (whole numbers, at least one worker)" >&2
  exit 2
fi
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
# seed KIND NAME FILE...: the kind byte, then the files joined by the fuzzer's table separator.
seed() {
  local kind=$1 name=$2
  shift 2
  {
    printf '%s' "$kind"
    local first=1
    for f in "$@"; do
      [ $first -eq 1 ] || printf '\036'
      first=0
      cat "$f"
    done
  } >"$corpus/$kind-$name"
}
levels=content/resources/PushelLevelData
for f in "$levels"/*.json; do
  case "$(basename "$f")" in
    Level_*) kind=L ;; Mode_*) kind=M ;; Target_*) kind=T ;; BluePrints_*) kind=B ;; *) continue ;;
  esac
  seed "$kind" "$(basename "$f" .json)" "$f"
done
seed V tables "$levels/Level_00.json" "$levels/Target_00.json" "$levels/Mode_00.json"
seed K settings content/resources/Settings/SaveCipher.json
printf 'J{"bgm":0,"name":"text"}' >"$corpus/J-preferences"
printf 'p12' >"$corpus/p-level"

fork=()
if [ "$workers" -gt 1 ]; then
  fork=(-fork="$workers")
fi
"$fuzz_dir/load_path_fuzzer" "${fork[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -max_len=70000 -timeout=10 -print_final_stats=1 -print_funcs=0 -dict=fuzz/json.dict "$corpus"
