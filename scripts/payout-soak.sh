#!/usr/bin/env bash
# The long run of the payout on the authored machine: the coin shower fills the board for SECONDS of
# game time (60 unless given), then a chest's hundred bonus coins drop; it checks that nothing leaves
# the machine over its sides and prints what was collected. Build first (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PUSHEL_BUILD_DIR:-build}
PUSHEL_SOAK_SECONDS="${1:-60}" "$build_dir/tests/tests_prizes" --gtest_also_run_disabled_tests \
  --gtest_filter='BonusCoinMachine.DISABLED_*'
