#!/usr/bin/env bash
# Start-up of the desktop display (every window of the program a window of the X desktop) on
# one long-running X server with a window manager and a session bus, as window.sh measures
# the window display: the time from just before exec to the first drawing after which the
# program's own window holds content, and the peak resident size of it and the processes it
# starts once it has settled, beside the display settings programs a user would pick instead
# and beside the floor, a bare xcb window of the program's window size that sends its content
# in one PutImage; every program once a round, ratios taken per round. Beside them,
# fontconfig's start (a process of its own that prints its time) and the processor time the
# desktop display uses over ten seconds of idling.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

idle_seconds=10
floors=$work/floors

bivisor_desktop=(env SIM_DISPLAY=desktop SIM_SETTINGS="$work/settings" "$program")

build_floors() {
	mkdir -p "$floors"
	local floor
	for floor in xcb_window:xcb fontconfig_start:fontconfig; do
		# shellcheck disable=SC2046
		cc -O2 -o "$floors/${floor%%:*}" "$here/floors/${floor%%:*}.c" \
			$(pkg-config --cflags --libs "${floor##*:}")
	done
}

# The share of a core the desktop display uses while idle, once its window is up.
idle_share() {
	drain_events
	"${bivisor_desktop[@]}" >/dev/null 2>&1 &
	local pid=$! before
	wait_for_map || { kill "$pid"; return 1; }
	sleep 1
	before=$(cpu_ticks "$pid")
	sleep "$idle_seconds"
	awk -v a="$before" -v b="$(cpu_ticks "$pid")" -v t="$(getconf CLK_TCK)" -v s="$idle_seconds" \
		'BEGIN { printf "%.2f", (b - a) * 100 / (t * s) }'
	kill "$pid"
	wait "$pid" 2>/dev/null || true
}

# "FIGURE NAME RATIO" for every peer, the figure a median, the ratio ours over its per round.
peer_figures() {
	local figure=$1 column=$2 name
	for name in "${peers[@]}"; do
		echo "$("$figure" "$work/desktop.$name") $name" \
			"$(round_ratio "$work/desktop.bivisor_desktop" "$work/desktop.$name" "$column")"
	done | sort -n
}

desktop_rows() {
	mkdir -p "$work/settings"
	build_floors
	start_desktop
	start_session_bus
	one_window_start bivisor_desktop >"$work/desktop.size"
	local width height
	read -r width height < <(window_size "$work/desktop.size")
	floor_xcb=("$floors/xcb_window" "$width" "$height" "$program_title")
	window_rounds desktop bivisor_desktop floor_xcb "${peers[@]}"
	local i
	for ((i = 0; i < rounds; i++)); do
		"$floors/fontconfig_start" >>"$work/desktop.fontconfig"
	done
	local idle
	idle=$(idle_share)
	stop_session_bus
	stop_x
	local ours ours_file=$work/desktop.bivisor_desktop floor_file=$work/desktop.floor_xcb
	local measure="desktop, warm Xvfb with openbox: exec to its window's content (ms, median of $rounds)"
	ours=$(median_ms "$ours_file")
	row "$measure" "$ours" "xcb window ${width}x$height + one PutImage $(median_ms "$floor_file")" \
		"$(round_ratio "$ours_file" "$floor_file" 1)" "≤ 1.30 (floor)"
	peer_figures median_ms 1 | peer_rows "$measure" "$ours" -
	measure="desktop, warm Xvfb with openbox: peak resident size with the processes it starts (MiB, median)"
	ours=$(median_mib "$ours_file")
	peer_figures median_mib 2 | peer_rows "$measure" "$ours" "≤ 0.45 (smallest peer)"
	row "$measure" "$ours" "xcb window + one PutImage $(median_mib "$floor_file")" \
		"$(round_ratio "$ours_file" "$floor_file" 2)" -
	row "desktop, warm Xvfb with openbox: SIGTERM to the process's end (ms, median of $rounds)" \
		"$(median_end_ms "$ours_file")" - - "≤ 100"
	row "idle CPU over ${idle_seconds} s, desktop (% of a core)" "$idle" - - "0 %"
	row "floor: fontconfig's start and one match (ms, median of $rounds)" \
		"$(median_ms "$work/desktop.fontconfig")" - - -
}

desktop_rows
