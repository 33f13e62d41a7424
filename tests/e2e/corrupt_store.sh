#!/usr/bin/env bash
# A corrupt store file gives one clear line with its path, is kept aside, and the game starts.
set -uo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/data"
head -c 4096 /dev/urandom > "$dir/data/prefs.sqlite"
"$throng" --headless --frames 30 --data-dir "$dir/data" 2> "$dir/err" || { echo "the game did not start:"; cat "$dir/err"; exit 1; }
[ "$(grep -c "$dir/data/prefs.sqlite" "$dir/err")" -eq 1 ] || { echo "expected one line naming the store:"; cat "$dir/err"; exit 1; }
ls "$dir/data" | grep -q '^prefs.sqlite.corrupt-' || { echo "the broken file was not kept aside"; ls "$dir/data"; exit 1; }
echo "corrupt store kept aside, game started"
