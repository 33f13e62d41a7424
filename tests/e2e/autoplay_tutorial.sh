#!/usr/bin/env bash
# A first start on an empty data folder with the privacy policy accepted: autoplay taps through
# the tutorial as a player would, the tutorial is stored as passed, and then a match is played.
set -euo pipefail
throng=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# One frame makes the store; the policy is then accepted in it, as the privacy prompt would.
"$throng" --headless --frames 1 --data-dir "$dir/data" > /dev/null
python3 - "$dir/data/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert not db.execute("SELECT 1 FROM prefs WHERE key LIKE '%PassedTutorial'").fetchall(), "tutorial passed before it ran"
prefix = db.execute("SELECT key FROM prefs WHERE key LIKE '%CountGames'").fetchone()[0][:-len("CountGames")]
db.execute("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, 0, 1)", (prefix + "PrivacyPolicyOnStart",))
db.commit()
PY
"$throng" --headless --autoplay --mode classic --seed 3 --matches 1 --json --data-dir "$dir/data" > "$dir/report"
python3 - "$dir/report" "$dir/data/prefs.sqlite" <<'PY'
import json, sqlite3, sys
reports = [json.loads(l) for l in open(sys.argv[1])]
assert len(reports) == 1, f"expected one match report, got {len(reports)}"
r = reports[0]
assert r["outcome"] in ("WIN", "GAME_OVER", "TIME_OUT"), f"the match after the tutorial ended {r['outcome']}"
assert r["frames"] > 0 and r["ranking"], "no match was played"
rows = dict(sqlite3.connect(sys.argv[2]).execute("SELECT key, value FROM prefs"))
passed = [v for k, v in rows.items() if k.endswith("PassedTutorial")]
assert passed == [1], f"PassedTutorial stored as {passed}"
print(f"tutorial passed, then a classic match: {r['outcome']} after {r['frames']} frames")
PY
