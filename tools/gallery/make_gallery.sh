#!/usr/bin/env bash
# Remakes docs/controls-gallery.png: runs the controls gallery of the 32-bit
# build under a private Xvfb display and Wine prefix, and converts the
# bitmap it writes to PNG. Then prints the control repaint benchmark.
#   tools/gallery/make_gallery.sh [OUTPUT.png]
# Build first (./run.sh build).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/tools/lib/common.sh"

output=${1:-$top/docs/controls-gallery.png}
tools=$build_root/win32/tools/gallery
for program in gallery.exe control_bench.exe; do
    if [ ! -f "$tools/$program" ]; then
        echo "make_gallery.sh: $tools/$program is missing; run ./run.sh build first" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
with_wine bash -c "cd '$tools' && wine gallery.exe --save '$work/gallery.bmp' && wine control_bench.exe"
# The gallery reports success itself; Wine's exit status alone proves nothing.
[ -s "$work/gallery.bmp" ] || { echo "make_gallery.sh: no picture was written" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
convert "$work/gallery.bmp" -strip "PNG24:$output"
echo "written: $output"
