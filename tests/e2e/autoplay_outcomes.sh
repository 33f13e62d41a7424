#!/usr/bin/env bash
# Ten seeds of each mode play to a legal end.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for mode in classic solo; do
  for seed in 1 2 3 4 5 6 7 8 9 10; do
    line=$("$throng" --headless --autoplay --mode $mode --seed $seed --json --data-dir "$dir/$mode$seed")
    outcome=$(printf '%s' "$line" | sed -E 's/.*"outcome":"([A-Z_]+)".*/\1/')
    case "$mode:$outcome" in
      classic:WIN|classic:GAME_OVER|classic:TIME_OUT|solo:TIME_OUT|solo:GAME_OVER) ;;
      *) echo "$mode seed $seed ended $outcome: $line"; exit 1 ;;
    esac
  done
done
echo "every match ended legally"
