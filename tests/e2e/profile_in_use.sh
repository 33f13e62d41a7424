#!/usr/bin/env bash
# One game at a time owns a data folder. Eight games started at once on one folder: the one that
# holds it plays every match and counts each, the others say the profile is in use and where, exit
# non-zero and change nothing. A game killed outright never blocks the next one.
set -uo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
data=$dir/data
fail() { echo "$1"; for f in "$dir"/err*; do echo "--- $f"; cat "$f"; done; exit 1; }

for n in 1 2 3 4 5 6 7 8; do
  "$throng" --headless --autoplay --mode solo --matches 10 --seed "$n" --data-dir "$data" > "$dir/out$n" 2> "$dir/err$n" &
  pids[$n]=$!
done
played=0
for n in 1 2 3 4 5 6 7 8; do
  if wait "${pids[$n]}"; then
    played=$((played + 1))
  else
    grep -q "in use" "$dir/err$n" && grep -q "$data" "$dir/err$n" || fail "game $n failed without saying the profile is in use"
    [ ! -s "$dir/out$n" ] || fail "game $n was refused yet played"
  fi
done
[ "$played" -ge 1 ] || fail "no game played"
count=$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key LIKE '%CountGames'")
[ "$count" = "$((played * 10))" ] || fail "CountGames is $count after $played games of 10 matches"

# A game that holds the folder keeps a second one out; once it is killed, the next one starts.
# The first game's first saved write shows it holds the folder (probing the lock would race it).
THRONG_STORE_CHANGE_FD=3 "$throng" --headless --autoplay --mode solo --matches 100000 --data-dir "$data" \
  > /dev/null 2> "$dir/err-long" 3> "$dir/changes" &
long=$!
for _ in $(seq 1000); do
  grep -q '^done' "$dir/changes" && break
  sleep 0.02
done
grep -q '^done' "$dir/changes" || fail "the first game saved nothing in 20 s"
"$throng" --headless --frames 10 --data-dir "$data" 2> "$dir/err-second" && fail "a second game ran beside the first"
grep -q "in use" "$dir/err-second" || fail "the second game did not say the profile is in use"
kill -KILL "$long"
wait "$long" 2> /dev/null
"$throng" --headless --frames 10 --data-dir "$data" 2> "$dir/err-after" || fail "a killed game's lock blocked the next start"
echo "$played of 8 games played, CountGames $count; the others were told the profile is in use"
