#!/usr/bin/env bash
# Saves what the run command's display shows as a PNG (default /tmp/tavrel.png):
# scripts/screenshot.sh [FILE]. The run command writes the display's name into the
# build folder while it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
file="${1:-/tmp/tavrel.png}"
if [ ! -s "$BUILD_DIR/run-display" ]; then
  echo "No run command is running for $BUILD_DIR (start scripts/run.sh first)." >&2
  exit 1
fi
export DISPLAY="$(cat "$BUILD_DIR/run-display")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A grab of the root shows windows of another visual (Wine's dialogs) black: each
# shown top-level window is grabbed on its own and laid over the root, bottom first.
xwd -root -silent | convert xwd:- "png:$work/screen.png"
layers=()
while read -r id geometry; do
  [[ "$geometry" =~ ^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$ ]] || continue
  (( BASH_REMATCH[1] > 2 && BASH_REMATCH[2] > 2 )) || continue
  xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
  xwd -silent -id "$id" | convert xwd:- "png:$work/$id.png" 2>/dev/null || continue
  layers=("$work/$id.png" -geometry "+${BASH_REMATCH[3]}+${BASH_REMATCH[4]}" -composite "${layers[@]}")
done < <(xwininfo -root -children | sed -nE 's/^ +(0x[0-9a-f]+) .* ([0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+) +\+.*$/\1 \2/p')
convert "$work/screen.png" "${layers[@]}" "png:$file"
echo "$file"
