#!/usr/bin/env bash
# Photographs the Preset Manager on a library of several banks, under a
# private Xvfb display and Wine prefix, and converts it to PNG.
#   tools/manager_screenshot.sh [OUTPUT.png] [--build win32|win64]
# OUTPUT.png defaults to docs/preset-manager.png. Build first (./run.sh build).
# The program registers its own library folder under the plug-in's key for
# the time it runs.
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"

output=docs/preset-manager.png
build=win32
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "manager_screenshot.sh: unknown option $1" >&2; exit 2 ;;
    *) output=$1; shift ;;
    esac
done

program=$build_root/$build/tests/editor/manager_screenshot.exe
if [ ! -f "$program" ]; then
    echo "manager_screenshot.sh: $program is missing; run ./run.sh build first" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
with_wine wine "$program" "$work/shot.bmp" 2>/dev/null
mkdir -p "$(dirname "$output")"
convert "$work/shot.bmp" "$output"
echo "screenshot: $output ($(identify -format '%wx%h' "$output"))"
