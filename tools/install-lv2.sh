#!/usr/bin/env bash
# Installs the LV2 bundle for the current user, where Linux hosts look for
# LV2 plug-ins: ztReverb.lv2 goes into ~/.lv2, or into the folder given.
#   tools/install-lv2.sh [--bundle BUILT_BUNDLE] [FOLDER]
# The bundle comes from the native build (./run.sh build); an older copy in
# the folder is replaced whole.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bundle=${ZT_BUILD_DIR:-$top/build}/linux/lv2/bundles/ztReverb.lv2
target=

usage() {
    echo "usage: tools/install-lv2.sh [--bundle BUILT_BUNDLE] [FOLDER]" >&2
    echo "  FOLDER defaults to ~/.lv2; BUILT_BUNDLE to $bundle" >&2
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
target=${target:-$HOME/.lv2}

for file in manifest.ttl ztReverb.ttl presets.ttl ztReverb.so; do
    if [ ! -f "$bundle/$file" ]; then
        echo "install-lv2: $bundle/$file is missing; build the bundle first (./run.sh build)" >&2
        exit 1
    fi
done

mkdir -p "$target"
# Copied beside the old copy first, so that a failed copy leaves it in place.
staging=$(mktemp -d "$target/.ztReverb.lv2.XXXXXX")
trap 'rm -rf "$staging"' EXIT
cp "$bundle"/manifest.ttl "$bundle"/ztReverb.ttl "$bundle"/presets.ttl "$bundle"/ztReverb.so \
    "$staging/"
chmod 755 "$staging"
rm -rf "$target/ztReverb.lv2"
mv "$staging" "$target/ztReverb.lv2"
trap - EXIT
echo "installed $target/ztReverb.lv2"
