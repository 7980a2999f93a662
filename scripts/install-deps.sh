#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with.
# libtirpc-dev brings the static XDR routines that Morvik's helper program
# links with HDF4's static archives.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev libxcb1-dev libhdf4-dev hdf4-tools zlib1g-dev libtirpc-dev
          libgtest-dev libbenchmark-dev xvfb xauth valgrind)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
