#!/usr/bin/env bash
# Checks the built bundle as files: every Turtle file valid against the LV2
# schemas that lv2-dev installs (sord_validate), the files the manifest
# names present, and the shared object exporting lv2_descriptor alone.
#   check_bundle.sh BUNDLE_FOLDER SCHEMA_FOLDER
# SCHEMA_FOLDER is where lv2-dev put its bundles (/usr/lib/lv2), which is
# also where other plug-ins' bundles are installed: only the bundles that
# lv2-dev's file list names are read from it, since another plug-in's
# Turtle may use vocabularies that no installed schema defines.
set -euo pipefail
bundle=$1 schemas=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

mapfile -t schema_bundles < <(dpkg -L lv2-dev | grep -E '/lv2/[^/]+\.lv2$' |
                              sed 's|.*/||' | sort -u)
[ "${#schema_bundles[@]}" -gt 10 ] || fail "dpkg -L lv2-dev names no schema bundles"
schema_files=()
for name in "${schema_bundles[@]}"; do
    [ -d "$schemas/$name" ] || fail "lv2-dev's $name is not under $schemas"
    mapfile -t -O "${#schema_files[@]}" schema_files < <(find "$schemas/$name" -name '*.ttl' | sort)
done
[ "${#schema_files[@]}" -gt 20 ] || fail "no LV2 schemas under $schemas"
mapfile -t bundle_files < <(find "$bundle" -name '*.ttl' | sort)
[ "${#bundle_files[@]}" -eq 3 ] || fail "expected 3 Turtle files, found: ${bundle_files[*]}"

report=$(sord_validate "${schema_files[@]}" "${bundle_files[@]}" 2>&1) ||
    fail "sord_validate: $report"
printf '%s\n' "$report" | grep -q '^Found 0 errors' || fail "sord_validate: $report"
if printf '%s\n' "$report" | grep -qi 'warning'; then
    fail "sord_validate warns: $report"
fi
echo "$report"

# Every file the manifest points at is in the bundle.
for named in $(grep -oE '<[^:>]+\.(ttl|so)>' "$bundle/manifest.ttl" | tr -d '<>' | sort -u); do
    [ -f "$bundle/$named" ] || fail "manifest names $named, which the bundle lacks"
done

exports=$(nm -D --defined-only "$bundle/ztReverb.so" | awk '$2 ~ /^[TWDBVR]$/ {print $3}' |
          sort | tr '\n' ' ')
[ "$exports" = "lv2_descriptor " ] || fail "exports are '$exports'"
echo "exports: $exports"
