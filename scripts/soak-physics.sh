#!/usr/bin/env bash
# Feeds the authored machine without a pause for SECONDS of game time (default 600) and checks that no
# coin sinks into a part or leaves other than over the front edge or off the open sides into the
# gutters, and that it keeps paying out; prints a line a minute. Builds the content's soak first.
#
#   bash scripts/soak-physics.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build_dir=${PUSHEL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PUSHEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tests_content_soak
cd "$build_dir"
PUSHEL_SOAK_SECONDS="$seconds" ctest -L '^soak$' -R '^MachineSoak\.' --no-tests=error -V
