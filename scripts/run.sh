#!/usr/bin/env bash
# Installs what is needed, builds everything and starts the program. The build
# is configured to install into ~/.local (`cmake --install build/run` puts the
# program, its desktop entry and its icon there).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
source scripts/jobs.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="${HOME}/.local"
cmake --build build/run -j "$JOBS"
exec build/run/src/hci/CorvaneApp "$@"
