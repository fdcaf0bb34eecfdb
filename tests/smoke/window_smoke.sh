#!/usr/bin/env bash
# The real window under a virtual X server: the game opens its window on a returning player's
# data folder, a pointer click passes the title into the lobby, another starts a run from the
# chapter map, arrow keys move the hero; a screenshot of each step must differ from the last.
# Usage: window_smoke.sh QUELLIX_BINARY RETURNING_PLAYER_TOOL
set -euo pipefail
GAME="$1"
SEED_TOOL="$2"
for tool in Xvfb xdotool xwd xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "window smoke: $tool is missing (./quellix installs it)"; exit 1; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/qx_window_smoke_XXXXXX")"
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody holds.
DISP=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISP=":$n"; break; fi
done
[ -n "$DISP" ] || { echo "window smoke: no free display number"; exit 1; }
Xvfb "$DISP" -screen 0 800x1400x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY="$DISP"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "window smoke: the virtual X server did not start"; cat "$WORK/xvfb.log"; exit 1; }

"$SEED_TOOL" "$WORK/data" >/dev/null
# A server address that refuses at once: the game plays offline without waiting on a network.
# The test set runs with the dummy video driver for its headless programs; this one needs X.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$WORK/data" --server http://127.0.0.1:9 --frames 3600 --log all \
  >"$WORK/game.log" 2>&1 &
GAME_PID=$!

WIN=""
for _ in $(seq 1 300); do
  WIN="$(xdotool search --onlyvisible --name '^Quellix$' 2>/dev/null | head -1 || true)"
  [ -n "$WIN" ] && xdotool getwindowgeometry "$WIN" >/dev/null 2>&1 && break
  WIN=""
  sleep 0.1
done
[ -n "$WIN" ] || { echo "window smoke: no game window"; tail -20 "$WORK/game.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WIN")"  # WIDTH, HEIGHT
# A point of the UI (720 x 1280 units, origin at the centre, y up) in window pixels.
px() { echo $(( WIDTH / 2 + $1 * WIDTH / 720 )); }
py() { echo $(( HEIGHT / 2 - $1 * HEIGHT / 1280 )); }
click() {
  xdotool mousemove --window "$WIN" "$(px "$1")" "$(py "$2")"
  sleep 0.1
  xdotool click 1
}
# Waits (up to 15 s) for a line of the game's log.
await() {
  for _ in $(seq 1 150); do
    grep -q "$1" "$WORK/game.log" && return 0
    sleep 0.1
  done
  echo "window smoke: $2"
  tail -20 "$WORK/game.log"
  exit 1
}
N=0
LAST=""
shot() {
  N=$((N + 1))
  local f="$WORK/step$N-$1.xwd"
  xwd -root -silent >"$f"
  if [ -n "$LAST" ] && cmp -s "$LAST" "$f"; then
    echo "window smoke: the screen did not change at step $N ($1)"
    tail -20 "$WORK/game.log"
    exit 1
  fi
  LAST="$f"
  echo "step $N: $1"
}

sleep 1.5
shot title
click 0 0                     # the title's touch area
await "UIManagerTitle \] StartGame" "the title did not hand over"
sleep 2                       # the hand-over polls the profile's load every half second
shot lobby
click 0 -210                  # confirms the offline login's box (its OK button), if one stands; empty lobby there
sleep 0.5
click 300 371                 # closes the daily check-in, if it stands; empty sky there
sleep 0.5
click 0 -300                  # the chapter map's start button
await "DoReset_FirstStart" "no run started from the chapter map"
sleep 1
shot run
xdotool mousemove --window "$WIN" "$(px 0)" "$(py 0)"
xdotool keydown Right
sleep 0.8
xdotool keyup Right
xdotool keydown Left
sleep 0.3
xdotool keyup Left
sleep 0.2
shot moved
kill -0 "$GAME_PID" 2>/dev/null || { echo "window smoke: the game ended early"; tail -20 "$WORK/game.log"; exit 1; }
echo "window smoke: passed"
