#!/usr/bin/env bash
# Headless start-up: the time from exec to exit of a run whose script only waits and quits,
# the time from the platform's start to the window's first frame (from the request trace),
# and the peak resident size, each the median of twenty runs.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

startup_runs=20

headless_startup_rows() {
	mkdir -p "$work/settings"
	printf 'wait\nquit\n' >"$work/quit.sim"
	local i start
	for ((i = 0; i < startup_runs; i++)); do
		start=$(now_ns)
		SIM_DISPLAY=headless SIM_SCRIPT=$work/quit.sim SIM_SETTINGS=$work/settings \
			SIM_TRACE=$work/trace /usr/bin/time -f %M -o "$work/rss" "$program"
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/exit_us"
		tail -1 "$work/rss" >>"$work/rss_kib"
		trace_times "$work/trace" frame | head -1 >>"$work/frame_us"
	done
	[[ $(wc -l <"$work/frame_us") -eq $startup_runs ]] \
		|| { echo "a headless run traced no frame" >&2; exit 1; }
	row "headless: exec to exit (ms, median of $startup_runs)" \
		"$(median <"$work/exit_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "headless: platform start to first frame (ms, median)" \
		"$(median <"$work/frame_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "headless: peak resident size (MiB, median)" \
		"$(median <"$work/rss_kib" | awk '{ printf "%.1f", $1 / 1024 }')"
}

headless_startup_rows
