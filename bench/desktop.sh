#!/usr/bin/env bash
# Start-up of the desktop display (every window of the program a window of the X desktop)
# against the display settings programs a user would pick instead, on one long-running X
# server with a session bus as window.sh measures them: the time from just before exec to the
# first drawing into the program's window, and the peak resident size once it has settled.
# Beside them, the floors on the same server: a bare xcb window, an SDL2 window without GL (what the window
# display starts with), and fontconfig's start (a process of its own that prints its time);
# and the processor time the desktop display uses over ten seconds of idling.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

desktop_runs=10
idle_seconds=10
floors=$work/floors

bivisor_desktop=(env SIM_DISPLAY=desktop SIM_SETTINGS="$work/settings" "$program")
floor_xcb=("$floors/xcb_window")
floor_sdl=("$floors/sdl_window")

build_floors() {
	mkdir -p "$floors"
	local floor
	for floor in xcb_window:xcb sdl_window:sdl2 fontconfig_start:fontconfig; do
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

desktop_rows() {
	mkdir -p "$work/settings"
	build_floors
	start_x
	start_session_bus
	local starters=(bivisor_desktop "${peers[@]}" floor_xcb floor_sdl) name i
	for name in "${starters[@]}"; do
		one_window_start "$name" >/dev/null
	done
	for ((i = 0; i < desktop_runs; i++)); do
		for name in "${starters[@]}"; do
			one_window_start "$name" >>"$work/desktop.$name"
		done
		"$floors/fontconfig_start" >>"$work/desktop.fontconfig"
	done
	local idle
	idle=$(idle_share)
	stop_session_bus
	stop_x
	local ours
	ours=$(median_ms "$work/desktop.bivisor_desktop")
	for name in "${peers[@]}"; do echo "$(median_ms "$work/desktop.$name") $name"; done \
		| sort -n | peer_rows "desktop, warm X server: exec to first drawing (ms, median of $desktop_runs)" \
			"$ours" "≤ 0.25 (fastest peer)"
	ours=$(median_mib "$work/desktop.bivisor_desktop")
	for name in "${peers[@]}"; do echo "$(median_mib "$work/desktop.$name") $name"; done \
		| sort -n | peer_rows "desktop, warm X server: peak resident size (MiB, median)" \
			"$ours" "≤ 0.50 (smallest peer)"
	row "desktop, warm X server: SIGTERM to the process's end (ms, median of $desktop_runs)" \
		"$(median_end_ms "$work/desktop.bivisor_desktop")" - - "≤ 100"
	row "idle CPU over ${idle_seconds} s, desktop (% of a core)" "$idle" - - "0 %"
	row "floor, warm X server: a bare xcb window, exec to first drawing (ms, median)" \
		"$(median_ms "$work/desktop.floor_xcb")" - - -
	row "floor: a bare xcb window, peak resident size (MiB, median)" \
		"$(median_mib "$work/desktop.floor_xcb")" - - -
	row "floor, warm X server: an SDL2 window without GL, exec to first drawing (ms, median)" \
		"$(median_ms "$work/desktop.floor_sdl")" - - -
	row "floor: an SDL2 window without GL, peak resident size (MiB, median)" \
		"$(median_mib "$work/desktop.floor_sdl")" - - -
	row "floor: fontconfig's start and one match (ms, median of $desktop_runs)" \
		"$(median_ms "$work/desktop.fontconfig")" - - -
}

desktop_rows
