#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the till need.
# Quick when everything is present: the package index is refreshed only when
# something is missing and cannot be found.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git clang-format
  qt6-base-dev qt6-websockets-dev qt6-svg-dev qt6-multimedia-dev
  # WebP photos behind the sign-in screens.
  qt6-image-formats-plugins
  libqt6opengl6-dev
  qcoro-qt6-dev
  nlohmann-json3-dev
  libsqlite3-dev
  libserialport-dev
  qtkeychain-qt6-dev
  # QtKeychain reaches the Secret Service through libsecret (loaded at run
  # time); the keyring tests start gnome-keyring on a private session bus.
  libsecret-1-0 gnome-keyring dbus-daemon
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libicu-dev
  # QR codes: zxing-cpp reads the camera's frames; qrencode makes the test images.
  libzxing-dev libqrencode-dev
  fonts-dejavu-core fonts-material-design-icons-iconfont
  # Receipts drawn as images, and the lines a printer's code page cannot
  # print: Noto Sans Mono, DejaVu Sans Mono where it lacks a glyph.
  libfreetype-dev fonts-noto-mono
  # The notices of devices and prints start with an emoji.
  fonts-noto-color-emoji
  iproute2
  # The system printers are reached through CUPS; the spooler tests start a
  # private cupsd with a raw queue of their own.
  libcups2-dev cups-daemon cups-client
  # The spoken ticket numbers and the chime are made and checked by
  # scripts/make_audio_assets.sh.
  espeak-ng sox libsox-fmt-mp3
  # Qt Multimedia plays them through GStreamer, whose player cannot be made
  # without these elements (wav, mp3, conversion).
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # A real X window for screenshots of the till: xvfb-run needs xauth.
  xvfb xauth
  # The report export writes workbooks and PDF files; the tests read them
  # back with unzip and the PDF tools.
  libxlsxwriter-dev libcairo2-dev libpango1.0-dev poppler-utils unzip
  # The till picks its icon font's face through the font configuration.
  libfontconfig-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; then
  "${sudo_cmd[@]}" apt-get update </dev/null
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi
