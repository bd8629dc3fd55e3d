#!/usr/bin/env bash
# The editor follows the display's resolution when neither the host nor the
# user chose a size: in a Wine prefix of its own (so that no other test sees
# the change), LogPixels 96, 144 and 192 each open the editor at 100, 150 and
# 200 %; and the preset dialogs, laid out in dialog units of their font,
# keep every text inside its control and grow with the resolution, their
# font at least half as high again above 96 dpi. (Their font, "MS Sans
# Serif", is a bitmap font: under Wine it grows no further than 20 pixels,
# the dialogs no further than at 144 dpi.)
#   display_dpi_test.sh PROBE.exe PLUGIN.dll PREFIX
# Wine reads LogPixels when the prefix's server starts, so the server is
# ended after each change.
set -euo pipefail
probe=$1
plugin=$2
export WINEPREFIX=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/tools/lib/common.sh"
prepare_prefix

status=0
font_at_96=0
for case in "96 428 453" "144 642 680" "192 856 906"; do
    read -r dpi width height <<<"$case"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    output=$(wine "$probe" "$plugin" 2>/dev/null | tr -d '\r')
    echo "== LogPixels $dpi"
    echo "$output"
    expect() {
        if ! grep -qx "$1" <<<"$output"; then
            echo "display_dpi_test: at $dpi dpi expected \"$1\"" >&2
            status=1
        fi
    }
    expect "dpi $dpi"
    expect "rect $width $height"
    expect "window $width $height"
    for id in 503 504 505 506; do
        line=$(grep "^dialog $id " <<<"$output" || true)
        if ! grep -q "clipped 0$" <<<"$line"; then
            echo "display_dpi_test: dialog $id at $dpi dpi: ${line:-missing}" >&2
            status=1
        fi
    done
    font=$(grep '^dialog 504 ' <<<"$output" | sed -E 's/.* font ([0-9]+) .*/\1/')
    font=${font:-0}
    if [ "$dpi" -eq 96 ]; then
        font_at_96=$font
    elif [ $((2 * font)) -lt $((3 * font_at_96)) ]; then
        echo "display_dpi_test: the dialogs' font is $font pixels at $dpi dpi, $font_at_96 at 96" >&2
        status=1
    fi
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
exit "$status"
