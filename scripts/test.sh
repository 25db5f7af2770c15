#!/usr/bin/env bash
# Builds and runs every test, then builds again with the address and undefined-behaviour
# sanitizers and runs every test there. Fails when any test in either build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

status=0
(cd build && ctest --output-on-failure -j"$(nproc)") || status=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIVISOR_SANITIZE=address,undefined
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --output-on-failure -j"$(nproc)") || status=1

exit "$status"
