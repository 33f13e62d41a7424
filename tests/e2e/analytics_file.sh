#!/usr/bin/env bash
# The analytics file over real runs on one data folder: two launches of two matches each, then
# launches killed at random moments. Every line stays whole JSON; each launch adds its start, a
# scene start per pass and, for every match played to its end, a start and an end with the mode,
# the outcome and the player's team size.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for seed in 3 4; do
  "$throng" --headless --autoplay --mode solo --seed $seed --matches 2 --json --data-dir "$dir/data" >> "$dir/reports"
done
for kill in 1 2 3 4 5 6; do
  "$throng" --headless --autoplay --seed $kill --matches 50 --data-dir "$dir/data" > /dev/null &
  sleep "0.$((RANDOM % 9 + 1))"
  kill -KILL $! 2> /dev/null || true
  wait $! 2> /dev/null || true
done
python3 - "$dir/data/analytics.jsonl" "$dir/reports" <<'PY'
import json, sys
path, reports = sys.argv[1:]
raw = open(path, "rb").read()
assert raw.endswith(b"\n"), "the file ends inside a line"
events = [json.loads(line) for line in raw.decode().splitlines()]
events = [e for e in events if e["event"] != "pad"]
starts = [e for e in events if e["event"] == "program_start"]
assert len(starts) == 8, f"{len(starts)} program starts, expected 8"
played = [json.loads(l) for l in open(reports)]
ends = [e for e in events if e["event"] == "match_end"][:4]
want = [("solo", r["outcome"].lower(), next(s["size"] for s in r["ranking"] if s["name"] == "You")) for r in played]
got = [(e["mode"], e["outcome"], e["size"]) for e in ends]
assert got == want, f"match ends {got}, reports say {want}"
print(f"{len(events)} whole events over 8 launches, 6 of them killed; the first four match ends match the reports")
PY
