#!/usr/bin/env bash
# Autoplay on a profile whose privacy prompt was accepted and whose tutorial was passed: the daily
# spin opens the roulette at the first start, autoplay spins it, wins one skin and leaves it with
# Next (the skin owned; the shop's guide then wears it before the match), or with Play
# (--roulette-play: the match is played in the prize at once). Every pass still ends in a finished
# match.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for leave in next play; do
  data=$dir/$leave
  "$throng" --headless --frames 1 --data-dir "$data" > /dev/null
  python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
with db:
    for key in ("ThrongPrivacyPolicyOnStart", "ThrongPassedTutorial"):
        db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 0, 1)", (key,))
PY
  flags=()
  [ $leave = play ] && flags=(--roulette-play)
  "$throng" --headless --autoplay "${flags[@]}" --seed 5 --matches 2 --json --data-dir "$data" > "$dir/reports"
  python3 - "$leave" "$dir/reports" "$data/prefs.sqlite" <<'PY'
import json, sqlite3, sys
leave, reports, store = sys.argv[1:]
runs = [json.loads(l) for l in open(reports)]
assert len(runs) == 2, f"{leave}: expected 2 reports, got {len(runs)}"
for r in runs:
    assert r["outcome"] in ("WIN", "GAME_OVER", "TIME_OUT"), f"{leave} match {r['match']}: {r['outcome']}"
rows = dict(sqlite3.connect(store).execute("SELECT key, value FROM prefs"))
# Skin 0 is owned once the shop has opened; the roulette adds the prize.
won = [int(k[len("ThrongItem"):]) for k in rows if k.startswith("ThrongItem") and k != "ThrongItem0"]
assert len(won) == 1, f"{leave}: one daily spin wins one skin, the store has {won}"
assert rows.get("ThrongAcceptRoulete") == 0, f"{leave}: the free spin was used up"
worn = rows.get("ThrongSkinIndex", 0)
assert worn == won[0], f"{leave}: the prize {won[0]} is worn, the store says {worn}"
print(f"{leave}: won skin {won[0]}, worn {worn}, both passes finished")
PY
done
