#!/usr/bin/env bash
# Regenerates the module's artwork (resources/generated/) and the pictures of
# the skin (docs/) from the sources in resources/art/.
#   tools/artwork/generate.sh          write the files
#   tools/artwork/generate.sh --check  regenerate into a scratch folder and
#                                      fail if the committed files differ
# Needs rsvg-convert (librsvg2-bin), python3 and the Liberation and DejaVu fonts.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
top=$(cd "$(dirname "$0")/../.." && pwd)
command -v rsvg-convert >/dev/null || { echo "generate: rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }

if [ "${1:-}" = "--check" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    python3 "$top/tools/artwork/generate.py" --out "$scratch/generated" --docs "$scratch/docs"
    status=0
    diff -r "$top/resources/generated" "$scratch/generated" || status=1
    for picture in "$scratch"/docs/*.png; do
        cmp "$picture" "$top/docs/$(basename "$picture")" || status=1
    done
    [ "$status" -eq 0 ] && echo "generate: committed artwork is up to date"
    exit "$status"
fi
python3 "$top/tools/artwork/generate.py" --out "$top/resources/generated" --docs "$top/docs"
