#!/usr/bin/env bash
# Installs everything the builds and tests need on a Debian 12 machine, as root,
# without prompts. Safe to run again: it installs only what is missing.
set -euo pipefail

# One package a line, in groups, so that additions merge cleanly. A fresh
# Debian 12 root has none of them: nothing may be left to chance.
packages=(
  # builds: native and the Windows DLLs (mingw-w64), tests
  g++
  mingw-w64
  cmake
  ninja-build
  googletest
  python3
  # CI checks
  clang-format
  # Windows programs on a virtual display
  wine
  wine32:i386
  wine64
  xvfb
  x11-utils
  xdotool
  fonts-wine
  # help file and installer
  fp-utils
  nsis
  # artwork and pictures: the faces the artwork names, checked with fc-match
  librsvg2-bin
  imagemagick
  fontconfig
  fonts-liberation
  fonts-dejavu-core
  fonts-dejavu-extra
  # sound: the demo's source, the tests' WAV files
  sox
  espeak-ng
  # benchmarks: instruction counts, and reverbs to compare with
  valgrind
  dragonfly-reverb-vst
  dpf-plugins-vst
  # release
  git
  zip
  # the LV2 plug-in: headers, the hosts that test it, the schemas it is checked against
  lv2-dev
  liblilv-dev
  pkg-config
  lilv-utils
  sordi
  ecasound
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
  apt-get -o DPkg::Lock::Timeout=900 -o Dpkg::Use-Pty=0 install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "setup: all packages present"
