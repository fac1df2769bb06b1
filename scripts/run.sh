#!/usr/bin/env bash
# Installs what is needed, builds everything, installs the program for the
# user (program, libraries, manual, desktop entry and icon under ~/.local, so
# that the desktop's menu shows it; no root needed) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
source scripts/jobs.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="${HOME}/.local"
cmake --build build/run -j "$JOBS"
cmake --install build/run >/dev/null
exec build/run/src/hci/CorvaneApp "$@"
