#!/usr/bin/env bash
# tools/install-clap.sh as a user runs it: into a folder given and into
# ~/.clap (a scratch home here), over an older copy, and refused without a
# build; clap-info then reads the installed copy's descriptor.
#   install_test.sh INSTALL_SCRIPT BUILT_PLUGIN CLAP_INFO SCRATCH_FOLDER
set -euo pipefail
script=$1 plugin=$2 clap_info=$3 scratch=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/home"

"$script" --plugin "$plugin" "$scratch/plugins" >/dev/null
cmp -s "$plugin" "$scratch/plugins/ztReverb.clap" || fail "not copied"
[ -x "$scratch/plugins/ztReverb.clap" ] || fail "not executable"
"$clap_info" "$scratch/plugins/ztReverb.clap" | grep -Eq '"id" *: *"com.lorimettecorvane.ztreverb"' ||
    fail "clap-info does not read the installed copy"

# Over an older copy.
echo "old" >"$scratch/plugins/ztReverb.clap"
"$script" --plugin "$plugin" "$scratch/plugins" >/dev/null
cmp -s "$plugin" "$scratch/plugins/ztReverb.clap" || fail "the older copy was not replaced"
[ "$(ls -A "$scratch/plugins")" = "ztReverb.clap" ] || fail "left files behind"

HOME="$scratch/home" "$script" --plugin "$plugin" >/dev/null
cmp -s "$plugin" "$scratch/home/.clap/ztReverb.clap" || fail "nothing in ~/.clap"

if "$script" --plugin "$scratch/none.clap" "$scratch/other" 2>/dev/null; then
    fail "installed a plug-in that is not there"
fi
[ ! -e "$scratch/other/ztReverb.clap" ] || fail "made a plug-in from nothing"
echo "installed and found"
