#!/usr/bin/env bash
# Idle CPU: the processor time a started program uses over ten seconds with its window open
# and nothing happening, as a share of one core. The three programs idle side by side.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

idle_seconds=10

# A headless run stays up as long as its script does; this one outlasts the measurement.
idle_script() { printf 'wait\nsleep %d\nquit\n' $(( (idle_seconds + 5) * 1000 )); }

idle_rows() {
	mkdir -p "$work/settings"
	idle_script >"$work/idle.sim"
	SIM_DISPLAY=headless SIM_SCRIPT=$work/idle.sim SIM_SETTINGS=$work/settings "$program" &
	local headless=$!
	SIM_DISPLAY=window SIM_SETTINGS=$work/settings "$program" 2>/dev/null &
	local window=$!
	arandr >/dev/null 2>&1 &
	local peer=$!
	wait_for_map && wait_for_map
	sleep 1
	local pid before=()
	for pid in "$headless" "$window" "$peer"; do before+=("$(cpu_ticks "$pid")"); done
	sleep "$idle_seconds"
	local used=() i=0 ticks
	ticks=$(getconf CLK_TCK)
	for pid in "$headless" "$window" "$peer"; do
		used+=("$(awk -v a="${before[i]}" -v b="$(cpu_ticks "$pid")" -v t="$ticks" \
			-v s="$idle_seconds" 'BEGIN { printf "%.2f", (b - a) * 100 / (t * s) }')")
		i=$((i + 1))
	done
	kill "$headless" "$window" "$peer"
	wait "$headless" "$window" "$peer" 2>/dev/null || true
	row "idle CPU over ${idle_seconds} s, headless (% of a core)" "${used[0]}" - - "0 %"
	row "idle CPU over ${idle_seconds} s, window (% of a core)" "${used[1]}" "arandr ${used[2]}" - "0 %"
}

start_x
idle_rows
