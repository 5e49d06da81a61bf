#!/usr/bin/env bash
# Runs the program as a user does and checks its exit code, its messages and the files it leaves:
#   ProgramTest.sh PUSHEL CASE [FORGE]    (one ctest entry per case, see tests/CMakeLists.txt; FORGE
#   writes a save file from a plain text, as the game does)
# Exit 0 when the case holds, 1 (with the reason) when not, 77 when this machine cannot run it.
set -uo pipefail
pushel=$1
case_name=$2
forge=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PUSHEL_DATA_DIR="$work/data" PUSHEL_CACHE_DIR="$work/cache" SDL_AUDIODRIVER=dummy
unset PUSHEL_RESOURCES

fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}
# run EXPECTED_CODE COMMAND...: runs it with standard error kept in $work/err.
run() {
  local expected=$1
  shift
  "$@" >"$work/out" 2>"$work/err"
  local code=$?
  [ "$code" -eq "$expected" ] || fail "'$*' exited $code, not $expected: $(cat "$work/err")"
}
says() { grep -qF -- "$1" "$work/err" || fail "the message lacks '$1': $(cat "$work/err")"; }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$1 is not a PNG"; }
# The authored levels wait for a player; a run without one that must reach a decision plays copies
# of them (in $work/quick, made by this) whose targets are met as soon as the board rests.
quick_levels() {
  cp -r "$(dirname "$pushel")/resources" "$work/quick"
  sed -i 's/"Count":[0-9]*/"Count":0/g' "$work/quick/PushelLevelData/Target_00.json"
}
# no_file FILE: neither FILE nor a temporary file of it ("FILE.tmp.XXXXXX") is there.
no_file() {
  [ ! -e "$1" ] || fail "$1 was left behind"
  local left
  left=$(find "$(dirname "$1")" -maxdepth 1 -name "$(basename "$1").tmp.*" 2>/dev/null)
  [ -z "$left" ] || fail "a temporary of $1 was left behind: $left"
}
# state PATH...: the type, size and contents of each path as it stands, links not followed.
state() {
  local path
  for path in "$@"; do
    stat -c '%F %s %U' -- "$path" 2>&1
    [ -f "$path" ] && [ ! -L "$path" ] && sha256sum <"$path"
    [ -L "$path" ] && readlink -- "$path"
  done
}
# wait_for FILE TEXT: waits up to 60 s for TEXT to appear in FILE.
wait_for() {
  local tries=0
  until grep -qF -- "$2" "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 600 ] || fail "'$2' never appeared in $1: $(cat "$1")"
    sleep 0.1
  done
}
saves="$work/data/Data/UserData"
# The last line of a run, which must not claim a save.
no_coins_claim() {
  ! grep -q "^coins " "$work/out" || fail "a line claims the save: $(grep "^coins " "$work/out")"
}

case "$case_name" in
  help)
    run 0 "$pushel" --help
    for option in --headless --frames --seconds --screenshot --help; do
      grep -qF -- "$option" "$work/out" || fail "--help does not list $option"
    done
    run 1 "$pushel" --headless --seconds 1.5 && says "--seconds takes a whole number"
    run 0 "$pushel" --headless --seconds 1
    ;;
  wrong-arguments)
    for args in "--bogus" "--headless --frame 3" "--frames x" "--frames -1" "--frames" "--screenshot"; do
      # shellcheck disable=SC2086
      run 1 "$pushel" $args
      says "usage: pushel"
    done
    run 1 "$pushel" --bogus && says "'--bogus'"
    run 1 "$pushel" --headless --frame 3 && says "'--frame'"
    run 1 "$pushel" --frames x && says "'x'"
    run 1 "$pushel" --screenshot && says "--screenshot needs a value"
    ;;
  headless-screenshot)
    "$pushel" --headless --frames 2 --screenshot "$work/shot.png" >"$work/out" 2>"$work/err"
    code=$?
    if [ "$code" -ne 0 ] && grep -qF "cannot draw the screenshot without a window" "$work/err"; then
      echo "skipped: no offscreen drawing here" >&2
      exit 77
    fi
    [ "$code" -eq 0 ] || fail "exited $code: $(cat "$work/err")"
    is_png "$work/shot.png"
    no_file "$work/shot.png.tmp"
    ;;
  screenshot-not-written-whole)
    # A folder that does not exist, a read-only folder, a full disk (a file size limit stands in).
    run 1 "$pushel" --headless --frames 1 --screenshot "$work/missing/shot.png"
    says "cannot write the screenshot"
    no_file "$work/missing/shot.png"
    mkdir "$work/readonly" && chmod 555 "$work/readonly"
    if [ "$(id -u)" -ne 0 ]; then
      run 1 "$pushel" --headless --frames 1 --screenshot "$work/readonly/shot.png"
      no_file "$work/readonly/shot.png"
    fi
    run 1 bash -c "ulimit -f 16; exec \"$pushel\" --headless --frames 1 --screenshot \"$work/full.png\""
    says "cannot write the screenshot"
    no_file "$work/full.png"
    # The window writes the same way, where a window can be opened (SDL's offscreen driver).
    SDL_VIDEODRIVER=offscreen "$pushel" --frames 2 --screenshot "$work/missing/window.png" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 1 ] || fail "the window run exited $code: $(cat "$work/err")"
    grep -qF "no window can be opened" "$work/err" || says "cannot write the screenshot"
    no_file "$work/missing/window.png"
    ;;
  no-display)
    # No display answers and no driver was chosen: the windowed start stops with exit 1 and says so,
    # whether the display variables name nothing or a display nobody serves, and writes no save. Only
    # --headless, or a driver the user chose, draws where nobody sees it.
    while IFS='|' read -r what settings; do
      # shellcheck disable=SC2086
      run 1 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" $settings "$pushel" --frames 30
      [ "$(grep -c "no window can be opened" "$work/err")" -eq 1 ] || fail "$what: not one line: $(cat "$work/err")"
      says "try --headless"
      no_coins_claim
      [ -z "$(find "$work/data" -type f 2>/dev/null)" ] || fail "$what: files were written: $(find "$work/data" -type f)"
    done <<'TABLE'
