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
# The heaviest test files take over 2 GB each to compile: no more jobs than the
# memory holds, or the kernel kills the compiler.
mem_jobs=$(( $(awk '/MemTotal/ {print int($2 / 1024)}' /proc/meminfo) / 2500 ))
if (( mem_jobs < 1 )); then mem_jobs=1; fi
if (( jobs > mem_jobs )); then jobs="$mem_jobs"; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" ${labels:+-L "$labels"}
