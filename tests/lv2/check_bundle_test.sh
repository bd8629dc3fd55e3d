#!/usr/bin/env bash
# check_bundle.sh on a machine with another plug-in installed: a schema
# folder of its own stands for the system's LV2 folder, with copies of the
# bundles lv2-dev installs and a foreign bundle (foreign.lv2) whose
# vocabulary no schema defines. Our bundle still passes; a bad file of ours
# still fails.
#   check_bundle_test.sh CHECK_SCRIPT BUILT_BUNDLE SCHEMA_FOLDER SCRATCH_FOLDER
set -euo pipefail
check=$1 bundle=$2 schemas=$3 scratch=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/lv2" "$scratch/bad"

for name in $(dpkg -L lv2-dev | grep -E '/lv2/[^/]+\.lv2$' | sed 's|.*/||' | sort -u); do
    cp -r "$schemas/$name" "$scratch/lv2/"
done
cp -r "$here/foreign.lv2" "$scratch/lv2/"

# The fixture is what breaks a check that reads the whole folder.
if report=$(find "$scratch/lv2" -name '*.ttl' -exec sord_validate {} + 2>&1); then
    fail "the foreign bundle validates against the schemas: $report"
fi
printf '%s\n' "$report" | grep -q 'undefined property' ||
    fail "the foreign bundle fails for another reason: $report"

"$check" "$bundle" "$scratch/lv2" >/dev/null || fail "our bundle fails beside a foreign bundle"

# A property no schema defines, in our own plug-in's file.
cp -r "$bundle" "$scratch/bad/"
bad=$scratch/bad/$(basename "$bundle")
printf '\n<urn:ztreverb:reverb> lv2:noSuchProperty 1 .\n' >>"$bad/ztReverb.ttl"
if report=$("$check" "$bad" "$scratch/lv2" 2>&1); then
    fail "a bundle with an undefined property passes"
fi
printf '%s\n' "$report" | grep -q 'FAIL: sord_validate' || fail "failed for another reason: $report"
echo "check_bundle_test: passed"
