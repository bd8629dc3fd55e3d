#!/usr/bin/env bash
# Photographs the plug-in's editor as a user sees it: runs the standalone host
# with the built DLL under a private Xvfb display and Wine prefix, audio
# running so the meters show levels, saves the window's client area and
# converts it to PNG.
#   tools/screenshot.sh [OUTPUT.png] [--seconds N] [--build win32|win64] [--scale PERCENT]
# OUTPUT.png defaults to build/screenshot.png; N (when the picture is taken)
# to 3; PERCENT (the editor's size: 100, 125, 150, 175 or 200) to none given,
# which is 100 % here. Build first (./run.sh build).
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"

output=$build_root/screenshot.png
seconds=3
build=win32
scale=()
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --scale) scale=(--scale "$2"); shift 2 ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "screenshot.sh: unknown option $1" >&2; exit 2 ;;
    *) output=$1; shift ;;
    esac
done

host=$build_root/$build/tools/standalone/ztReverbStandalone.exe
plugin=$build_root/$build/ztReverbVST.dll
for file in "$host" "$plugin"; do
    if [ ! -f "$file" ]; then
        echo "screenshot.sh: $file is missing; run ./run.sh build first" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine reads absolute Unix paths through its Z: drive.
with_wine wine "$host" "$plugin" --seconds "$seconds" --screenshot "$work/shot.bmp" "${scale[@]}" \
    2>/dev/null
mkdir -p "$(dirname "$output")"
convert "$work/shot.bmp" "$output"
echo "screenshot: $output ($(identify -format '%wx%h' "$output"))"
