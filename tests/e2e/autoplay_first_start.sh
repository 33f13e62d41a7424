#!/usr/bin/env bash
# A new player's whole way on an empty data folder, under autoplay: the privacy prompt accepted, the
# tutorial passed, a first match; at the next start the daily spin opens the roulette and wins a
# skin, the shop wears it, and the second match is played in it.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$throng" --headless --autoplay --seed 3 --matches 2 --json --data-dir "$dir/data" > "$dir/reports"
python3 - "$dir/reports" "$dir/data/prefs.sqlite" "$(date +%-d)" <<'PY'
import json, sqlite3, sys
reports, store, today = sys.argv[1], sys.argv[2], int(sys.argv[3])
runs = [json.loads(line) for line in open(reports)]
assert len(runs) == 2, f"expected 2 reports, got {len(runs)}"
for r in runs:
    assert r["outcome"] in ("WIN", "GAME_OVER", "TIME_OUT"), f"match {r['match']}: {r['outcome']}"
rows = dict(sqlite3.connect(store).execute("SELECT key, value FROM prefs"))
for key in ("PrivacyPolicyOnStart", "PassedTutorial"):
    assert rows.get("Throng" + key) == 1, f"{key} is not stored as 1: {rows.get('Throng' + key)}"
assert rows.get("ThrongSaveDay") == today, f"the day of the daily spin is {rows.get('ThrongSaveDay')}, not {today}"
won = sorted(int(k[len("ThrongItem"):]) for k in rows if k.startswith("ThrongItem") and k != "ThrongItem0")
assert won, "the daily spin won no skin"
worn = rows.get("ThrongSkinIndex", 0)
assert worn in won, f"the skin worn ({worn}) is not one the roulette won ({won})"
assert runs[0]["skin"] == 0, f"the first match is played in the default skin, not {runs[0]['skin']}"
assert runs[1]["skin"] == worn, f"the second match shows skin {runs[1]['skin']}, the store {worn}"
print(f"privacy accepted, tutorial passed, day {today}, won {won}, second match in skin {worn}")
PY
