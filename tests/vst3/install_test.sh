#!/usr/bin/env bash
# tools/install-vst3.sh as a user runs it: into a folder given and into
# ~/.vst3 (a scratch home here), over an older copy, and refused without a
# build; the validator then passes the installed copy.
#   install_test.sh INSTALL_SCRIPT BUILT_BUNDLE SCRATCH_FOLDER VALIDATOR
set -euo pipefail
script=$1 bundle=$2 scratch=$3 validator=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/home"
files="Contents/x86_64-linux/ztReverb.so Contents/Resources/moduleinfo.json"

"$script" --bundle "$bundle" "$scratch/plugins" >/dev/null
for file in $files; do
    cmp -s "$bundle/$file" "$scratch/plugins/ztReverb.vst3/$file" || fail "$file not copied"
done
"$validator" "$scratch/plugins/ztReverb.vst3" | grep -q "tests passed, 0 tests failed" ||
    fail "the validator does not pass the installed copy"

# Over an older copy with a file the bundle no longer has.
touch "$scratch/plugins/ztReverb.vst3/Contents/stale.txt"
"$script" --bundle "$bundle" "$scratch/plugins" >/dev/null
[ ! -e "$scratch/plugins/ztReverb.vst3/Contents/stale.txt" ] || fail "the older copy was not replaced"
[ -z "$(ls -A "$scratch/plugins" | grep -v '^ztReverb.vst3$')" ] || fail "left files behind"

HOME="$scratch/home" "$script" --bundle "$bundle" >/dev/null
[ -f "$scratch/home/.vst3/ztReverb.vst3/Contents/x86_64-linux/ztReverb.so" ] || fail "nothing in ~/.vst3"

if "$script" --bundle "$scratch/none" "$scratch/other" 2>/dev/null; then
    fail "installed a bundle that is not there"
fi
[ ! -e "$scratch/other/ztReverb.vst3" ] || fail "made a bundle from nothing"
echo "installed and validated"
