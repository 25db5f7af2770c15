#!/usr/bin/env bash
# The cost of an Output choice, from the Google Benchmark program built beside the others.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

rebuild_rows() {
	local median_us
	median_us=$("$build/bench/output_rebuild" --benchmark_format=csv --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true 2>/dev/null \
		| awk -F, '$1 ~ /_median"$/ && $5 == "us" { printf "%.1f", $3 }')
	[[ -n $median_us ]] || { echo "output_rebuild reported no median in µs" >&2; exit 1; }
	row "Output choice rebuild (µs, median of 5 repetitions)" "$median_us" - - "< 1000 µs"
}

rebuild_rows
