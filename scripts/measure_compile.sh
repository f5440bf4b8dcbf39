#!/usr/bin/env bash
# Measures what each compile of a build costs.
#
# As a compiler launcher it runs the compile under /usr/bin/time and appends
# one line to $MEASURE_COMPILE_LOG: the source, user CPU seconds, maximum
# resident memory in kB and wall seconds, tab-separated. A source under the
# build folder's parent (a preset's build folder) is logged relative to it,
# so that two trees' logs name the same file alike.
#
#   CCACHE_DISABLE=1 MEASURE_COMPILE_LOG=/tmp/a.tsv cmake -S . -B build-measure -G Ninja \
#     -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/measure_compile.sh"
#
# With --summary it reads one or two logs and prints, for each, the number of
# compiles, their total user CPU and the ten heaviest by memory; given two, also
# the user CPU of each over the sources present in both.
#
#   scripts/measure_compile.sh --summary /tmp/a.tsv /tmp/c.tsv
set -euo pipefail

if [ "${1:-}" != "--summary" ]; then
  : "${MEASURE_COMPILE_LOG:?set MEASURE_COMPILE_LOG to the log file}"
  source="?"
  previous=""
  for arg in "$@"; do
    if [ "$previous" = "-c" ]; then source="$arg"; fi
    previous="$arg"
  done
  root="$(dirname "$PWD")/"
  source="${source#"$root"}"
  # GNU time reads % in its format as a directive.
  exec /usr/bin/time -a -o "$MEASURE_COMPILE_LOG" -f "${source//%/%%}\t%U\t%M\t%e" -- "$@"
fi

shift
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 --summary <log> [<other log>]" >&2
  exit 2
fi
for log in "$@"; do
  echo "== $log"
  # A failed compile adds a line of its own to the log; only measurements count.
  awk -F'\t' 'NF == 4 {n++; user += $2} END {printf "compiles %d, user CPU %.1f s\n", n, user}' "$log"
  echo "heaviest by max RSS (MB, user s, source):"
  awk -F'\t' 'NF == 4 {printf "%8.0f %7.1f  %s\n", $3 / 1024, $2, $1}' "$log" | sort -rn | awk 'NR <= 10'
done
if [ $# -eq 2 ]; then
  awk -F'\t' '
    FNR == 1 { file++ }
    NF != 4 { next }
    file == 1 { first[$1] += $2; next }
    { second[$1] += $2 }
    END {
      for (s in first) if (s in second) { n++; a += first[s]; b += second[s] }
      printf "sources in both: %d, user CPU %.1f s in the first, %.1f s in the second (%.0f %%)\n",
        n, a, b, (a > 0 ? 100 * b / a : 0)
    }' "$@"
fi
