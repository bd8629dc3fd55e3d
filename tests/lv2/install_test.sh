#!/usr/bin/env bash
# tools/install-lv2.sh as a user runs it: into a folder given and into ~/.lv2
# (a scratch home here), over an older copy, and refused without a build;
# lv2ls then finds the plug-in in the installed copy.
#   install_test.sh INSTALL_SCRIPT BUILT_BUNDLE SCRATCH_FOLDER
set -euo pipefail
script=$1 bundle=$2 scratch=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/home"

"$script" --bundle "$bundle" "$scratch/plugins" >/dev/null
for file in manifest.ttl ztReverb.ttl presets.ttl ztReverb.so; do
    cmp -s "$bundle/$file" "$scratch/plugins/ztReverb.lv2/$file" || fail "$file not copied"
done
found=$(LV2_PATH="$scratch/plugins" lv2ls)
[ "$found" = "urn:ztreverb:reverb" ] || fail "lv2ls found '$found'"

# Over an older copy with a file the bundle no longer has.
touch "$scratch/plugins/ztReverb.lv2/stale.ttl"
"$script" --bundle "$bundle" "$scratch/plugins" >/dev/null
[ ! -e "$scratch/plugins/ztReverb.lv2/stale.ttl" ] || fail "the older copy was not replaced"
[ -z "$(ls -A "$scratch/plugins" | grep -v '^ztReverb.lv2$')" ] || fail "left files behind"

HOME="$scratch/home" "$script" --bundle "$bundle" >/dev/null
[ -f "$scratch/home/.lv2/ztReverb.lv2/ztReverb.so" ] || fail "nothing in ~/.lv2"

if "$script" --bundle "$scratch/none" "$scratch/other" 2>/dev/null; then
    fail "installed a bundle that is not there"
fi
[ ! -e "$scratch/other/ztReverb.lv2" ] || fail "made a bundle from nothing"
echo "installed and found"
