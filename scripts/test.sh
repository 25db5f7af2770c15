#!/usr/bin/env bash
# Builds and runs every test, then builds again with the address and undefined-behaviour
# sanitizers and runs every test there, and a third time with the thread sanitizer for the
# loopers, the server and one end-to-end scenario. Fails when any test in any build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

# The end-to-end tests drive real X servers and real programs on a machine that may be
# loaded; a test that fails is run once more, and one that fails twice fails the run.
retry=(--repeat until-pass:2)

status=0
(cd build && ctest --output-on-failure --no-tests=error "${retry[@]}" -j"$(nproc)") || status=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIVISOR_SANITIZE=address,undefined -DBIVISOR_TESTS=ON
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --output-on-failure "${retry[@]}" -j"$(nproc)") || status=1

tsan_tests='^(LooperTest|WindowTest|AlertTest|ApplicationTest|RoutingTest|ServerTest|WorkspaceStart|StoredDefaultsTest|ScriptRunnerTest|CardSeamTest)\.|^HeadPanel\.DualWidensSwitchExchangesSingleNarrows$|^RandrTest\.(TheCardReportsOnlyChangesMadeByOthers|AnOutsideChangeIsWhatALaterTestPutsBack)$'
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIVISOR_SANITIZE=thread -DBIVISOR_TESTS=ON
cmake --build build-tsan -j"$(nproc)" --target bivisor-setup test_platform_kit \
	test_platform_server test_platform_card test_platform_automation test_e2e test_randr
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../scripts/tsan.supp" \
	ctest --output-on-failure "${retry[@]}" -j"$(nproc)" -R "$tsan_tests") || status=1

exit "$status"
