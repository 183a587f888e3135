#!/usr/bin/env bash
# Rewrites the screenshots in docs/screens/ from headless runs of the game (software renderer, so
# the same build gives the same pictures). Run from anywhere after building:
#   tools/menu-screens.sh            GAME=path/to/game picks another binary
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${GAME:-$root/build/game}"
out="$root/docs/screens"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# shot NAME FRAMES SCENE INPUT-LINES...: one screenshot of the last frame.
shot() {
  local name="$1" frames="$2" scene="$3"
  shift 3
  printf '%s\n' "$@" >"$tmp/$name.txt"
  local args=(--headless --frames "$frames" --prefs "$tmp/$name.prefs" --input "$tmp/$name.txt"
              --screenshot "$out/$name.png")
  [ -n "$scene" ] && args+=(--scene "$scene")
  "$game" "${args[@]}" >/dev/null 2>&1
}

open_normal=("2 click Canvas/Bar/Modes" "4 click Canvas/PopSLM/Frame/Normal")
progress=("1 pref saveScence 6" "1 pref saveScenceEasy 30" "1 pref LevelPassed 12")

shot splash 90 ""
shot home 20 lv0
shot home-modes 20 lv0 "2 click Canvas/Bar/Modes"
shot home-normal 20 lv0 "${progress[@]}" "${open_normal[@]}"
shot home-normal-page2 20 lv0 "${progress[@]}" "${open_normal[@]}" "6 click Canvas/PopNormal/Frame/Next"
shot home-easy 20 lv0 "${progress[@]}" "2 click Canvas/Play"
shot home-coming-soon 20 lv0 "2 click Canvas/Play" "4 click Canvas/PopEasy/Frame/Page1/First"
shot home-console 20 lv0 "1 key-down Menu" "2 key-up Menu"
shot main-menu 20 MainMenu "${progress[@]}"
shot main-menu-reset 20 MainMenu "${progress[@]}" "2 click Canvas/Reset"
shot main-menu-loading 150 MainMenu "2 click Canvas/Play"
shot level-pause 20 1 "2 key-down Escape" "3 key-up Escape"
echo "menu-screens.sh: $(ls "$out"/*.png | wc -l) screenshots in docs/screens/"
