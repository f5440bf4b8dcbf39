#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Usage: scripts/test.sh [preset [labels]]   preset: default, asan or tsan;
# labels: a ctest label expression, such as 'local_db|cashier' (all when left out).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
labels="${2:-}"
bash scripts/setup.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" ${labels:+-L "$labels"}
