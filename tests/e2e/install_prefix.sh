#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts the program, its data, the desktop entry and the
# icons in their usual places; the installed program plays a headless match from there after the
# prefix has moved (it finds its data beside itself, never in the checkout), --data-root points it
# elsewhere, and missing data is named.
set -uo pipefail
build=$1
reference=$2  # the build tree's program: the same seed must give the same match
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; cat "$dir/err" 2> /dev/null; exit 1; }
# Each play on a data folder of its own: a used one (the privacy prompt accepted, the tutorial
# passed) would play another match.
play() {
  "$@" --headless --autoplay --mode classic --seed 4 --json --data-dir "$(mktemp -d -p "$dir" saved.XXXXXX)" \
    2> "$dir/err" | sed -E 's/,"wall_seconds":[0-9.]+//'
}
# Fails with both reports when PLAYED differs from the build tree's.
same() {
  [ "$1" = "$expected" ] && return 0
  printf 'expected:\n%s\nplayed:\n%s\n' "$expected" "$1"
  fail "$2"
}

cmake --install "$build" --prefix "$dir/prefix" > "$dir/err" 2>&1 || fail "cmake --install failed"
for file in bin/throng share/throng/city.json share/throng/ui/screens.json share/throng/ui/texts.json \
  share/throng/skeletal/tutor.json share/applications/throng.desktop share/icons/hicolor/scalable/apps/throng.svg \
  share/icons/hicolor/48x48/apps/throng.png share/icons/hicolor/128x128/apps/throng.png \
  share/icons/hicolor/256x256/apps/throng.png; do
  [ -f "$dir/prefix/$file" ] || fail "not installed: $file"
done
[ -x "$dir/prefix/bin/throng" ] || fail "bin/throng is not executable"
# Each icon is as large as the folder it is in says (the width and height in the PNG header).
for size in 48 128 256; do
  header=$(od -An -tu4 --endian=big -j16 -N8 "$dir/prefix/share/icons/hicolor/${size}x${size}/apps/throng.png" | xargs)
  [ "$header" = "$size $size" ] || fail "the ${size}x${size} icon is $header"
done
grep -qx 'Exec=throng' "$dir/prefix/share/applications/throng.desktop" || fail "the desktop entry does not start throng"
grep -qx 'Icon=throng' "$dir/prefix/share/applications/throng.desktop" || fail "the desktop entry names another icon"

mv "$dir/prefix" "$dir/moved"
expected=$(play "$reference")
[ -n "$expected" ] || fail "the build tree's program played no match"
same "$(play "$dir/moved/bin/throng")" "the moved install did not play the same match"
# Started through a link elsewhere, it still finds the data beside its real file.
mkdir "$dir/links" && ln -s "$dir/moved/bin/throng" "$dir/links/throng"
same "$(play "$dir/links/throng")" "started through a link, it did not play the same match"

# Without its data the install says where it looked; it never falls back to the checkout's data.
mv "$dir/moved/share/throng" "$dir/elsewhere"
"$dir/moved/bin/throng" --headless --autoplay --data-dir "$dir/saved" > /dev/null 2> "$dir/err" && fail "played without data"
grep -qF "throng: $dir/moved/share/throng is not a folder; the game's data was not found beside the program" "$dir/err" ||
  fail "the missing data was not named"
same "$(play "$dir/moved/bin/throng" --data-root "$dir/elsewhere")" "--data-root did not play"
echo "installed, moved and played: $(printf '%s\n' "$expected" | wc -l) seeded matches alike"
