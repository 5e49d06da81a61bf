#!/usr/bin/env bash
# The soak: plays LEVELS levels headless (100 unless given) under AddressSanitizer and
# LeakSanitizer, restarting now and then from the saves, around the stand-in game and around the
# real one with the scripted player; any report fails the run.
#   bash scripts/soak.sh [LEVELS]
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-100}
build_dir=${PUSHEL_BUILD_DIR:-build-asan}
bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -DPUSHEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug ${PUSHEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tests_app tests_app_scenario
# The two level soaks run in the test command too, a few levels long (a unit test around the stand-in
# game, a scenario around the real one); here they are run by name, as long as asked.
cd "$build_dir"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  PUSHEL_SOAK_LEVELS="$levels" ctest -R '^(WholeGameTest|RealGameTest)\.Soak' --no-tests=error --timeout 86400 -V
