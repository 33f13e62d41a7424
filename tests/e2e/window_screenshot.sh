#!/usr/bin/env bash
# A windowed autoplay run under a virtual display writes its last frame as PNG; the picture must
# show a drawn scene in the scene file's team colours. The picture stays in the working folder
# (window_screenshot.png) to be looked at.
set -uo pipefail
throng=$1
checker=$2
scene=$3
if ! command -v xvfb-run > /dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/setup installs it)"
  exit 0
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
picture=$PWD/window_screenshot.png
rm -f "$picture"
xvfb-run -a -s "-screen 0 1080x1920x24" "$throng" --autoplay --frames 300 --seed 5 --data-dir "$dir/data" \
  --screenshot "$picture" > "$dir/out" 2>&1
code=$?
[ $code -eq 0 ] || { cat "$dir/out"; echo "throng exited with $code"; exit 1; }
[ -s "$picture" ] || { cat "$dir/out"; echo "no screenshot was written"; exit 1; }
"$checker" "$picture" "$scene" || exit 1
echo "screenshot shows a drawn scene: $picture"
