#!/usr/bin/env bash
# The main job: loads each built DLL through its exported entry, as a host
# does, and shows what the host sees; then renders a dry source of its own
# through the 32-bit DLL with the factory program and draws dry and wet.
# Runs inside with_wine (run.sh demo). ZT_DEMO_DOCS=1 also copies the picture
# to docs/, where the README shows it.
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"
for name in win32 win64; do
    echo "== $name"
    wine "$build_root/$name/tools/plugin_info.exe" "$build_root/$name/ztReverbVST.dll"
done

demo=$build_root/demo
tail_seconds=3
mkdir -p "$demo"
echo "== render"
"$top/tools/demo_source.sh" "$demo/dry.wav"
wine "$build_root/win32/tools/render/render.exe" --tail "$tail_seconds" \
    "$build_root/win32/ztReverbVST.dll" "$demo/dry.wav" "$demo/wet.wav"

# One spectrogram each, of the two channels mixed, over the same span: the
# dry one is padded with the tail's silence so that the time axes line up.
sox -q "$demo/dry.wav" -n remix - pad 0 "$tail_seconds" \
    spectrogram -x 900 -Y 300 -z 90 -t "dry source" -c "" -o "$demo/dry.png"
sox -q "$demo/wet.wav" -n remix - \
    spectrogram -x 900 -Y 300 -z 90 -t "through ztReverbVST.dll (32-bit), [1] Default Reverb" \
    -c "" -o "$demo/wet.png"
convert "$demo/dry.png" "$demo/wet.png" -append "$demo/demo-spectrogram.png"
echo "wrote $demo/wet.wav and $demo/demo-spectrogram.png"
if [ "${ZT_DEMO_DOCS:-0}" = 1 ]; then
    mkdir -p "$top/docs"
    cp "$demo/demo-spectrogram.png" "$top/docs/demo-spectrogram.png"
    echo "copied the picture to docs/demo-spectrogram.png"
fi
