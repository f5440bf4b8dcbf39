#!/usr/bin/env bash
# Runs a test program in a network namespace of its own with only loopback up,
# so that the till's server scan (broadcast and multicast) reaches no real
# network. Exits 77 (skipped) where no namespace can be made.
set -uo pipefail

if ! command -v unshare >/dev/null || ! command -v ip >/dev/null; then
  echo "start tests skipped: unshare or ip is missing (bash scripts/setup.sh)"
  exit 77
fi
if ! unshare -n true 2>/dev/null; then
  echo "start tests skipped: no network namespace can be made here (needs root)"
  exit 77
fi
exec unshare -n bash -c 'ip link set lo up && exec "$@"' isolated "$@"
