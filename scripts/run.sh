#!/usr/bin/env bash
# Installs what is missing, builds, and opens a program on a sample:
#   scripts/run.sh          Selvane on a copy of examples/WaterProperties.dat
#   scripts/run.sh morvik   the Morvik host on the sample results file the build writes
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build=${BUILD_DIR:-build}
case "${1:-selvane}" in
  selvane)
    # Selvane writes every change at once: edit a copy, not the shipped sample.
    cp examples/WaterProperties.dat "$build/WaterProperties.dat"
    exec "$build/selvane/selvane" -f "$PWD/$build/WaterProperties.dat" ;;
  morvik)
    exec "$build/tools/morvik-host" "$PWD/$build/tools/sample_results.hdf" ;;
  *)
    echo "usage: scripts/run.sh [selvane|morvik]" >&2; exit 2 ;;
esac
