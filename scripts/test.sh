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
# On CI (CI=true) the three builds use the CI build type, which compiles in a little over half
# the CPU time of RelWithDebInfo; elsewhere they keep RelWithDebInfo, so that build/ stays what
# scripts/run.sh builds.
set -euo pipefail
cd "$(dirname "$0")/.."
build_type=RelWithDebInfo
[[ ${CI:-} == true ]] && build_type=CI

jobs=$(nproc)
status=0
retried=()
phases=()

# Sets cpu to the CPU seconds (user and system) of every child waited for so far; `times`
# must run in this shell, not in a subshell, to see them.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
read_cpu() {
	times > "$times_file"
	cpu=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m");
		printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
}

# phase NAME: ends the phase that began at the last call (or at the start), noting its wall
# and CPU time under NAME, so that the run ends by showing where its time went.
read_cpu
phase_wall=$SECONDS
phase_cpu=$cpu
phase() {
	read_cpu
	phases+=("$(printf '%-30s %5d s wall %6d s CPU' "$1" $((SECONDS - phase_wall)) \
		$((cpu - phase_cpu)))")
	phase_wall=$SECONDS
	phase_cpu=$cpu
}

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

scripts/setup.sh test "$build_type"
phase "packages and build"
run_tests build retry || status=1
phase "tests"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE="$build_type" -DBIVISOR_SANITIZE=address,undefined -DBIVISOR_TESTS=ON
cmake --build build-asan -j"$jobs"
phase "address+UB sanitizer build"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 run_tests build-asan retry || status=1
phase "address+UB sanitizer tests"

tsan_tests='^(LooperTest|WindowTest|AlertTest|ApplicationTest|RoutingTest|ServerTest|WorkspaceStart|StoredDefaultsTest|ScriptRunnerTest|CardSeamTest)\.|^HeadPanel\.DualWidensSwitchExchangesSingleNarrows$|^RandrTest\.(TheCardReportsOnlyChangesMadeByOthers|AnOutsideChangeIsWhatALaterTestPutsBack)$'
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE="$build_type" -DBIVISOR_SANITIZE=thread -DBIVISOR_TESTS=ON
cmake --build build-tsan -j"$jobs" --target bivisor-setup test_platform_kit \
	test_platform_server test_platform_card test_platform_automation test_e2e test_randr
phase "thread sanitizer build"
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp" \
	run_tests build-tsan no-retry -R "$tsan_tests" || status=1
phase "thread sanitizer tests"

printf '%s\n' "${phases[@]}"

if (( ${#retried[@]} > 0 )); then
	echo "These end-to-end tests failed once and were run again:"
	printf '  %s\n' "${retried[@]}"
fi
exit "$status"
