#!/usr/bin/env bash
# Timed behaviour, in both displays: the widening after a click on "Dual Head" (138 steps of
# one pixel, a millisecond apart, so 139 ms with the pause before the first step), and the
# test action, which keeps the tried mode for five seconds before it restores the old one.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

motion_runs=5

# Runs the program once on the script in the given display; the trace is left in $work/trace.
scripted_run() {
	mkdir -p "$work/settings"
	(cd "$work" && SIM_DISPLAY=$1 SIM_SCRIPT=$2 SIM_TRACE=$work/trace \
		SIM_SETTINGS=$work/settings "$program")
}

# Prints "WHOLE_US LONGEST_STEP_US" for one widening, from the trace's frame records: the
# window's first frame, then one for each of the 138 steps. The whole runs from the first
# step's frame to the last one's (137 pauses, so 137 ms at best), the longest step is the
# longest time between two of them.
one_widening() {
	printf 'wait\nclick "Dual Head"\nwait\nquit\n' >"$work/widen.sim"
	scripted_run "$1" "$work/widen.sim"
	trace_times "$work/trace" frame | awk '
		NR == 2 { first = $1 }
		NR > 2 && $1 - last > longest { longest = $1 - last }
		{ last = $1 }
		END {
			if (NR != 139) { print "expected 139 frames, traced " NR > "/dev/stderr"; exit 1 }
			print last - first, longest
		}'
}

# The pauses alone, in this run, so that the widening can be read against what the machine
# gives a thread that only sleeps (bench/widening_pauses.cpp).
pauses_row() {
	local median_ms
	median_ms=$("$build/bench/widening_pauses" --benchmark_format=csv \
		--benchmark_report_aggregates_only=true 2>/dev/null \
		| awk -F, '$1 ~ /_median"$/ && $5 == "ms" { printf "%.1f", $3 }')
	[[ -n $median_ms ]] || { echo "widening_pauses reported no median in ms" >&2; exit 1; }
	row "widening floor: 137 pauses of 1 ms alone (ms, median of 5)" "$median_ms" - - "137 ms"
}

widening_rows() {
	local display i file
	for display in headless window; do
		file=$work/widen.$display
		for ((i = 0; i < motion_runs; i++)); do one_widening "$display"; done >"$file"
		row "widening, $display: first to last of 138 steps (ms, median of $motion_runs)" \
			"$(cut -d' ' -f1 "$file" | median | awk '{ printf "%.1f", $1 / 1000 }')" - - \
			"137 ms, ≤ 143.9"
		row "widening, $display: longest step (ms, worst of $motion_runs)" \
			"$(cut -d' ' -f2 "$file" | sort -n | tail -1 | awk '{ printf "%.2f", $1 / 1000 }')" \
			- - "1 ms"
	done
}

# The time between the test action's two mode changes: the tried mode and the restore.
restore_rows() {
	printf 'wait\nclick "test"\nalert "OK"\nwait\nquit\n' >"$work/test.sim"
	local display
	for display in headless window; do
		scripted_run "$display" "$work/test.sim"
		row "test action, $display: tried mode kept (s)" \
			"$(trace_times "$work/trace" set_mode | awk 'NR == 1 { first = $1 }
				NR == 2 { printf "%.4f", ($1 - first) / 1e6 }')" - - "5.000 s"
	done
}

start_x
pauses_row
widening_rows
restore_rows
