#!/usr/bin/env bash
# Headless matches in one process, twenty by default: resident memory stays flat. Matches 1 to 5
# warm up (the navigation mesh, the meshes, the heap's first pages); after that no match may leave
# the resident size more than 10 % above its size after match 5. A run of 200 matches or more
# also holds match 200 within 10 % of match 10. Twenty matches catch a gross leak; one of tens of
# KB a match hides in their noise (the heap takes and gives back memory by the hundred KB) and
# shows only over hundreds: soak_memory.sh build/app/throng 300 is that run, by hand.
set -euo pipefail
throng=$1
matches=${2:-20}
warm=5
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
at() { awk -v m="$1" '$1 == m {print $2}' "$dir/rss"; }
base=$(at $warm)
peak=$(awk -v m=$warm '$1 > m && $2 > p {p = $2} END {print p + 0}' "$dir/rss")
echo "resident: $base KB after match $warm, $(at "$matches") KB after match $matches, at most $peak KB in between"
[ "$peak" -le $((base * 110 / 100)) ] || { echo "grew more than 10 % after match $warm"; exit 1; }
if [ "$matches" -ge 200 ]; then
  echo "resident: $(at 10) KB after match 10, $(at 200) KB after match 200"
  [ "$(at 200)" -le $(($(at 10) * 110 / 100)) ] || { echo "match 200 is more than 10 % above match 10"; exit 1; }
fi
