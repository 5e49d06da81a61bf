#!/usr/bin/env bash
# Runs the machine's seeded sweeps (a drop over the moving pusher and a burst of every tier: nothing
# sinks more than 3 mm into a part; a fast pile on the machine stopped anywhere in its stroke: it rests
# and stays; coins let go on their rims: at most twice as many stand as on straight ODE, over each
# process's seeds) over SEEDS seeds (default 32), in up to JOBS processes side by side (default 6), one
# line a seed and sweep; fails when a seed fails. Builds the content's soak first.
#
#   bash scripts/soak-sweeps.sh [SEEDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-32}
jobs=${2:-6}
build_dir=${PUSHEL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PUSHEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target tests_content_soak
program="$build_dir/tests/tests_content_soak"
(( jobs > seeds )) && jobs=$seeds
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((k = 0; k < jobs; ++k)); do
  PUSHEL_SWEEP_SEEDS="$seeds" PUSHEL_SWEEP_SHARD="$k/$jobs" "$program" --gtest_filter='MachineSweepSoak.*' \
    >"$logs/$k.log" 2>&1 &
  pids+=($!)
done
status=0
for ((k = 0; k < jobs; ++k)); do
  wait "${pids[$k]}" || status=1
done
cat "$logs"/*.log | grep -E '^seed ' | sort
if ((status != 0)); then
  cat "$logs"/*.log | grep -E 'Failure|seed [0-9]+,' || true
  echo "soak-sweeps: a seed failed"
fi
exit $status
