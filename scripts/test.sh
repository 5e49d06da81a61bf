#!/usr/bin/env bash
# Sets everything up and runs every test: installs missing packages, builds, runs ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
# A file that differs from .clang-format fails the run before anything is built.
bash scripts/format.sh
# So does an include that runs up the layers or closes a circle of folders, named by the check.
python3 scripts/check-includes.py
build_dir=${PUSHEL_BUILD_DIR:-build}
jobs=$(nproc)
# CI fails on any warning from our code.
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUSHEL_WERROR=$werror ${PUSHEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$jobs"
# The sanitizer build's leak checker skips the leaks of libraries that are not ours.
if grep -q '^PUSHEL_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
ln -sf "$build_dir/compile_commands.json" compile_commands.json 2>/dev/null || true
# The load-path fuzzer runs for 60 s in CI (PUSHEL_FUZZ_SECONDS sets it elsewhere; 0 skips it), on
# every core unless PUSHEL_FUZZ_WORKERS says how many.
fuzz_seconds=${PUSHEL_FUZZ_SECONDS:-0}
if [ "${CI:-}" = "true" ] && [ -z "${PUSHEL_FUZZ_SECONDS:-}" ]; then
  fuzz_seconds=60
fi
if [ "$fuzz_seconds" -gt 0 ]; then
  PUSHEL_BUILD_DIR="$build_dir" bash scripts/fuzz.sh "$fuzz_seconds" "${PUSHEL_FUZZ_WORKERS:-$jobs}" 2>&1 | tail -n 15
fi
cd "$build_dir"
# The unit and scenario tests; the soaks have scripts of their own (README).
ctest --output-on-failure -j "$jobs" --timeout 300 -L '^(unit|scenario)$'
# CI also runs each soak for a minute of game time (about 40 s, side by side), and the machine's sweeps
# on one seed past the eight the scenario tests run (the ninth of nine); their scripts take any length.
if [ "${CI:-}" = "true" ]; then
  PUSHEL_SOAK_SECONDS=60 PUSHEL_SWEEP_SEEDS=9 PUSHEL_SWEEP_SHARD=8/9 \
    ctest --output-on-failure -j 2 -L '^soak$' --no-tests=error
fi
cd "$root"
# CI builds the tree with clang as well (all but the benchmarks), warnings as errors there too, and
# runs the unit tests of that build: the tree builds with both compilers (PUSHEL_CLANG_BUILD_DIR names
# the folder; PUSHEL_CLANG=0 skips this stage, PUSHEL_CLANG=1 runs it outside CI).
clang_stage=${PUSHEL_CLANG:-}
if [ -z "$clang_stage" ] && [ "${CI:-}" = "true" ]; then
  clang_stage=1
fi
if [ "${clang_stage:-0}" = "1" ]; then
  clang_dir=${PUSHEL_CLANG_BUILD_DIR:-build-clang}
  CC=clang CXX=clang++ cmake -S . -B "$clang_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUSHEL_WERROR=$werror \
    -DPUSHEL_BUILD_BENCH=OFF >/dev/null
  if ! grep -qs 'CMAKE_CXX_COMPILER_ID "Clang"' "$clang_dir"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    echo "$clang_dir is configured with another compiler than clang: remove it" >&2
    exit 1
  fi
  cmake --build "$clang_dir" -j "$jobs"
  (cd "$clang_dir" && ctest --output-on-failure -j "$jobs" --timeout 300 -L '^unit$' --no-tests=error)
fi
