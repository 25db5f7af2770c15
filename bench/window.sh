#!/usr/bin/env bash
# Start-up in a real window against the display settings programs a user would pick instead:
# the time from just before exec to the first drawing into the program's main top-level
# window (bench/watch/first_damage.c), and the peak resident size once the window has settled.
#
# The main figures come from one long-running X server (-noreset) with a session bus, as on a
# desktop: every program runs once first to warm the server up, then the programs take turns,
# one at a time. Beside them, ours and arandr on a fresh X server for every run, which is what
# a program pays the first time it starts on a server.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

window_runs=10

bivisor_window=(env SIM_DISPLAY=window SIM_SETTINGS="$work/settings" "$program")

warm_rows() {
	mkdir -p "$work/settings"
	start_x
	start_session_bus
	local name i
	for name in bivisor_window "${peers[@]}"; do
		one_window_start "$name" >/dev/null
	done
	for ((i = 0; i < window_runs; i++)); do
		for name in bivisor_window "${peers[@]}"; do
			one_window_start "$name" >>"$work/warm.$name"
		done
	done
	stop_session_bus
	stop_x
	local ours
	ours=$(median_ms "$work/warm.bivisor_window")
	for name in "${peers[@]}"; do echo "$(median_ms "$work/warm.$name") $name"; done \
		| sort -n | peer_rows "window, warm X server: exec to first drawing (ms, median of $window_runs)" \
			"$ours" "≤ 0.50 (fastest peer)" "≤ 0.25"
	ours=$(median_mib "$work/warm.bivisor_window")
	for name in "${peers[@]}"; do echo "$(median_mib "$work/warm.$name") $name"; done \
		| sort -n | peer_rows "window, warm X server: peak resident size (MiB, median)" \
			"$ours" "≤ 0.75 (smallest peer)" "≤ 0.25"
}

fresh_rows() {
	local name i
	for ((i = 0; i < window_runs; i++)); do
		for name in bivisor_window arandr; do
			start_x
			one_window_start "$name" >>"$work/fresh.$name"
			stop_x
		done
	done
	local ours peer
	ours=$(median_ms "$work/fresh.bivisor_window") peer=$(median_ms "$work/fresh.arandr")
	row "window, fresh X server: exec to first drawing (ms, median of $window_runs)" "$ours" \
		"arandr $peer" "$(ratio "$ours" "$peer")" -
	ours=$(median_mib "$work/fresh.bivisor_window") peer=$(median_mib "$work/fresh.arandr")
	row "window, fresh X server: peak resident size (MiB, median)" "$ours" \
		"arandr $peer" "$(ratio "$ours" "$peer")" -
}

warm_rows
fresh_rows
