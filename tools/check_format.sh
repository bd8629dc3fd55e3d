#!/usr/bin/env bash
# Checks that the C++ sources are formatted as .clang-format says, with
# Debian's clang-format. Mend a file with `clang-format -i FILE`. Code under
# third_party/ is kept as its authors wrote it and is not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is missing (tools/setup.sh installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.cc' '*.c' '*.h' '*.hpp' ':!:third_party/')
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
    echo "check_format: not formatted as .clang-format says (clang-format -i FILE mends):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check_format: ${#files[@]} files formatted"
