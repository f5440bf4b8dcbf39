#!/usr/bin/env bash
# Runs a test program on a private session bus with an unlocked gnome-keyring,
# in a throw-away home, so the tests never touch a real keyring. Exits 77
# (skipped) where the keyring cannot start.
set -uo pipefail

for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "keyring tests skipped: $tool is not installed (bash scripts/setup.sh)"
    exit 77
  fi
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
unset DISPLAY

exec dbus-run-session -- bash -c '
  if ! printf "%s" "test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
    echo "keyring tests skipped: gnome-keyring did not start on the private bus"
    exit 77
  fi
  exec "$@"
' keyring "$@"