no display variable|
an X display nobody serves|DISPLAY=:9999
a Wayland display nobody serves|WAYLAND_DISPLAY=no-such-display
an empty driver choice|SDL_VIDEODRIVER=
TABLE
    run 0 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pushel" --headless --frames 30
    case "$(tail -n 1 "$work/out")" in "coins "*", level "*) ;; *) fail "the headless run ended on '$(tail -n 1 "$work/out")'" ;; esac
    # A driver chosen by name is used as it is, offscreen included.
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$pushel" --frames 2 >"$work/out" 2>"$work/err"
    code=$?
    if [ "$code" -ne 0 ] && grep -qF "no OpenGL 3.3 context" "$work/err"; then
      echo "skipped the chosen driver: no offscreen OpenGL here" >&2
    else
      [ "$code" -eq 0 ] || fail "the run on a chosen offscreen driver exited $code: $(cat "$work/err")"
    fi
    ;;
  save-store-unusable)
    # A folder where the user file or the slot file belongs (the second is found as the level loop
    # starts), then cipher settings that cannot be found: exit 1 with one line saying every save is
    # left as it is, no level built, and nothing moved or written.
    for record in UserData UserSlotData; do
      mkdir -p "$work/data/Data/UserData/$record"
      run 1 "$pushel" --headless --frames 30
      says "every save file is left as it is"
      [ "$(grep -c "save data cannot be used" "$work/err")" -eq 1 ] || fail "$record: not one line: $(cat "$work/err")"
      ! grep -q "analytics: level started" "$work/out" || fail "$record: a level was built"
      [ -d "$work/data/Data/UserData/$record" ] || fail "$record: the folder was moved"
      [ -z "$(find "$work/data" -type f)" ] || fail "$record: files were written: $(find "$work/data" -type f)"
      rm -rf "$work/data"
    done
    mkdir "$work/empty"
    run 1 env PUSHEL_RESOURCES="$work/empty" "$pushel" --headless --frames 1
    says "Settings/SaveCipher"
    says "every save file is left as it is"
    ;;
  moved-and-installed)
    # A copy of the build elsewhere, and an installed layout, find their resources from where they are.
    build=$(dirname "$pushel")
    mkdir -p "$work/moved" "$work/prefix/bin" "$work/prefix/share/coin-pushel"
    cp "$pushel" "$work/moved/pushel" && cp -r "$build/resources" "$work/moved/resources"
    cp "$pushel" "$work/prefix/bin/pushel" && cp -r "$build/resources" "$work/prefix/share/coin-pushel/resources"
    run 0 "$work/moved/pushel" --headless --frames 2
    run 0 "$work/prefix/bin/pushel" --headless --frames 2
    rm -rf "$work/moved/resources"
    run 1 "$work/moved/pushel" --headless --frames 2
    says "$work/moved/resources/Settings/SaveCipher.json"
    ;;
  second-start-continues)
    # A headless run reports what it sends and where it stopped; the next run starts from there.
    quick_levels
    export PUSHEL_RESOURCES="$work/quick"
    run 0 "$pushel" --headless --seconds 20
    printed() { grep -qxF -- "$1" "$work/out" || fail "the run did not print '$1': $(cat "$work/out")"; }
    printed "analytics: level started 1"
    printed "analytics: level completed 1"
    final=$(tail -n 1 "$work/out")
    case "$final" in "coins "*", level 2") ;; *) fail "the last line is '$final'" ;; esac
    run 0 "$pushel" --headless --frames 10
    printed "analytics: level started 2"
    [ "$(tail -n 1 "$work/out")" = "$final" ] || fail "the second run ended on '$(tail -n 1 "$work/out")', not '$final'"
    ;;
  save-fails-during-play)
    # A save folder that cannot be written (as root every folder can: skipped), then a disk that takes
    # no byte (a file size limit of 0 stands in for a full one; the program does not die of the signal
    # that the limit sends): the game plays on to a decision, each failed save is one line naming the
    # file and the reason, the last line says what was not saved, the exit code is 1.
    quick_levels
    export PUSHEL_RESOURCES="$work/quick"
    for fault in readonly full; do
      rm -rf "$work/data"
      if [ "$fault" = readonly ]; then
        [ "$(id -u)" -ne 0 ] || continue
        mkdir -p "$saves" && chmod 555 "$saves"
        run 1 "$pushel" --headless --seconds 20
        chmod 755 "$saves"
        reason="Permission denied"
      else
        # Both streams through a pipe, which the limit does not touch.
        bash -c "ulimit -f 0; exec \"\$0\" --headless --seconds 20" "$pushel" 2>&1 | cat >"$work/all"
        code=${PIPESTATUS[0]}
        [ "$code" -eq 1 ] || fail "the run on a full disk exited $code: $(tail -n 5 "$work/all")"
        grep -v '^\[' "$work/all" >"$work/out"
        grep '^\[' "$work/all" >"$work/err"
        reason="File too large"
      fi
      grep -qxF "analytics: level completed 1" "$work/out" || fail "no decision on a $fault fault: $(cat "$work/out")"
      for file in UserData UserSlotData; do
        says "Data/UserData/$file' not written: "
        grep "Data/UserData/$file' not written: " "$work/err" | grep -qF "$reason" || fail "no reason for $file"
      done
      [ "$(grep -c " not written: " "$work/err")" -ge 2 ] || fail "not a line per failed save"
      final=$(tail -n 1 "$work/out")
      case "$final" in "not saved: coins "*", level 2, the tray "*) ;; *) fail "the last line is '$final'" ;; esac
      no_coins_claim
      [ -z "$(find "$work/data" -type f)" ] || fail "files were left: $(find "$work/data" -type f)"
    done
    ;;
  saves-under-other-cipher)
    # Saves written under the game's cipher pair, read under another well-formed pair: the start stops
    # with exit 1 saying that the settings do not match, and both files stay byte for byte.
    quick_levels
    run 0 env PUSHEL_RESOURCES="$work/quick" "$pushel" --headless --seconds 20
    cp "$saves/UserData" "$work/user" && cp "$saves/UserSlotData" "$work/slots"
    cp -r "$work/quick" "$work/other"
    printf '%s' '{"password":"Other-Pass_987?","salt":"fedcba98-7654-3210-fedc-ba9876543210"}' \
      >"$work/other/Settings/SaveCipher.json"
    run 1 env PUSHEL_RESOURCES="$work/other" "$pushel" --headless --frames 30
    says "the cipher settings do not match the saves"
    says "every save file is left as it is"
    no_coins_claim
    cmp -s "$saves/UserData" "$work/user" || fail "the user file changed"
    cmp -s "$saves/UserSlotData" "$work/slots" || fail "the slot file changed"
    [ -z "$(find "$work/data" -name '*.bad*')" ] || fail "files were set aside: $(find "$work/data" -name '*.bad*')"
    ;;
  no-save-text-in-log)
    # Forged saves holding a marker where the JSON reader or the tray would once have quoted it: the
    # damage is reported, the marker is in no line the program prints.
    [ -n "$forge" ] || fail "no save forger given"
    resources="$(dirname "$pushel")/resources"
    marker="MARKER-$$-IN-A-SAVE"
    tab=$(printf '\t')
    for form in unterminated tab escape prize; do
      rm -rf "$work/data" && mkdir -p "$saves"
      case "$form" in
        unterminated) user="{\"Coin\":\"$marker$(printf '%02400d' 0)" ;;
        tab) user="{\"Coin\":\"$marker$tab\"}" ;;
        escape) user="{\"Coin\":\"$marker\\q\"}" ;;
        prize) user='{"Coin":300,"LevelIndex":0}' ;;
      esac
      printf '%s' "$user" | "$forge" "$resources" "$saves/UserData" || fail "cannot forge the user file"
      printf '%s' "{\"list\":[{\"MergeableTier\":-1,\"MovableId\":\"$marker\"}]}" |
        "$forge" "$resources" "$saves/UserSlotData" || fail "cannot forge the slot file"
      run 0 "$pushel" --headless --frames 30
      if [ "$form" = prize ]; then says "saved slot 0 skipped"; else says "is damaged"; fi
      ! grep -qF "$marker" "$work/out" "$work/err" || fail "$form: the marker was printed: $(grep -F "$marker" "$work/out" "$work/err" | cut -c1-200)"
    done
    ;;
  broken-level-tables)
    # Level tables that do not hold together, one fault at a time: the start stops within its first
    # frames (exit 1) with one line naming the table and the record, no level is built, and the save
    # files a good run left are not touched.
    quick_levels
    run 0 env PUSHEL_RESOURCES="$work/quick" "$pushel" --headless --seconds 20
    [ -n "$(find "$work/data" -type f)" ] || fail "the good run left no save files"
    snapshot() { (cd "$work/data" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+ | awk '{print $1, $5, $NF}' && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
    before=$(snapshot)
    levels="$work/quick/PushelLevelData"
    # file | sed expression changing its first match | what the message names | "unreadable" for a
    # table that cannot be read as one (bad JSON, a value of the wrong type), which no check of the
    # tables' agreement reports
    while IFS='|' read -r file edit names kind; do
      rm -rf "$work/res" && cp -r "$work/quick" "$work/res"
      sed -E -i "0,/${edit%%/*}/s/${edit}/" "$work/res/PushelLevelData/$file.json"
      ! cmp -s "$levels/$file.json" "$work/res/PushelLevelData/$file.json" || fail "$file: '$edit' changed nothing"
      run 1 env PUSHEL_RESOURCES="$work/res" "$pushel" --headless --frames 30
      if [ -z "$kind" ]; then
        [ "$(grep -c "does not hold together" "$work/err")" -eq 1 ] || fail "$file '$edit': not one line: $(cat "$work/err")"
      fi
      [ "$(grep -cE '^\[(error|exception)\]' "$work/err")" -eq 1 ] || fail "$file '$edit': not one error: $(cat "$work/err")"
      grep -E '^\[(error|exception)\]' "$work/err" | grep -qF -- "$names" || fail "$file '$edit': the line does not name '$names': $(cat "$work/err")"
      ! grep -q "analytics: level started" "$work/out" || fail "$file '$edit': a level was built"
      [ "$(snapshot)" = "$before" ] || fail "$file '$edit': the save files changed"
    done <<'TABLE'
Level_00|"list" *: *\[[^]]*\]/"list":[]|table "PushelLevelData/Level_00" holds no level
Level_00|"targetDataIndex" *: *[0-9]+/"targetDataIndex":99|level 0 of "PushelLevelData/Level_00" has targetDataIndex 99
Level_00|"gameModeDataIndex" *: *[0-9]+/"gameModeDataIndex":7|level 0 of "PushelLevelData/Level_00" has gameModeDataIndex 7
Level_00|"positionDataIndex" *: *[0-9]+/"positionDataIndex":-1|level 0 of "PushelLevelData/Level_00" has positionDataIndex -1
Target_00|"TargetType" *: *[0-9]+/"TargetType":3|record 0 of "PushelLevelData/Target_00" has TargetType 3
Target_00|"Count" *: *[0-9]+/"Count":-5|record 0 of "PushelLevelData/Target_00" has Count -5
Target_00|"CountTargetBlockType" *: *[0-9]+/"CountTargetBlockType":42|record 0 of "PushelLevelData/Target_00" has CountTargetBlockType 42
Mode_00|"modeType" *: *[0-9]+/"modeType":9|record 0 of "PushelLevelData/Mode_00" has modeType 9
BluePrints_00|"list" *: *\[.*\]/"list":[]|"PushelLevelData/BluePrints_00" has 0 records
BluePrints_00|"list" *: *\[/"list":[null,|list 0 of "PushelLevelData/BluePrints_00" is null
Level_00|"targetDataIndex" *: *[0-9]+/"targetDataIndex":true|PushelLevelData/Level_00: record 0: JSON value "targetDataIndex"|unreadable
Target_00|"Count" *: *[0-9]+/"Count":"5"|PushelLevelData/Target_00: record 0: JSON value "Count"|unreadable
Mode_00|"list"/"list" x|PushelLevelData/Mode_00: JSON text cannot be read|unreadable
BluePrints_00|"x" *: *[-0-9.]+/"x":"a"|placement table "PushelLevelData/BluePrints_00": list 0, placement 0: JSON value "x"|unreadable
TABLE
    # A placement naming no prize template is no fault of the tables: it is named by its table, list
    # and placement, its id shown with the terminal's control bytes escaped, and skipped.
    rm -rf "$work/res" "$work/data" && cp -r "$(dirname "$pushel")/resources" "$work/res"
    sed -E -i 's/"MovableId" *: *"[^"]*"/"MovableId":"NoSuch\\u001b[2J\\u0007Prize"/g' "$work/res/PushelLevelData/BluePrints_00.json"
    run 0 env PUSHEL_RESOURCES="$work/res" "$pushel" --headless --frames 30
    says 'placement table "PushelLevelData/BluePrints_00": list 0, placement 0 names no prize template: "NoSuch\x1b[2J\x07Prize"; it is skipped'
    ! grep -q "$(printf '[\033\007]')" "$work/out" "$work/err" || fail "a control byte of the id reached the terminal"
    ;;
  deep-json)
    # Text nested 100,000 deep (past the reader's bound, far past what a recursive copy survives)
    # followed by another member: a save is damage (set aside byte for byte, and the next start goes on
    # from the default), a level table or the cipher settings stop the start with exit 1 naming the
    # file.
    [ -n "$forge" ] || fail "no save forger given"
    resources="$(dirname "$pushel")/resources"
    # deep FILE PREFIX SUFFIX: PREFIX, 100,000 arrays one inside the next, SUFFIX.
    deep() {
      { printf '%s' "$2"; printf '%100000s' '' | tr ' ' '['; printf '%100000s' '' | tr ' ' ']'; printf '%s' "$3"; } >"$1"
    }
    for record in UserData UserSlotData; do
      rm -rf "$work/data" && mkdir -p "$saves"
      if [ "$record" = UserData ]; then
        deep "$work/plain" '{"Coin":' ',"LevelIndex":0}'
      else
        deep "$work/plain" '{"list":' ',"other":1}'
      fi
      "$forge" "$resources" "$saves/$record" <"$work/plain" || fail "cannot forge the $record file"
      cp "$saves/$record" "$work/forged"
      run 0 "$pushel" --headless --frames 30
      says "save file 'UserData/$record' is damaged"
      says "nested more than"
      cmp -s "$saves/$record.bad" "$work/forged" || fail "$record: not kept aside byte for byte"
      run 0 "$pushel" --headless --frames 30
      ! grep -qF "is damaged" "$work/err" || fail "$record: the next start found damage again: $(cat "$work/err")"
      [ ! -e "$saves/$record.bad.1" ] || fail "$record: set aside twice"
    done
    for table in PushelLevelData/Level_00 Settings/SaveCipher; do
      rm -rf "$work/data" "$work/res" && cp -r "$resources" "$work/res"
      deep "$work/res/$table.json" '{"deep":' ",$(tail -c +2 "$resources/$table.json")"
      run 1 env PUSHEL_RESOURCES="$work/res" "$pushel" --headless --frames 30
      says "$table"
      # The cipher settings' line names what they must be, never what the reader found.
      [ "$table" = Settings/SaveCipher ] || says "nested more than"
      ! grep -q "analytics: level started" "$work/out" || fail "$table: a level was built"
    done
    ;;
  lone-save-refused)
    # One save file that the cipher refuses (a save of other settings, or a file cut on a cipher block
    # boundary): damage and other settings look alike, so it is set aside byte for byte with a line
    # naming both, the start goes on from the default and the next start finds nothing to set aside.
    [ -n "$forge" ] || fail "no save forger given"
    resources="$(dirname "$pushel")/resources"
    cp -r "$resources" "$work/other"
    printf '%s' '{"password":"Other-Pass_987?","salt":"fedcba98-7654-3210-fedc-ba9876543210"}' \
      >"$work/other/Settings/SaveCipher.json"
    for form in user-other slots-other user-cut; do
      rm -rf "$work/data" && mkdir -p "$saves"
      case "$form" in
        user-other) record=UserData && printf '%s' '{"Coin":900,"LevelIndex":3}' | "$forge" "$work/other" "$saves/$record" ;;
        slots-other) record=UserSlotData && printf '%s' '{"list":[{"MergeableTier":2,"MovableId":""}]}' | "$forge" "$work/other" "$saves/$record" ;;
        user-cut)
          record=UserData
          printf '%s' '{"Coin":900,"LevelIndex":3}' | "$forge" "$resources" "$work/whole" || fail "cannot forge"
          base64 -d "$work/whole" | head -c -16 | base64 -w 0 >"$saves/$record"
          ;;
      esac
      [ -s "$saves/$record" ] || fail "$form: no file forged"
      cp "$saves/$record" "$work/forged"
      run 0 "$pushel" --headless --frames 30
      says "save file 'UserData/$record' is damaged or was written under other cipher settings"
      ! grep -qF "the cipher settings do not match the saves" "$work/err" || fail "$form: the start stopped"
      cmp -s "$saves/$record.bad" "$work/forged" || fail "$form: not kept aside byte for byte"
      [ "$(tail -n 1 "$work/out")" = "coins 200, level 1" ] || fail "$form: the last line is '$(tail -n 1 "$work/out")'"
      run 0 "$pushel" --headless --frames 30
      ! grep -qF "is damaged" "$work/err" || fail "$form: the next start found damage: $(cat "$work/err")"
    done
    ;;
  no-save-numbers-in-log)
    # Forged saves holding distinctive numbers where the readers once printed them (an int out of
    # range, a number that is not whole, negative counts, a coin tier past the game's, the length of a
    # prize id): each is reported by its field and record, and no number reaches a line the program
    # prints.
    [ -n "$forge" ] || fail "no save forger given"
    resources="$(dirname "$pushel")/resources"
    id=$(printf 'P%.0s' $(seq 2718))
    # user record | slot record | what the terminal says
    while IFS='|' read -r user slots expected; do
      rm -rf "$work/data" && mkdir -p "$saves"
      printf '%s' "$user" | "$forge" "$resources" "$saves/UserData" || fail "cannot forge the user file"
      printf '%s' "${slots//ID/$id}" | "$forge" "$resources" "$saves/UserSlotData" || fail "cannot forge the slot file"
      run 0 "$pushel" --headless --frames 30
      says "$expected"
      for number in 98765432109876543 3141592653 123456789 987654321 31415926 2718 27182818; do
        ! grep -qF "$number" "$work/out" "$work/err" || fail "'$user': $number was printed: $(grep -hF "$number" "$work/out" "$work/err" | cut -c1-200)"
      done
    done <<'TABLE'
{"Coin":98765432109876543,"LevelIndex":0}|{"list":[]}|JSON value "Coin": a number outside the int range
{"Coin":3141592653.5,"LevelIndex":0}|{"list":[]}|JSON value "Coin": a number that is not whole
{"Coin":-123456789,"LevelIndex":-987654321}|{"list":[]}|user record: "LevelIndex" is negative
{"Coin":5,"LevelIndex":0}|{"list":[{"MergeableTier":31415926,"MovableId":""}]}|saved slot 0 skipped: its "MergeableTier"
{"Coin":5,"LevelIndex":0}|{"list":[{"MergeableTier":-1,"MovableId":"ID"}]}|saved slot 0 skipped: its "MovableId"
{"Coin":5,"LevelIndex":0}|{"list":[{"MergeableTier":27182818000,"MovableId":""}]}|JSON value "MergeableTier": a number outside the int range
TABLE
    ;;
  muted-at-the-start)
    # No sound device: the one warning that the game goes on muted comes before anything is played,
    # and the run's last line is still the saved coins and level.
    SDL_AUDIODRIVER=no-such-driver "$pushel" --headless --frames 30 >"$work/all" 2>&1
    code=$?
    [ "$code" -eq 0 ] || fail "the muted run exited $code: $(tail -n 5 "$work/all")"
    [ "$(grep -c "the game goes on muted" "$work/all")" -eq 1 ] || fail "not one muted warning: $(cat "$work/all")"
    [ "$(grep -n "the game goes on muted" "$work/all" | cut -d: -f1)" -lt "$(grep -n "analytics: " "$work/all" | head -n 1 | cut -d: -f1)" ] ||
      fail "the muted warning comes after play began: $(cat "$work/all")"
    case "$(tail -n 1 "$work/all")" in "coins "*", level "*) ;; *) fail "the last line is '$(tail -n 1 "$work/all")'" ;; esac
    ;;
  planted-in-the-save-folder)
    # What another program left in the save folder is never written through: links and a FIFO at
    # the names of temporary files stay as they are while the game saves beside them (no freeze at the
    # first save; only a regular temporary file, as a killed game leaves one, is removed), and a link
    # or a FIFO where a save file belongs stops the start with exit 1 naming it, the link's file
    # untouched.
    quick_levels
    export PUSHEL_RESOURCES="$work/quick"
    mkdir -p "$saves"
    printf 'not a save' >"$work/outside"
    ln -s "$work/outside" "$saves/UserData.tmp"
    ln -s "$work/nowhere" "$saves/UserSlotData.tmp"
    mkfifo "$saves/UserData.tmp.AAAAAA"
    printf 'left by a killed game' >"$saves/UserSlotData.tmp.Ab12Cd"
    planted="$saves/UserData.tmp $saves/UserSlotData.tmp $saves/UserData.tmp.AAAAAA $work/outside"
    # shellcheck disable=SC2086
    before=$(state $planted)
    run 0 timeout 120 "$pushel" --headless --seconds 20
    case "$(tail -n 1 "$work/out")" in "coins "*", level 2") ;; *) fail "the last line is '$(tail -n 1 "$work/out")'" ;; esac
    # shellcheck disable=SC2086
    [ "$(state $planted)" = "$before" ] || fail "what was planted changed: $(state $planted)"
    [ ! -e "$work/nowhere" ] || fail "a save was written through a dangling link"
    [ ! -e "$saves/UserSlotData.tmp.Ab12Cd" ] || fail "the temporary file of an unfinished write is still there"
    for file in UserData UserSlotData; do
      [ -f "$saves/$file" ] && [ ! -L "$saves/$file" ] || fail "$file is not a regular file: $(state "$saves/$file")"
    done
    cp "$saves/UserData" "$work/user"
    while IFS='|' read -r file plant names; do
      rm -f "$saves/$file"
      eval "$plant"
      before=$(state "$saves/$file" "$work/user")
      run 1 timeout 60 "$pushel" --headless --frames 30
      says "$names stands where the save file 'UserData/$file' belongs"
      says "every save file is left as it is"
      ! grep -q "analytics: level started" "$work/out" || fail "$file: a level was built"
      [ "$(state "$saves/$file" "$work/user")" = "$before" ] || fail "$file: it changed: $(state "$saves/$file")"
      rm -f "$saves/$file"
    done <<'TABLE'
