#!/usr/bin/env bash
# The main job: loads each built DLL through its exported entry, as a host
# does, and shows what the host sees.
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"
for name in win32 win64; do
    echo "== $name"
    wine "$build_root/$name/tools/plugin_info.exe" "$build_root/$name/ztReverbVST.dll"
done
