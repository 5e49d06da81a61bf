#!/usr/bin/env bash
# Sets everything up and runs every test: installs missing packages, builds, runs ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${PUSHEL_BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PUSHEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$jobs"
ln -sf "$build_dir/compile_commands.json" compile_commands.json 2>/dev/null || true
cd "$build_dir"
ctest --output-on-failure -j "$jobs" --timeout 300
