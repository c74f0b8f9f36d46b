#!/usr/bin/env bash
# Installs what is missing, builds, and starts the English edition.
# Set EDITION=it to start the Italian one. Needs a display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target compressor-en compressor-it

exec "build/release/app/compressor-${EDITION:-en}"
