#!/usr/bin/env bash
# Configures and builds into ./build (or $BUILD_DIR): the targets named on the
# command line, or everything.
#   scripts/build.sh                      everything, every test program included
#   scripts/build.sh selvane morvik-host  those targets and what they need
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
[ $# -eq 0 ] || set -- --target "$@"
cmake -S . -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)" "$@"
