#!/usr/bin/env bash
# Installs what is missing, builds what the program needs, and opens it:
#   scripts/run.sh          Selvane on build/WaterProperties.dat, a copy of
#                           examples/WaterProperties.dat made on the first run
#                           and kept with your edits (delete it to start afresh)
#   scripts/run.sh PATH     Selvane on the data file PATH
#   scripts/run.sh morvik   the Morvik host on the sample results file the build writes
# Without a display it builds nothing: it prints the program's own message
# (the same file the program is built with) and ends with status 1.
set -euo pipefail
usage="usage: scripts/run.sh [selvane | morvik | PATH-OF-A-DATA-FILE]"
target=${1:-selvane}
case "$target" in
  -h|--help) echo "$usage"; exit 0 ;;
  selvane|morvik) ;;
  -*) echo "$usage" >&2; exit 2 ;;
  # A data file named by the user, taken from where they stand.
  *) target=$(realpath -m -- "$target")
     [ -d "$target" ] && { echo "$target is a folder, not a data file." >&2; exit 2; } ;;
esac
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The programs' own rule: a display is named by one of these, set and not empty.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  case "$target" in
    morvik) cat tools/morvik-host/NoDisplay.txt >&2 ;;
    *) cat selvane/NoDisplay.txt >&2 ;;
  esac
  exit 1
fi

build=${BUILD_DIR:-build}
case "$target" in
  selvane)
    scripts/build.sh selvane
    # Selvane writes every change at once: edit a copy, not the shipped sample.
    # The copy stays from run to run, so the edits of the last run are kept.
    copy="$PWD/$build/WaterProperties.dat"
    if [ -e "$copy" ]; then
      echo "Editing $copy (your copy; delete it to start again from the sample)."
    else
      cp examples/WaterProperties.dat "$copy"
      echo "Editing $copy, a new copy of examples/WaterProperties.dat."
    fi
    exec "$build/selvane/selvane" -f "$copy" ;;
  morvik)
    # The host loads libmorvik.so, which runs morvik-probe on the file.
    scripts/build.sh morvik-host morvik morvik-probe sample_results
    exec "$build/tools/morvik-host" "$PWD/$build/tools/sample_results.hdf" ;;
  *)
    scripts/build.sh selvane
    exec "$build/selvane/selvane" -f "$target" ;;
esac
