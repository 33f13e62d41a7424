#!/usr/bin/env bash
# Without a display the program says so in one line, with how to play instead, and exits non-zero.
set -uo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$throng" --frames 5 --data-dir "$dir/data" 2> "$dir/err" > /dev/null
code=$?
[ $code -ne 0 ] || { echo "started without a display"; exit 1; }
line=$(grep '^throng: ' "$dir/err")
[ "$(printf '%s\n' "$line" | grep -c .)" -eq 1 ] || { echo "expected one line from throng:"; cat "$dir/err"; exit 1; }
case "$line" in
  *"no display"*"--headless --autoplay"*"xvfb-run"*) echo "said: $line" ;;
  *) echo "unclear message: $line"; exit 1 ;;
esac
