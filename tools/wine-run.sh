#!/usr/bin/env bash
# Runs one Windows program under Wine: the emulator CMake puts before every
# test program of the Windows builds. Once in a long while on a busy machine,
# Wine fails to start the program at all ("Application could not be started
# ... ShellExecuteEx failed: Internal error."), before any of its code runs.
# Such a start, and only such a start, is tried again; whatever the program
# itself does, passes or fails, counts the first time. Output passes through
# as it comes.
set -u

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# Nothing but Wine's lines about the failed start (and blank lines).
failed_to_start() {
    grep -q '^Application could not be started' "$out" "$err" &&
        ! cat "$out" "$err" |
            grep -v -e '^Application could not be started, or no application associated' \
                -e '^ShellExecuteEx failed' -e '^[[:space:]]*$' | grep -q .
}

for attempt in 1 2 3; do
    exec 3> >(tee "$err" >&2)
    error_copy=$!
    wine "$@" 2>&3 | tee "$out"
    status=${PIPESTATUS[0]}
    exec 3>&-
    wait "$error_copy"
    if [ "$status" -eq 0 ] || [ "$attempt" -eq 3 ] || ! failed_to_start; then
        exit "$status"
    fi
    echo "wine-run: Wine could not start $1; starting it again" >&2
    sleep 1
done
