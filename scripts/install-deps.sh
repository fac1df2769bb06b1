#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang clang-format pkg-config git
  libboost-dev libboost-thread-dev libboost-chrono-dev libboost-date-time-dev
  libxerces-c-dev libhpdf-dev libhidapi-dev libcurl4-gnutls-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libclang-rt-14-dev
  poppler-utils desktop-file-utils locales
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins xvfb xauth fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
