#!/usr/bin/env bash
# Installs what is needed, builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
source scripts/jobs.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF
cmake --build build/run -j "$JOBS"
if [ -x build/run/src/hci/CorvaneApp ]; then
  exec build/run/src/hci/CorvaneApp "$@"
fi
echo "The libraries are built in build/run; the desktop program is not part of this version yet."
