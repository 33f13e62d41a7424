#!/usr/bin/env bash
# Pictures of the adverts in both languages under a virtual display, into the build folder's
# ads/: the banner over the menu, the interstitial a win brings before and after it may be closed,
# a rewarded video playing and once it may be skipped. Each must be written.
set -uo pipefail
shots=$1
data=$2
if ! command -v xvfb-run > /dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/setup installs it)"
  exit 0
fi
out=$PWD/ads
rm -rf "$out" && mkdir -p "$out"
xvfb-run -a -s "-screen 0 1080x1920x24" "$shots" "$out" "$data" > "$out/list" 2> "$out/errors"
code=$?
[ $code -eq 0 ] || { cat "$out/errors"; echo "ad_shots exited with $code"; exit 1; }
count=0
for lang in en ru; do
  for picture in ad_banner_menu ad_interstitial ad_interstitial_closable ad_video ad_video_skippable; do
    [ -s "$out/${picture}_$lang.png" ] || { echo "missing $out/${picture}_$lang.png"; exit 1; }
    count=$((count + 1))
  done
done
echo "$count advert pictures written to $out"
