#!/usr/bin/env bash
# Pictures of every screen in both languages under a virtual display, into the build folder's
# screens/ (the privacy prompt, menu, loading, the HUD in peace time, after it and in solo, the
# kill feed, win, the rate prompt, game-over by a bot and by a car, both time-outs, the ad panels,
# three steps of the first-start tutorial, the roulette ready, spinning, stopped and its reward, the
# shop). Each must be written and show a drawn picture.
set -uo pipefail
shots=$1
data=$2
checker=$3
scene=$data/city.json
if ! command -v xvfb-run > /dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/setup installs it)"
  exit 0
fi
out=$PWD/screens
rm -rf "$out" && mkdir -p "$out"
xvfb-run -a -s "-screen 0 1080x1920x24" "$shots" "$out" "$data" > "$out/list" 2> "$out/errors"
code=$?
[ $code -eq 0 ] || { cat "$out/errors"; echo "screen_shots exited with $code"; exit 1; }
count=0
for lang in en ru; do
  for screen in privacy menu loading hud_peace hud_classic kill_feed timeout_classic win rate gameover_bot gameover_car \
                hud_solo timeout_solo ad_question ad_loading ad_finished ad_skipped ad_not_loaded \
                tutorial_hello tutorial_name tutorial_shop \
                roulette_ready roulette_spinning roulette_stopped roulette_reward shop; do
    picture=$out/${screen}_$lang.png
    [ -s "$picture" ] || { echo "missing $picture"; exit 1; }
    count=$((count + 1))
  done
done
"$checker" "$out/hud_classic_en.png" "$scene" || exit 1
echo "$count screens written to $out"
