#!/usr/bin/env bash
# The include check on small trees of its own: each case lays out a few files and says whether the
# check passes, and the include lines a failure must name.
#   IncludeCheckTest.sh CHECKER
set -uo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# file: FILE:INCLUDE,INCLUDE... (a file of the fixture tree and what it includes; an entry that starts
# with '=' is written as a line of code instead, a '^' in it standing for a comma)
# Cases: name | expected exit | files (space-separated) | texts the output must hold (';'-separated)
cases=(
  "layered tree passes|0|platform/core/Math.h: platform/scene/Engine.h:platform/core/Math.h foundation/math/Clamp.h:platform/core/Math.h main.cpp:app/startup/AppSystem.h,prizes/Coin.h app/startup/AppSystem.h:app/debug/AppDebug.h app/debug/AppDebug.h:game/Game.h prizes/Coin.h:|"
  "the game proper may lean on itself round a circle|0|prizes/Coin.h:gameui/effects/Fly.h gameui/effects/Fly.h:game/Game.h game/Game.h:prizes/Coin.h|"
  "a header found on the include path is not the tree's|0|platform/gl/Gl.h:epoxy/gl.h|"
  "platform includes a layer above|1|platform/scene/Engine.h:foundation/math/Clamp.h foundation/math/Clamp.h:|platform/scene/Engine.h:1: #include \"foundation/math/Clamp.h\": platform may not include foundation"
  "the kit sees only platform, foundation and app/core|1|kit/buttons/Button.h:app/core/Errors.h,data/user/User.h app/core/Errors.h: data/user/User.h:|kit/buttons/Button.h:2: #include \"data/user/User.h\": kit may not include data"
  "the debug menu sits below the start-up|1|app/debug/AppDebug.h:app/startup/AppSystem.h app/startup/AppSystem.h:|app/debug/AppDebug.h:1: #include \"app/startup/AppSystem.h\": app/debug may not include app/startup"
  "a source includes a file outside the layers|1|game/Game.h:tests/support/Fixture.h tests/support/Fixture.h:|game/Game.h:1: #include \"tests/support/Fixture.h\": game proper may not include a file outside"
  "two platform folders round a circle|1|platform/physics/Body.cpp:platform/scene/Engine.h platform/scene/Engine.h:platform/physics/Listener.h platform/physics/Listener.h:|include circle platform/physics -> platform/scene -> platform/physics;platform/physics/Body.cpp:1: #include \"platform/scene/Engine.h\";platform/scene/Engine.h:1: #include \"platform/physics/Listener.h\""
  "the engine layer may reach the ambient engine and a comment may name it|0|platform/core/Time.h:=return*Engine::Current(); kit/ui/UIBase.cpp:=int*x;//not*Engine::Get()|"
  "above the engine layer the ambient engine is named by file and line|1|kit/backkey/Access.cpp:platform/scene/Engine.h,=auto&e=platform::Engine::Get(); game/Loop.cpp:=Engine::Current()->Quit(); main.cpp:=int*x; platform/scene/Engine.h:|kit/backkey/Access.cpp:2: kit calls Engine::Get();game/Loop.cpp:1: game proper calls Engine::Current();includes: 2 fault(s)"
  "above the engine layer a short form meaning the current engine is named by file and line|1|kit/audio/Sound.cpp:=auto*cam=platform::Camera::Main();,=bool*k=Input::GetKey(GetEngine()^KeyCode::Escape);,=bool*m=Input::GetMouseButton(0);,=//*Camera::Main()*in*a*comment,=Clipboard::SetText(engine^\"a^b\");,=auto&s=Preferences::Store(/*the*engine*/);,=Layers::FindOrDefine(engine^f(8^9)^name);,=Tweens::To(GetEngine()^get^set^1.0f^0.2f^&t);,=Tweens::To(get^set^1.0f^0.2f^&t); platform/render/Trail.cpp:=auto*cam=Camera::Main(); game/Loop.cpp:=auto*c=Camera::Main(GetEngine());|kit/audio/Sound.cpp:1: kit calls Camera::Main without an engine;kit/audio/Sound.cpp:3: kit calls Input::GetMouseButton without an engine;kit/audio/Sound.cpp:6: kit calls Preferences::Store without an engine;kit/audio/Sound.cpp:9: kit calls Tweens::To without an engine;includes: 4 fault(s)"
  "three folders round a circle|1|content/machine/M.cpp:content/prizes/P.h content/prizes/P.h:content/scene/S.h content/scene/S.h:content/machine/M.h content/machine/M.h:|include circle content/machine -> content/prizes -> content/scene -> content/machine;content/scene/S.h:1: #include \"content/machine/M.h\""
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name expected files texts <<<"$entry"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree"
  for file in $files; do
    path=${file%%:*}
    includes=${file#*:}
    mkdir -p "$tree/$(dirname "$path")"
    : >"$tree/$path"
    IFS=',' read -ra list <<<"$includes"
    for include in "${list[@]}"; do
      case $include in
        '') ;;
        =*)
          line=${include#=}
          printf '%s\n' "${line//^/,}" >>"$tree/$path"
          ;;
        *) printf '#include "%s"\n' "$include" >>"$tree/$path" ;;
      esac
    done
  done
  output=$(python3 "$checker" "$tree" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $name: exit $status, expected $expected" >&2
    echo "$output" >&2
    failed=1
    continue
  fi
  IFS=';' read -ra wanted <<<"$texts"
  for text in "${wanted[@]}"; do
    if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$output"; then
      echo "FAIL: $name: the output does not name: $text" >&2
      echo "$output" >&2
      failed=1
    fi
  done
done
exit $failed
