# Timed behaviour, in both displays: the widening after a click on "Dual Head" (138 steps of
# one pixel, a millisecond apart, so 139 ms with the pause before the first step), and the
# test action, which keeps the tried mode for five seconds before it restores the old one.
# Sourced by run.sh once the private X server runs.

motion_runs=5

# Runs the program once on the script in the given display; the trace is left in $work/trace.
scripted_run() {
	mkdir -p "$work/settings"
	(cd "$work" && SIM_DISPLAY=$1 SIM_SCRIPT=$2 SIM_TRACE=$work/trace \
		SIM_SETTINGS=$work/settings "$program")
}

# Prints "WHOLE_US LONGEST_STEP_US" for one widening. The whole runs from the dump written just
# before the click to the one written once every looper is idle again, by the files' times,
# which the kernel keeps to a few milliseconds; the steps are the frame records after the
# window's first.
one_widening() {
	printf 'wait\ndump "before.json"\nclick "Dual Head"\nwait\ndump "after.json"\nquit\n' \
		>"$work/widen.sim"
	scripted_run "$1" "$work/widen.sim"
	local whole
	whole=$(( ($(date -r "$work/after.json" +%s%N) - $(date -r "$work/before.json" +%s%N)) / 1000 ))
	trace_times "$work/trace" frame | awk -v whole="$whole" '
		NR > 2 && $1 - last > longest { longest = $1 - last }
		{ last = $1 }
		END { print whole, longest }'
}

widening_rows() {
	local display i file
	for display in headless window; do
		file=$work/widen.$display
		for ((i = 0; i < motion_runs; i++)); do one_widening "$display"; done >"$file"
		row "widening, $display: whole (ms, median of $motion_runs)" \
			"$(cut -d' ' -f1 "$file" | median | awk '{ printf "%.1f", $1 / 1000 }')" - - "139 ms"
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
