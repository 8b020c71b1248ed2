#!/usr/bin/env bash
# Sets up the machine, builds everything with the sanitizers, gives every fuzz target a short
# run on its seeds, builds the optimised program as the run command does, and runs every test
# through CTest (whose summary ends the output).
#   tools/test.sh            the whole run, as CI does
#   tools/test.sh <filter>   the quick inner loop: no fuzz pass, only the tests whose names
#                            ("<program>:<Suite>.<Test>") match the regular expression (ctest -R),
#                            e.g. 'AtomicFile|XmlDocument'
# The whole run starts each test program once per test suite; the quick loop once per test.
set -euo pipefail
cd "$(dirname "$0")/.."
filter="${1:-}"
./tools/setup.sh --test
. tools/test_tree.sh
configure_test_tree
cmake --build build/test
if [ -z "$filter" ]; then
  GW_FUZZ_SEED=1 GW_FUZZ_JOBS="${GW_FUZZ_JOBS:-$(nproc)}" ./tools/fuzz.sh 10
  . tools/release_tree.sh
  build_release_program
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test
status=0
if [ -n "$filter" ]; then
  GW_CTEST_EACH_TEST=1 ctest --output-on-failure -j"$(nproc)" --no-tests=error -R "$filter" || status=$?
else
  ctest --output-on-failure -j"$(nproc)" || status=$?
fi
# A suite passes with skipped tests in it: name them, as a per-test entry would show them.
skipped=$(grep -ohE '^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)' Testing/Temporary/LastTest.log 2>/dev/null |
  sed -E 's/^\[  SKIPPED \] ([^ ]+) .*/\1/' | sort -u || true)
if [ -n "$skipped" ]; then
  echo "Skipped tests (their reasons are in build/test/Testing/Temporary/LastTest.log):"
  printf '  %s\n' $skipped
fi
exit $status
