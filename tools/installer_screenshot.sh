#!/usr/bin/env bash
# Runs the interactive installer under a private Xvfb display, in a Wine
# prefix of its own, and keeps pictures of its welcome page
# (docs/installer.png) and of its components page
# (docs/installer-components.png). Nothing is installed: the program is
# ended on the components page.
#
# usage: tools/installer_screenshot.sh [SETUP.exe]   (default: the release's)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
. tools/lib/common.sh
setup=${1:-$(ls build/release/zt-Reverb-*-Setup.exe 2>/dev/null | head -1)}
[ -f "$setup" ] || { echo "no setup program; run tools/release.sh first" >&2; exit 1; }
export ZT_WINEPREFIX=$build_root/screenshot-prefix SETUP=$(realpath "$setup")

capture() { # window, file: grabs until two pictures in a row agree (drawing done)
    local previous="" current tries=0
    while [ "$tries" -lt 50 ]; do
        import -window "$1" "$2.tmp.png"
        current=$(md5sum <"$2.tmp.png")
        [ "$current" = "$previous" ] && break
        previous=$current
        tries=$((tries + 1))
        sleep 0.2
    done
    mv "$2.tmp.png" "$2"
}
wait_for_window() { # title pattern; prints the window id
    local id="" tries=0
    until [ -n "$id" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 150 ] || { echo "no window '$1'" >&2; return 1; }
        sleep 0.2
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    done
    echo "$id"
}
export -f capture wait_for_window

with_wine bash -c '
    set -e
    wine "$SETUP" &
    window=$(wait_for_window "zt:Reverb .* Setup")
    capture "$window" docs/installer.png
    xdotool windowfocus --sync "$window" key Return   # Next: the licence
    sleep 0.5
    xdotool windowfocus --sync "$window" key Return   # I Agree: the components
    sleep 0.5
    capture "$window" docs/installer-components.png
    wineserver -k
'
echo "wrote docs/installer.png and docs/installer-components.png"
