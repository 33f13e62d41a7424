#!/usr/bin/env bash
# A refused scene file ends the program with a non-zero exit and the reason.
set -uo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '{ "ground": ' > "$dir/broken.json"
"$throng" --headless --frames 1 --scene "$dir/broken.json" --data-dir "$dir/data" 2> "$dir/err"
code=$?
[ $code -ne 0 ] || { echo "a broken scene file was accepted"; exit 1; }
grep -q "broken.json" "$dir/err" || { echo "the message does not name the file:"; cat "$dir/err"; exit 1; }
"$throng" --headless --frames 1 --scene "$dir/missing.json" --data-dir "$dir/data" 2> "$dir/err2" && { echo "a missing file was accepted"; exit 1; }
grep -q "missing.json" "$dir/err2" || { cat "$dir/err2"; exit 1; }
# Files that are not plain data: refused at once, not read without end or waited on (a pipe with
# no writer); the timeout stands in for the hang.
mkfifo "$dir/pipe.json"
printf '{"a": [1, 1e309]}' > "$dir/huge-number.json"
for scene in /dev/zero "$dir/pipe.json" "$dir/huge-number.json"; do
  timeout 20 "$throng" --headless --frames 1 --scene "$scene" --data-dir "$dir/data" 2> "$dir/err3"
  code=$?
  [ $code -eq 1 ] || { echo "--scene $scene ended with $code, not a refusal:"; cat "$dir/err3"; exit 1; }
  grep -q "$scene: " "$dir/err3" || { echo "the message does not name $scene:"; cat "$dir/err3"; exit 1; }
done
echo "refused with the reason"
