#!/usr/bin/env bash
# The window's start with a card of 100,000 modes, from the Google Benchmark program built
# beside the others.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

modes_rows() {
	local median_ms
	median_ms=$("$build/bench/many_modes" --benchmark_format=csv --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true 2>/dev/null \
		| awk -F, '$1 ~ /_median"$/ && $5 == "ms" { printf "%.1f", $3 }')
	[[ -n $median_ms ]] || { echo "many_modes reported no median in ms" >&2; exit 1; }
	row "window start, 100,000 modes listed (ms, median of 5 repetitions)" "$median_ms" - - -
}

modes_rows
