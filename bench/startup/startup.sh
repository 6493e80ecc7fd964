#!/usr/bin/env bash
# Start-up of the game, headless, for a new player each run (a fresh data folder): to the first frame
# (--frames 1) and to the new player's first board (--frames 20, when level 1 has faded in). Prints the
# median CPU time, wall time and peak resident memory of several runs (GNU time).
#   bench/startup/startup.sh [--build DIR] [--runs N]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build"
runs=7
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "startup: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x /usr/bin/time ] || { echo "startup: needs GNU time (/usr/bin/time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
  local label=$1 frames=$2
  : >"$work/times"
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/data"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S %e %M" -a -o "$work/times" \
      "$build/app/game_app" --headless --frames "$frames" --assets "$root/assets" --data-dir "$work/data" \
      >/dev/null 2>&1
  done
  local cpu wall rss
  cpu=$(awk '{ print $1 + $2 }' "$work/times" | median)
  wall=$(awk '{ print $3 }' "$work/times" | median)
  rss=$(awk '{ print $4 }' "$work/times" | median)
  awk -v l="$label" -v c="$cpu" -v w="$wall" -v r="$rss" -v n="$runs" \
    'BEGIN { printf "%-28s cpu %.3f s  wall %.3f s  peak %.0f MiB  (median of %d)\n", l, c, w, r / 1024, n }'
}

measure "to the first frame" 1
measure "to a new player's board" 20
