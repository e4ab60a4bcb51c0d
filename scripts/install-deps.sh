#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Orvane need.
# Idempotent: only missing packages are installed. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libqt6sql6-sqlite qt6-qpa-plugins
  libsodium-dev libxcb1-dev libxcb-keysyms1-dev liblunar-date-dev libglib2.0-dev
  libgtest-dev libgmock-dev
  libopencc-dev libicu-dev
  libcurl4-openssl-dev qt6-webengine-dev python3-aiosmtpd
  fonts-noto-cjk adwaita-icon-theme
  qt6-translations-l10n
  xvfb xauth xdotool desktop-file-utils libglib2.0-bin python3
  openssl
  qt6-multimedia-dev gstreamer1.0-plugins-good python3-dbusmock dbus trayer
  tmux imagemagick
  openbox x11-utils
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

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
