#!/usr/bin/env bash
# The same seed and flags give the same match report, wall-clock figures aside.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {
  rm -rf "$dir/data"
  "$throng" --headless --autoplay --mode "$1" --seed 1234 --matches 2 --json --data-dir "$dir/data" |
    sed -E 's/,"wall_seconds":[0-9.]+//'
}
for mode in classic solo; do
  first=$(run $mode)
  second=$(run $mode)
  if [ "$first" != "$second" ]; then
    echo "$mode: reports differ for one seed"; echo "$first"; echo "$second"; exit 1
  fi
  [ "$(printf '%s\n' "$first" | wc -l)" -eq 2 ] || { echo "$mode: expected two report lines"; exit 1; }
done
echo "same seed, same reports"
