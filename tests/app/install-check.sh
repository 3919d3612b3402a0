#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program from there, with the
# source tree out of reach: hidden under an empty folder where a private mount namespace can be
# had (root, or user namespaces), and in any case with a scene that exists only in the installed
# copy, so the run shows it read the installed content.
# Usage: install-check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
source="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvel-install-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install failed"; }
orvel="$work/prefix/bin/orvel"
content="$work/prefix/share/orvel/content"
[ -x "$orvel" ] || fail "no bin/orvel in the prefix"
[ -f "$content/scenes/startup.json" ] || fail "no content in share/orvel/content"
[ ! -e "$content/test" ] || fail "the test data was installed"
cp "$content/scenes/sandbox.json" "$content/scenes/installed_only.json"

run() {
  cd "$work" && env -u ORVEL_CONTENT_DIR -u ORVEL_SOURCE_DIR "$@"
}
args=(--headless --mute --frames 30 --settings "$work/settings.json")
hidden=no
if unshare -m --propagation private true 2>/dev/null; then
  # Everything runs inside one namespace: the source folder is covered by an empty one.
  export -f run
  export work
  unshare -m --propagation private bash -c '
    src="$1"; shift
    mount -t tmpfs orvel-hidden "$src" || exit 3
    [ -z "$(ls -A "$src")" ] || exit 3
    run "$@"' hide "$source" "$orvel" --scene installed_only "${args[@]}" >"$work/out.txt" 2>&1
  status=$?
  [ "$status" -ne 3 ] && hidden=yes
fi
if [ "$hidden" = no ]; then
  run "$orvel" --scene installed_only "${args[@]}" >"$work/out.txt" 2>&1
  status=$?
fi
cat "$work/out.txt"
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
grep -q "ran 'installed_only' headless for 30 frames" "$work/out.txt" || fail "it did not run the installed scene"
grep -q " 0 errors" "$work/out.txt" || fail "the installed run had errors"
echo "install check: passed (source tree hidden: $hidden)"
