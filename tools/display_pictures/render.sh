#!/usr/bin/env bash
# Renders the two graphic displays at several settings under a private Xvfb
# display and Wine prefix and assembles them, captioned, into one PNG.
#   tools/display_pictures/render.sh [OUTPUT.png]
# OUTPUT.png defaults to docs/displays.png. Build first (./run.sh build).
set -euo pipefail
. "$(dirname "$0")/../lib/common.sh"

output=${1:-$top/docs/displays.png}
tool=$build_root/win32/tools/display_pictures/display_pictures.exe
if [ ! -f "$tool" ]; then
    echo "render.sh: $tool is missing; run ./run.sh build first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
with_wine wine "$tool" "$work" 2>/dev/null

# One captioned tile per picture, scaled up twice without smoothing so that
# single pixels stay visible; the frequency pictures in the first rows.
tiles=()
while IFS=$'\t' read -r file caption; do
    convert "$work/$file" -filter point -resize 200% \
        -background '#202020' -fill '#e0e0e0' -font DejaVu-Sans -pointsize 13 \
        label:"$caption" -gravity center -append "$work/tile_$file.png"
    tiles+=("$work/tile_$file.png")
done <"$work/captions.txt"
freq=() revtime=()
for tile in "${tiles[@]}"; do
    case "$tile" in
    *tile_freq*) freq+=("$tile") ;;
    *) revtime+=("$tile") ;;
    esac
done
row() { # images per row, output, tiles...
    local per=$1 out=$2
    shift 2
    local rows=() i=0
    while [ $# -gt 0 ]; do
        local part=("${@:1:$per}")
        shift $(($# < per ? $# : per))
        convert "${part[@]}" -background '#202020' -gravity west -splice 12x0 -gravity north +append \
            "$work/row_${out}_$i.png"
        rows+=("$work/row_${out}_$i.png")
        i=$((i + 1))
    done
    convert "${rows[@]}" -background '#202020' -splice 0x12 -append "$work/$out.png"
}
row 3 freq "${freq[@]}"
row 4 revtime "${revtime[@]}"
mkdir -p "$(dirname "$output")"
convert "$work/freq.png" "$work/revtime.png" -background '#202020' -gravity west -append \
    -bordercolor '#202020' -border 12 "$output"
echo "displays: $output ($(identify -format '%wx%h' "$output"))"
