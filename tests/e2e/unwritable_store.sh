#!/usr/bin/env bash
# A healthy store on a read-only or full disk: the game plays on with what was saved, says once why
# nothing is saved and where, sets nothing aside, and counts again once the disk takes writes.
# Needs the right to mount a tmpfs; elsewhere it is skipped (exit 77).
set -uo pipefail
throng=$1
dir=$(mktemp -d)
data=$dir/data
mkdir -p "$data"
if ! mount -t tmpfs -o size=512k tmpfs "$data" 2> /dev/null; then
  echo "skipped: cannot mount a tmpfs here (needs root)"
  rm -rf "$dir"
  exit 77
fi
trap 'umount -l "$data"; rm -rf "$dir"' EXIT
fail() { echo "$1"; cat "$dir/err" 2> /dev/null; ls -la "$data"; exit 1; }
play() { "$throng" --headless --autoplay --mode solo --matches "$1" --seed 1 --data-dir "$data" > "$dir/out" 2> "$dir/err"; }
count() { sqlite3 "file:$data/prefs.sqlite?immutable=1" "SELECT value FROM prefs WHERE key LIKE '%CountGames'"; }
kept_in_place() {
  ! ls "$data" | grep -q corrupt || fail "$1: the healthy store was set aside"
  [ "$(count)" = 3 ] || fail "$1: CountGames is $(count), not 3"
}
one_line() {
  [ "$(grep -c "$data/prefs.sqlite" "$dir/err")" -eq 1 ] || fail "$1: expected one line naming the store"
  [ -s "$dir/out" ] || fail "$1: no match was played"
}

play 3 || fail "the first game did not run"
[ "$(count)" = 3 ] || fail "CountGames is $(count) after three matches"

mount -o remount,ro "$data" || fail "cannot make the folder read-only"
play 2 || fail "the game ended on a read-only folder"
one_line "read-only folder"
mount -o remount,rw "$data"
kept_in_place "read-only folder"

dd if=/dev/zero of="$data/filler" bs=4k 2> /dev/null
for start in 1 2; do
  play 2 || fail "the game ended on a full disk (start $start)"
  one_line "full disk, start $start"
  kept_in_place "full disk, start $start"
done

rm "$data/filler"
play 1 || fail "the game did not run once the disk had room"
[ "$(count)" = 4 ] || fail "saving did not resume: CountGames is $(count), not 4"
echo "read-only and full disk: the store was read, kept in place and saved again once it could"
