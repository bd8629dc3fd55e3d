#!/usr/bin/env bash
# Installs everything the builds and tests need on a Debian 12 machine, as root,
# without prompts. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  mingw-w64 g++ cmake ninja-build googletest
  wine wine32:i386 wine64
  xvfb x11-utils xdotool imagemagick
  fonts-liberation fonts-wine fonts-dejavu-core
  librsvg2-bin fp-utils nsis sox espeak-ng valgrind
  dragonfly-reverb-vst dpf-plugins-vst
  zip python3
  lv2-dev liblilv-dev pkg-config lilv-utils sordi ecasound
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "setup: all packages present"
