#!/usr/bin/env bash
# Installs the VST 3 bundle for the current user, where Linux hosts look for
# VST 3 plug-ins: ztReverb.vst3 goes into ~/.vst3, or into the folder given.
#   tools/install-vst3.sh [--bundle BUILT_BUNDLE] [FOLDER]
# The bundle comes from the native build (./run.sh build); an older copy in
# the folder is replaced whole.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bundle=${ZT_BUILD_DIR:-$top/build}/linux/vst3_plugin/bundle/ztReverb.vst3
target=
files=(Contents/x86_64-linux/ztReverb.so Contents/Resources/moduleinfo.json)

usage() {
    echo "usage: tools/install-vst3.sh [--bundle BUILT_BUNDLE] [FOLDER]" >&2
    echo "  FOLDER defaults to ~/.vst3; BUILT_BUNDLE to $bundle" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
    --bundle) [ $# -ge 2 ] || usage; bundle=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) [ -z "$target" ] || usage; target=$1; shift ;;
    esac
done
target=${target:-$HOME/.vst3}

for file in "${files[@]}"; do
    if [ ! -f "$bundle/$file" ]; then
        echo "install-vst3: $bundle/$file is missing; build the bundle first (./run.sh build)" >&2
        exit 1
    fi
done

mkdir -p "$target"
# Copied beside the old copy first, so that a failed copy leaves it in place.
staging=$(mktemp -d "$target/.ztReverb.vst3.XXXXXX")
trap 'rm -rf "$staging"' EXIT
for file in "${files[@]}"; do
    mkdir -p "$staging/$(dirname "$file")"
    cp "$bundle/$file" "$staging/$file"
done
chmod -R u=rwX,go=rX "$staging"
rm -rf "$target/ztReverb.vst3"
mv "$staging" "$target/ztReverb.vst3"
trap - EXIT
echo "installed $target/ztReverb.vst3"
