#!/usr/bin/env bash
# Builds and runs every test, then builds again with the address and undefined-behaviour
# sanitizers and runs every test there, and a third time with the thread sanitizer for the
# loopers, the server and one end-to-end scenario. Fails when any test in any build fails.
#
# The end-to-end tests (ctest label "e2e") drive real X servers and the real program on a
# machine that may be loaded: one of them that fails is run once more, outside the thread
# sanitizer's build, and every test that needed that second run is listed at the end. Any
# other test that fails once fails the run.
#
# On CI (CI=true) the three builds use the CI build type, which compiles in about half the time
# of RelWithDebInfo; elsewhere they keep RelWithDebInfo, so that build/ stays what
# scripts/run.sh builds.
set -euo pipefail
cd "$(dirname "$0")/.."
build_type=RelWithDebInfo
[[ ${CI:-} == true ]] && build_type=CI
scripts/setup.sh test "$build_type"

jobs=$(nproc)
status=0
retried=()

# run_tests DIR RETRY [CTEST ARGUMENTS...]: runs the tests of the build in DIR; with RETRY
# "retry", the end-to-end tests among those that failed are run a second time.
run_tests() {
	local dir=$1 retry=$2
	shift 2
	(cd "$dir" && ctest --output-on-failure --no-tests=error -j"$jobs" "$@") && return 0
	[[ $retry == retry ]] || return 1

	local failed=() end_to_end=() again=() others=() name
	mapfile -t failed < <(cut -d: -f2- "$dir/Testing/Temporary/LastTestsFailed.log")
	mapfile -t end_to_end < <(cd "$dir" && ctest -N -L '^e2e$' "$@" |
		sed -n 's/^ *Test *#[0-9]*: //p')
	for name in "${failed[@]}"; do
		if printf '%s\n' "${end_to_end[@]}" | grep -qxF -- "$name"; then
			again+=("$name")
		else
			others+=("$name")
		fi
	done
	(( ${#again[@]} > 0 )) || return 1

	echo "Running again the end-to-end tests that failed in $dir: ${again[*]}"
	retried+=("${again[@]/#/$dir: }")
	local pattern
	pattern=$(printf '%s\n' "${again[@]}" | sed 's/[][\.*^$+?(){}|]/\\&/g' | paste -sd'|')
	(cd "$dir" && ctest --output-on-failure -j"$jobs" -R "^($pattern)\$") || return 1
	(( ${#others[@]} == 0 ))
}

run_tests build retry || status=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE="$build_type" -DBIVISOR_SANITIZE=address,undefined -DBIVISOR_TESTS=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 run_tests build-asan retry || status=1

tsan_tests='^(LooperTest|WindowTest|AlertTest|ApplicationTest|RoutingTest|ServerTest|WorkspaceStart|StoredDefaultsTest|ScriptRunnerTest|CardSeamTest)\.|^HeadPanel\.DualWidensSwitchExchangesSingleNarrows$|^RandrTest\.(TheCardReportsOnlyChangesMadeByOthers|AnOutsideChangeIsWhatALaterTestPutsBack)$'
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE="$build_type" -DBIVISOR_SANITIZE=thread -DBIVISOR_TESTS=ON
cmake --build build-tsan -j"$jobs" --target bivisor-setup test_platform_kit \
	test_platform_server test_platform_card test_platform_automation test_e2e test_randr
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp" \
	run_tests build-tsan no-retry -R "$tsan_tests" || status=1

if (( ${#retried[@]} > 0 )); then
	echo "These end-to-end tests failed once and were run again:"
	printf '  %s\n' "${retried[@]}"
fi
exit "$status"
