#!/usr/bin/env bash
# The Debian package: cpack makes throng_VERSION_ARCH.deb, which declares the libraries the program
# links (read by dpkg-shlibdeps) and the font it reads, holds the program, its data, the desktop
# entry and the icons under /usr, and its unpacked program plays a match.
set -uo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; cat "$dir/log" 2> /dev/null; exit 1; }
command -v dpkg-deb > /dev/null || { echo "skipped: dpkg-deb is not installed"; exit 77; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir" > "$dir/log" 2>&1 || fail "cpack failed"
deb=$(ls "$dir"/throng_*.deb 2> /dev/null)
[ -f "$deb" ] || fail "no throng_*.deb was made"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libbullet libsqlite3 libfreetype libepoxy libmimalloc librecast fonts-dejavu-core libc6; do
  grep -q "$needed" <<< "$depends" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' > "$dir/files"
for file in ./usr/bin/throng ./usr/share/throng/city.json ./usr/share/throng/ui/screens.json \
  ./usr/share/applications/throng.desktop ./usr/share/icons/hicolor/256x256/apps/throng.png; do
  grep -qx "$file" "$dir/files" || fail "the package lacks $file"
done
dpkg-deb -x "$deb" "$dir/root"
"$dir/root/usr/bin/throng" --headless --autoplay --mode solo --seed 1 --data-dir "$dir/saved" > "$dir/out" 2> "$dir/log" ||
  fail "the packaged program did not play"
grep -q '^match 1 (solo)' "$dir/out" || fail "the packaged program printed no report"
echo "$(basename "$deb"): Depends: $depends"
