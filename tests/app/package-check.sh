#!/usr/bin/env bash
# Makes the Debian package from a build, checks what it holds and says (dpkg-deb), then unpacks it
# and runs the unpacked program headless, with a scene that exists only in the package, so the run
# shows it read the packaged content.
# Usage: package-check.sh CPACK BUILD_DIR   (exits 77, a skip, where dpkg-deb is missing)
set -uo pipefail
cpack="$1"
build="$2"
command -v dpkg-deb >/dev/null || { echo "package check: no dpkg-deb here; skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvel-package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt"; fail "cpack failed"; }
debs=("$work"/out/orvel_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.txt"; fail "cpack made no orvel_*.deb"; }
deb="${debs[0]}"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents.txt"
for path in ./usr/bin/orvel ./usr/share/orvel/content/scenes/startup.json ./usr/share/orvel/content/text/en.json \
            ./usr/share/applications/orvel.desktop ./usr/share/icons/hicolor/scalable/apps/orvel.svg \
            ./usr/share/icons/hicolor/256x256/apps/orvel.png; do
  grep -qx "$path" "$work/contents.txt" || fail "the package lacks $path"
done
! grep -q "/content/art/\|/content/test/" "$work/contents.txt" || fail "the package holds the art sources or the test data"
[ "$(dpkg-deb -f "$deb" Package)" = orvel ] || fail "the package is not named orvel"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libopenal fonts-comfortaa; do
  case "$depends" in *"$needed"*) ;; *) fail "the package does not depend on $needed (Depends: $depends)";; esac
done

dpkg-deb -x "$deb" "$work/root"
entry="$work/root/usr/share/applications/orvel.desktop"
grep -qx "Exec=orvel" "$entry" || fail "the menu entry does not run orvel"
grep -qx "Icon=orvel" "$entry" || fail "the menu entry does not name the icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "the menu entry is not valid"; fi
[ "$(head -c 8 "$work/root/usr/share/icons/hicolor/256x256/apps/orvel.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the icon is not a PNG"

content="$work/root/usr/share/orvel/content"
cp "$content/scenes/sandbox.json" "$content/scenes/packaged_only.json"
(cd "$work" && env -u ORVEL_CONTENT_DIR -u ORVEL_SOURCE_DIR "$work/root/usr/bin/orvel" --scene packaged_only \
   --headless --mute --frames 30 --settings "$work/settings.json") >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || fail "the packaged program ended with status $status"
grep -q "ran 'packaged_only' headless for 30 frames" "$work/out.txt" || fail "it did not run the packaged scene"
grep -q " 0 errors" "$work/out.txt" || fail "the packaged run had errors"
echo "package check: passed ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
