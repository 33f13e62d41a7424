#!/usr/bin/env bash
# Three autoplayed passes through the menu and the restart button keep the best scores and the
# nickname in the store: the best never falls, each pass's best is at least every earlier
# score it was offered, and a second launch on the same data starts from them.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for mode in classic solo; do
  rm -rf "$dir/data"
  "$throng" --headless --autoplay --mode $mode --seed 21 --matches 3 --json --data-dir "$dir/data" > "$dir/first"
  "$throng" --headless --autoplay --mode $mode --seed 22 --matches 1 --json --data-dir "$dir/data" > "$dir/second"
  python3 - "$mode" "$dir/first" "$dir/second" "$dir/data/prefs.sqlite" <<'PY'
import json, sqlite3, sys
mode, first, second, store = sys.argv[1:]
key = "best_score" if mode == "classic" else "solo_best_score"
runs = [json.loads(l) for l in open(first)] + [json.loads(l) for l in open(second)]
assert len(runs) == 4, f"{mode}: expected 3 + 1 reports, got {len(runs)}"
best = 0
for r in runs:
    mine = next((s["size"] for s in r["ranking"] if s["name"] == "You"), 0)
    if r["outcome"] in ("WIN", "TIME_OUT"):
        best = max(best, mine)
    assert r[key] == best, f"{mode} match {r['match']}: stored best {r[key]}, expected {best}"
rows = dict(sqlite3.connect(store).execute("SELECT key, value FROM prefs"))
name = [v for k, v in rows.items() if k.endswith("PlayerName")]
assert name == ["You"], f"{mode}: stored nickname {name}"
print(f"{mode}: best {best} kept over {len(runs)} passes; nickname stored")
PY
done
