#!/usr/bin/env bash
# Every unit of the libraries the program links is reached from it, so that what the game does not
# reach is said so by living in the toolbox library:
#   EveryUnitReached.sh MAP LIBRARY...
# MAP is the linker's map of the program; a static library's member that the link did not load is
# never reached from main.cpp. Exit 0 when every member was loaded, 1 naming each one that was not.
set -uo pipefail
map=$1
shift
[ -s "$map" ] || { echo "FAIL: no link map at $map" >&2; exit 1; }
missing=0
for library in "$@"; do
  name=$(basename "$library")
  while IFS= read -r member; do
    if ! grep -qF "$name($member)" "$map"; then
      echo "FAIL: $member of $name is never reached from the program: move its source to" \
        "PUSHEL_TOOLBOX_SOURCES in CMakeLists.txt (and the README's list), or use it" >&2
      missing=1
    fi
  done < <(ar t "$library")
done
exit $missing
