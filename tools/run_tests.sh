#!/usr/bin/env bash
# Runs the tests of the three builds (the Windows ones under Wine) and prints
# one summary line. Names of builds as arguments run only those, e.g.
# `tools/run_tests.sh linux-asan` (no Wine needed for the native ones).
set -uo pipefail
. "$(dirname "$0")/lib/common.sh"

# A sanitizer's report ends the test that caused it, with a stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

builds=("$@")
[ "${#builds[@]}" -gt 0 ] || builds=(linux win32 win64)
total_passed=0
total_failed=0
failed_builds=()
for name in "${builds[@]}"; do
    echo "== test $name"
    log=$build_root/$name/ctest.log
    ( cd "$build_root/$name" && ctest --output-on-failure -j "${ZT_TEST_JOBS:-6}" --timeout 300 ) 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
    if [ -z "$summary" ]; then
        failed_builds+=("$name")
        total_failed=$((total_failed + 1))
        continue
    fi
    count=$(echo "$summary" | sed -E 's/.* out of ([0-9]+).*/\1/')
    failed=$(echo "$summary" | sed -E 's/.*, ([0-9]+) tests failed.*/\1/')
    total_passed=$((total_passed + count - failed))
    total_failed=$((total_failed + failed))
    [ "$status" -eq 0 ] || failed_builds+=("$name")
done

echo
[ "${#failed_builds[@]}" -eq 0 ] || echo "failing builds: ${failed_builds[*]}"
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ] && [ "${#failed_builds[@]}" -eq 0 ]
