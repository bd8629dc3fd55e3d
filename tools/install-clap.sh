#!/usr/bin/env bash
# Installs the Linux CLAP plug-in for the current user, where CLAP hosts look
# on Linux: ztReverb.clap goes into ~/.clap, or into the folder given.
#   tools/install-clap.sh [--plugin BUILT_PLUGIN] [FOLDER]
# The plug-in comes from the native build (./run.sh build); an older copy in
# the folder is replaced.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
plugin=${ZT_BUILD_DIR:-$top/build}/linux/clap/ztReverb.clap
target=

usage() {
    echo "usage: tools/install-clap.sh [--plugin BUILT_PLUGIN] [FOLDER]" >&2
    echo "  FOLDER defaults to ~/.clap; BUILT_PLUGIN to $plugin" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
    --plugin) [ $# -ge 2 ] || usage; plugin=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) [ -z "$target" ] || usage; target=$1; shift ;;
    esac
done
target=${target:-$HOME/.clap}

if [ ! -f "$plugin" ]; then
    echo "install-clap: $plugin is missing; build it first (./run.sh build)" >&2
    exit 1
fi

mkdir -p "$target"
# Copied beside the old copy first and renamed over it: a host scanning the
# folder meanwhile sees the old file or the new one, never half of one.
staging=$(mktemp "$target/.ztReverb.clap.XXXXXX")
trap 'rm -f "$staging"' EXIT
cp "$plugin" "$staging"
chmod 755 "$staging"
mv -f "$staging" "$target/ztReverb.clap"
trap - EXIT
echo "installed $target/ztReverb.clap"
