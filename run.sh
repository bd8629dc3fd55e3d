#!/usr/bin/env bash
# One entry for building, the demo and the tests.
#   ./run.sh demo    set up, build both DLLs and put the plug-in to work
#   ./run.sh test    set up, build everything and run every test
#   ./run.sh build   set up and build the three builds
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
. tools/lib/common.sh

command=${1:-}
case "$command" in
demo)
    bash tools/setup.sh
    build_all
    with_wine tools/demo.sh
    ;;
test)
    bash tools/setup.sh
    build_all
    with_wine tools/run_tests.sh
    ;;
build)
    bash tools/setup.sh
    build_all
    ;;
*)
    echo "usage: ./run.sh demo|test|build" >&2
    exit 2
    ;;
esac
