#!/usr/bin/env bash
# The command line answers every case it cannot carry out: a table of lines, each with the exit
# status and the words its message must hold. Standard output carries reports alone; every line
# on standard error is the program's own ("throng: ..." or "[module] ..."), never a library's.
set -uo pipefail
throng=$1
dir=$(mktemp -d)
trap 'umount "$dir/ro" 2> /dev/null; rm -rf "$dir"' EXIT
mkdir -p "$dir/folder.json" "$dir/empty"
failed=0
xvfb=()
command -v xvfb-run > /dev/null && xvfb=(xvfb-run -a -s "-screen 0 540x960x24")

# check NAME STATUS "WORDS" [env options and NAME=VALUE ...] -- COMMAND...: runs the command and
# checks its status, that stderr holds WORDS and that every stderr line is the program's own.
check() {
  local name=$1 status=$2 words=$3
  shift 3
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  env "${envs[@]}" "$@" --data-dir "$dir/saved" > "$dir/out" 2> "$dir/err"
  local code=$?
  local bad=""
  [ "$code" -eq "$status" ] || bad="exit $code, not $status"
  [ -z "$words" ] || grep -qF -- "$words" "$dir/err" || bad="$bad; stderr lacks \"$words\""
  local stray
  stray=$(grep -vE '^(throng: |\[[a-z]+\] )' "$dir/err")
  [ -z "$stray" ] || bad="$bad; lines not the program's own: $stray"
  if [ -n "$bad" ]; then
    echo "FAIL $name: $bad"
    sed 's/^/  err: /' "$dir/err"
    failed=1
  else
    echo "ok   $name"
  fi
}

check headless-alone 0 "nobody plays, so the scene runs 600 frames" -- "$throng" --headless
check frames-zero 2 "--frames must be between 1 and 100000000, got 0" -- "$throng" --headless --frames 0
check seed-negative 2 "--seed must be between 0 and 18446744073709551615, got -1" -- \
  "$throng" --headless --autoplay --seed -1
check seed-too-large 2 "--seed must be between 0 and 18446744073709551615, got 18446744073709551616" -- \
  "$throng" --headless --autoplay --seed 18446744073709551616
check scene-folder 1 "$dir/folder.json: a folder, not a scene file" -- \
  "$throng" --headless --autoplay --scene "$dir/folder.json"
check data-root-empty 1 "--data-root $dir/empty holds no city.json" -- \
  "$throng" --headless --autoplay --data-root "$dir/empty"
# A display number no X server holds on this machine (other tests start servers of their own).
unused=7700
while [ -e /tmp/.X$unused-lock ] || [ -e /tmp/.X11-unix/X$unused ]; do unused=$((unused + 1)); done
check display-unreachable 1 "cannot reach the display DISPLAY=:$unused" -u WAYLAND_DISPLAY DISPLAY=:$unused -- \
  "$throng" --frames 5
check display-unset 1 "DISPLAY and WAYLAND_DISPLAY are not set" -u DISPLAY -u WAYLAND_DISPLAY -- "$throng" --frames 5
check screenshot-headless 1 "--screenshot needs a window" -- \
  "$throng" --headless --autoplay --screenshot "$dir/shot.png"
[ -s "$dir/out" ] && { echo "FAIL screenshot-headless: a match was played before the refusal"; failed=1; }
check ad-videos-unknown 2 "--ad-videos must be watch, skip, fail or never, got \"often\"" -- \
  "$throng" --headless --autoplay --ad-videos often
check ad-settings-headless 1 "--ad-settings is for a window's ad network" -- \
  "$throng" --headless --autoplay --ad-settings "$dir/ads.json"
check headless-reports 0 "" -- "$throng" --headless --autoplay --mode solo --seed 2
grep -q '^match 1 (solo): TIME_OUT' "$dir/out" || { echo "FAIL headless-reports: no report on stdout"; failed=1; }

if [ ${#xvfb[@]} -gt 0 ]; then
  check screenshot-no-folder 1 "$dir/missing/shot.png: cannot be written (the folder $dir/missing does not exist)" \
    -- "${xvfb[@]}" "$throng" --frames 5 --screenshot "$dir/missing/shot.png"
  grep -q '\[audio\]' "$dir/err" && { echo "FAIL screenshot-no-folder: refused only after starting"; failed=1; }
  # A folder on a read-only file system (root writes anywhere else); skipped where nothing can be mounted.
  mkdir "$dir/ro"
  if mount -t tmpfs -o ro,size=64k tmpfs "$dir/ro" 2> /dev/null; then
    check screenshot-read-only 1 "$dir/ro/shot.png: cannot be written (Read-only file system)" \
      -- "${xvfb[@]}" "$throng" --frames 5 --screenshot "$dir/ro/shot.png"
    umount "$dir/ro"
  else
    echo "skipped screenshot-read-only: cannot mount a tmpfs here"
  fi
  echo '{"fillRate": 2, "houseAds": []}' > "$dir/ads.json"
  check ad-settings-bad 1 "$dir/ads.json: fillRate: 2 is out of range 0..1" -- "${xvfb[@]}" "$throng" --frames 5 \
    --ad-settings "$dir/ads.json"
  check screenshot-full-disk 1 "the screenshot was not written: PNG /dev/full: could not be written (No space left" \
    -- "${xvfb[@]}" "$throng" --frames 5 --screenshot /dev/full
  if [ ! -e /dev/snd ]; then
    # No sound card here: one line of the game's own about it, nothing from the sound libraries.
    check window-no-sound 0 "[audio] no audio device" -- "${xvfb[@]}" "$throng" --frames 5
    [ "$(grep -c '^\[audio\]' "$dir/err")" -eq 1 ] || { echo "FAIL window-no-sound: not one audio line"; failed=1; }
  fi
else
  echo "skipped the window cases: xvfb-run is not installed (scripts/setup installs it)"
fi
exit $failed
