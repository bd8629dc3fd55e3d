#!/usr/bin/env bash
# Checks the plug-in module's exports (exactly "VSTPluginMain" and "main",
# undecorated) and, on Windows, that it imports only system DLLs.
set -euo pipefail
kind=$1 tool=$2 module=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$kind" = windows ]; then
    dump=$("$tool" -p "$module")
    exports=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
              grep -E '^\s+\[ *[0-9]+\] ' | awk '{print $NF}' | sort | tr '\n' ' ')
    [ "$exports" = "VSTPluginMain main " ] || fail "exports are '$exports'"
    imports=$(printf '%s\n' "$dump" | grep -oE 'DLL Name: .*' | sed 's/DLL Name: //' | sort -u)
    allowed='^(KERNEL32|USER32|GDI32|COMCTL32|COMDLG32|ADVAPI32|SHELL32|OLE32|msvcrt|WINMM|SHLWAPI)\.dll$'
    while read -r dll; do
        printf '%s\n' "$dll" | grep -qiE "$allowed" || fail "imports non-system DLL $dll"
    done <<< "$imports"
    echo "exports: $exports"
    echo "imports: $(echo $imports)"
else
    exports=$("$tool" -D --defined-only "$module" | awk '$2 ~ /^[TW]$/ {print $3}' | sort | tr '\n' ' ')
    [ "$exports" = "VSTPluginMain main " ] || fail "exports are '$exports'"
    echo "exports: $exports"
fi
