#!/usr/bin/env bash
# Forty headless matches in one process: resident memory stays flat. Matches 1 to 20 warm up (the
# navigation mesh, the meshes, the heap's pages, which on a loaded machine go on filling for some
# twenty matches); then the resident size after the last must be within 10 % of that after match
# 20, and the median growth of one match, carried on to match 200, must stay within 10 % as well.
# The resident size swings by a few hundred KB from one match to the next, so forty matches alone
# hide a leak of tens of KB a match; the median of the matches' growths does not, and no single
# swing sways it.
# A longer run by hand: soak_memory.sh build/app/throng 500 (the same checks over 500 matches).
set -euo pipefail
throng=$1
matches=${2:-40}
warm=20
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# One match more than measured: the size is read as each report arrives, and the process may be
# gone by the time the last one is read.
exec {out}< <(exec "$throng" --headless --autoplay --mode classic --seed 3 --matches $((matches + 1)) --json \
  --data-dir "$dir/data")
pid=$!
n=0
while read -r _ <&"$out"; do
  n=$((n + 1))
  [ $n -le $matches ] && echo "$n $(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")" >> "$dir/rss"
done
wait "$pid" || { echo "throng exited with $?"; exit 1; }
[ "$n" -eq $((matches + 1)) ] || { echo "$n match reports, $((matches + 1)) expected"; exit 1; }
base=$(awk -v m=$warm '$1 == m {print $2}' "$dir/rss")
end=$(awk -v m=$matches '$1 == m {print $2}' "$dir/rss")
median=$(awk -v m=$warm '$1 > m {print $2 - previous} {previous = $2}' "$dir/rss" | sort -n |
  awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
echo "resident: $base KB after match $warm, $end KB after match $matches; median growth $median KB a match" \
  "(by match 200: $((base + median * (200 - warm))) KB)"
[ "$end" -le $((base * 110 / 100)) ] || { echo "grew more than 10 %"; exit 1; }
[ $((median * (200 - warm))) -le $((base / 10)) ] || { echo "at this pace it grows more than 10 % by match 200"; exit 1; }