UserData|ln -s "$work/user" "$saves/UserData"|a symbolic link
UserSlotData|mkfifo "$saves/UserSlotData"|a FIFO, socket or device
TABLE
    ;;
  save-folder-unusable)
    # Only a save folder that does not exist means "no saves": a file named as the folder, a path
    # longer than the system takes, a file where the data folder belongs, a folder that cannot be
    # searched (as root every folder can: skipped) or one of another user (only root can make one)
    # stop the start with exit 1 and one line naming the path; no level is built and nothing changes.
    quick_levels
    export PUSHEL_RESOURCES="$work/quick"
    run 0 "$pushel" --headless --seconds 20
    long="$work/$(printf 'n%.0s' $(seq 300))"
    printf 'a file' >"$work/file"
    mkdir -p "$work/datafile" && printf 'a file' >"$work/datafile/Data"
    while IFS='|' read -r name dir arrange names; do
      if [ "$arrange" = unsearchable ]; then
        [ "$(id -u)" -ne 0 ] || continue
        chmod 000 "$work/data/Data"
      elif [ "$arrange" = unreadable ]; then
        [ "$(id -u)" -ne 0 ] || continue
        chmod 000 "$saves/UserData"
      elif [ "$arrange" = other-user ]; then
        [ "$(id -u)" -eq 0 ] || continue
        chown 65534 "$work/data"
      fi
      before=$(cd "$work" && find . -path ./err -prune -o -path ./out -prune -o -print0 | sort -z | xargs -0 ls -ld --time-style=+ 2>&1)
      run 1 env PUSHEL_DATA_DIR="$(eval echo "$dir")" "$pushel" --headless --frames 30
      [ "$(grep -c "save data cannot be used" "$work/err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/err")"
      says "$(eval echo "$names")"
      ! grep -q "analytics: level started" "$work/out" || fail "$name: a level was built"
      chmod 755 "$work/data/Data" && chmod 644 "$saves/UserData" && chown "$(id -u)" "$work/data"
      after=$(cd "$work" && find . -path ./err -prune -o -path ./out -prune -o -print0 | sort -z | xargs -0 ls -ld --time-style=+ 2>&1)
      [ "$after" = "$before" ] || [ -n "$arrange" ] || fail "$name: files changed"
    done <<'TABLE'
a file named as the folder|$work/file||$work/file
a path too long|$long||File name too long
a file where the data folder belongs|$work/datafile||$work/datafile/Data
a folder that cannot be searched|$work/data|unsearchable|$work/data/Data
a save file that cannot be read|$work/data|unreadable|$saves/UserData
a folder of another user|$work/data|other-user|belongs to user 65534
TABLE
    run 0 "$pushel" --headless --frames 10
    # Without HOME and without a home folder in the user database (a user that only root can be),
    # there is no folder of the user's own: the start stops instead of taking a shared one.
    # That user reads the resources from a copy it may read: the tree it was built in need not be.
    if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && ! getent passwd 54321 >/dev/null; then
      cp -r "$(dirname "$pushel")/resources" "$work/readable" && chmod 755 "$work" && chmod -R a+rX "$work/readable"
      run 1 env -u HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u PUSHEL_DATA_DIR -u PUSHEL_CACHE_DIR \
        PUSHEL_RESOURCES="$work/readable" setpriv --reuid=54321 --regid=54321 --clear-groups "$pushel" \
        --headless --frames 30
      says "HOME is not set and user 54321 has no home folder"
      ! grep -q "analytics: level started" "$work/out" || fail "without a home folder a level was built"
    fi
    ;;
  one-game-per-folder)
    # A second game started on a save folder that a running game holds stops with exit 1 and a line
    # saying so, before it reads or writes anything; once the first is killed, the next start plays.
    quick_levels
    export PUSHEL_RESOURCES="$work/quick"
    run 0 "$pushel" --headless --seconds 20
    "$pushel" --headless --seconds 100000 >"$work/first-out" 2>"$work/first-err" &
    first=$!
    trap 'kill -KILL "$first" 2>/dev/null; rm -rf "$work"' EXIT
    wait_for "$work/first-out" "analytics: level started"
    kill -STOP "$first"  # still holding the folder, but no longer saving while the second one starts
    before=$(cd "$work/data" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
    run 1 "$pushel" --headless --frames 30
    says "another game is using the save folder '$work/data'"
    [ "$(grep -c "save data cannot be used" "$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
    ! grep -q "analytics: " "$work/out" || fail "the second game played: $(cat "$work/out")"
    [ "$(cd "$work/data" && find . -type f -print0 | sort -z | xargs -0 sha256sum)" = "$before" ] ||
      fail "the second game changed the saves"
    kill -0 "$first" 2>/dev/null || fail "the first game ended: $(cat "$work/first-err")"
    kill -KILL "$first"
    wait "$first" 2>/dev/null
    run 0 "$pushel" --headless --frames 30
    grep -qF "analytics: level started" "$work/out" || fail "the start after the kill played nothing"
    ;;
  screenshot-onto-what-is-not-a-file)
    # A screenshot replaces only a regular file: onto a link, a FIFO or a device node (only root can
    # make one) the run exits 1 with a line naming the path, at once, and what stands there stays.
    run 0 "$pushel" --headless --frames 1 --screenshot "$work/shot.png"
    if grep -qF "cannot draw the screenshot without a window" "$work/err"; then
      echo "skipped: no offscreen drawing here" >&2
      exit 77
    fi
    is_png "$work/shot.png"
    printf 'kept' >"$work/target"
    ln -s "$work/target" "$work/link.png"
    ln -s "$work/nowhere.png" "$work/dangling.png"
    mkfifo "$work/fifo.png"
    paths="$work/link.png $work/dangling.png $work/fifo.png"
    if [ "$(id -u)" -eq 0 ]; then
      mknod "$work/device.png" c 1 3 && paths="$paths $work/device.png"
    fi
    for path in $paths; do
      before=$(state "$path" "$work/target")
      run 1 timeout 60 "$pushel" --headless --frames 1 --screenshot "$path"
      says "cannot write the screenshot"
      says "'$path'"
      says "not a regular file"
      [ "$(state "$path" "$work/target")" = "$before" ] || fail "$path changed: $(state "$path")"
      no_file "$work/nowhere.png"
    done
    ;;
  *)
    fail "no such case"
    ;;
esac
exit 0
