#!/usr/bin/env bash
# Runs the spooler suite where a private cupsd can start: the CUPS programs
# are installed and this is root (cupsd runs a backend of 0700 as root, which
# delivers a raw job byte for byte). Exits 77 (skipped) elsewhere.
set -uo pipefail
PATH="$PATH:/usr/sbin:/sbin"
for tool in cupsd lpadmin; do
  if ! command -v "$tool" >/dev/null; then
    echo "spooler tests skipped: $tool is not installed (bash scripts/setup.sh)"
    exit 77
  fi
done
if [ ! -x /usr/lib/cups/daemon/cups-exec ]; then
  echo "spooler tests skipped: /usr/lib/cups/daemon/cups-exec is missing (bash scripts/setup.sh)"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "spooler tests skipped: a private cupsd runs its backend as root only"
  exit 77
fi
export PATH
exec "$@"
