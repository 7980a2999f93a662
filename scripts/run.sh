#!/usr/bin/env bash
# Installs what is missing, builds, and opens Selvane on the sample data file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build=${BUILD_DIR:-build}
cp examples/WaterProperties.dat "$build/WaterProperties.dat"
exec "$build/selvane/selvane" -f "$PWD/$build/WaterProperties.dat"
