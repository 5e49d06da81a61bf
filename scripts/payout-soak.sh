#!/usr/bin/env bash
# The long run of the payout on the authored machine: the coin shower fills the board for SECONDS of
# game time (60 unless given), then a chest's hundred bonus coins drop; it checks that nothing leaves
# the machine but over the front edge or off the open sides into the gutters, and prints what was
# collected and lost. Builds the prizes' soak first.
#   bash scripts/payout-soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${PUSHEL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PUSHEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tests_prizes_soak
cd "$build_dir"
PUSHEL_SOAK_SECONDS="$seconds" ctest -L '^soak$' -R '^BonusCoinMachine\.' --no-tests=error -V
