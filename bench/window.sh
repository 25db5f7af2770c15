#!/usr/bin/env bash
# Start-up of the window display (the simulated screen in one window of the X desktop)
# against the display settings programs a user would pick instead and against its floor, an
# SDL2 window without GL of the same size whose content is drawn and shown: the time from just
# before exec to the first drawing after which the program's own window holds content
# (bench/watch/first_damage.c), and the peak resident size of it and the processes it starts
# once the window has settled.
#
# The main figures come from one long-running X server (-noreset) with a window manager and a
# session bus, as on a desktop: every program runs once first to warm the server up, then the
# programs take turns, one at a time, and ratios are taken per round. Beside them, ours and
# arandr on a fresh X server for every run, which is what a program pays the first time it
# starts on a server.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

bivisor_window=(env SIM_DISPLAY=window SIM_SETTINGS="$work/settings" "$program")

# "FIGURE NAME RATIO" for every peer, the figure a median, the ratio ours over its per round.
peer_figures() {
	local figure=$1 column=$2 name
	for name in "${peers[@]}"; do
		echo "$("$figure" "$work/warm.$name") $name" \
			"$(round_ratio "$work/warm.bivisor_window" "$work/warm.$name" "$column")"
	done | sort -n
}

warm_rows() {
	mkdir -p "$work/settings" "$work/floors"
	# shellcheck disable=SC2046
	cc -O2 -o "$work/floors/sdl_window" "$here/floors/sdl_window.c" \
		$(pkg-config --cflags --libs sdl2)
	start_desktop
	start_session_bus
	one_window_start bivisor_window >"$work/warm.size"
	local width height
	read -r width height < <(window_size "$work/warm.size")
	floor_sdl=("$work/floors/sdl_window" "$width" "$height" "$program_title")
	window_rounds warm bivisor_window floor_sdl "${peers[@]}"
	stop_session_bus
	stop_x
	local ours ours_file=$work/warm.bivisor_window floor_file=$work/warm.floor_sdl
	local measure="window, warm Xvfb with openbox: exec to its window's content (ms, median of $rounds)"
	ours=$(median_ms "$ours_file")
	row "$measure" "$ours" "SDL window ${width}x$height, drawn $(median_ms "$floor_file")" \
		"$(round_ratio "$ours_file" "$floor_file" 1)" "≤ 1.20 (floor)"
	peer_figures median_ms 1 | peer_rows "$measure" "$ours" "≤ 0.50 (fastest peer)" "≤ 0.25"
	measure="window, warm Xvfb with openbox: peak resident size with the processes it starts (MiB, median)"
	ours=$(median_mib "$ours_file")
	row "$measure" "$ours" "SDL window, drawn $(median_mib "$floor_file")" \
		"$(round_ratio "$ours_file" "$floor_file" 2)" "≤ 1.50 (floor)"
	peer_figures median_mib 2 | peer_rows "$measure" "$ours" "≤ 0.75 (smallest peer)" "≤ 0.25"
}

fresh_rows() {
	local name round
	for ((round = 0; round < rounds; round++)); do
		for name in bivisor_window arandr; do
			start_desktop
			one_window_start "$name" >>"$work/fresh.$name"
			stop_x
		done
	done
	local ours peer ours_file=$work/fresh.bivisor_window peer_file=$work/fresh.arandr
	ours=$(median_ms "$ours_file") peer=$(median_ms "$peer_file")
	row "window, fresh Xvfb with openbox: exec to its window's content (ms, median of $rounds)" \
		"$ours" "arandr $peer" "$(round_ratio "$ours_file" "$peer_file" 1)" -
	ours=$(median_mib "$ours_file") peer=$(median_mib "$peer_file")
	row "window, fresh Xvfb with openbox: peak resident size with the processes it starts (MiB, median)" \
		"$ours" "arandr $peer" "$(round_ratio "$ours_file" "$peer_file" 2)" -
}

warm_rows
fresh_rows
