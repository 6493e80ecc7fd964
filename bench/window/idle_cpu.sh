#!/usr/bin/env bash
# The game's CPU use in a real window with nothing moving: starts it on an X display (a new virtual
# one unless DISPLAY is given), lets it settle, then reads the process's own CPU time over a few
# seconds. Prints the share of one core and the resident memory.
#   bench/window/idle_cpu.sh [--build DIR] [--settle S] [--seconds S] [--display :N] [-- GAME ARGS]
# GAME ARGS go to the game, for example `-- --level 3` for a board at rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build"
settle=8
seconds=5
display="${DISPLAY:-}"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "idle_cpu: unknown option $1" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$display" ]; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    display=":$n"
    break
  done
  Xvfb "$display" -screen 0 1080x1920x24 >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
fi

DISPLAY="$display" SDL_AUDIODRIVER=dummy "$build/app/game_app" --assets "$root/assets" \
  --data-dir "$work/data" "$@" >"$work/game.log" 2>&1 &
game_pid=$!
sleep "$settle"
kill -0 "$game_pid" 2>/dev/null || { echo "idle_cpu: the game ended early:" >&2; cat "$work/game.log" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
s1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v rss="$rss" \
  'BEGIN { printf "idle cpu: %.1f%% of a core over %.1f s; resident %.0f MiB\n", 100 * t / hz / (b - a), b - a, rss / 1024 }'
