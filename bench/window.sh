# Start-up in a real window, against arandr, each on a private X server: the time from just
# before exec to the map of the first top-level window, and the peak resident size once the
# window has settled. Sourced by run.sh.
#
# Every run gets an X server of its own: with the map watch connected, arandr started a
# second time on the same server took less than half its first run's memory, so runs on a
# shared server would not measure the same thing.

window_runs=10

# Starts the command, waits for its window and prints "MICROSECONDS KIB" for that run.
# The settle second lets the program finish drawing, so the peak covers its first frame.
one_window_start() {
	local start pid mapped
	start_x
	start=$(now_ns)
	"$@" >/dev/null 2>&1 &
	pid=$!
	wait_for_map || { kill "$pid"; stop_x; return 1; }
	mapped=$(now_ns)
	sleep 1
	echo "$(( (mapped - start) / 1000 )) $(peak_rss_kib "$pid")"
	kill "$pid"
	wait "$pid" 2>/dev/null || true
	stop_x
}

# Runs in the background subshell and replaces it, so that $! is the program itself.
bivisor_window() {
	exec env SIM_DISPLAY=window SIM_SETTINGS="$work/settings" SIM_SCRIPT= SIM_TRACE= "$program"
}

window_startup_rows() {
	mkdir -p "$work/settings"
	local i
	for ((i = 0; i < window_runs; i++)); do
		one_window_start bivisor_window >>"$work/ours.window"
		one_window_start arandr >>"$work/peer.window"
	done
	local ours_ms peer_ms ours_mib peer_mib
	ours_ms=$(cut -d' ' -f1 "$work/ours.window" | median | awk '{ printf "%.1f", $1 / 1000 }')
	peer_ms=$(cut -d' ' -f1 "$work/peer.window" | median | awk '{ printf "%.1f", $1 / 1000 }')
	ours_mib=$(cut -d' ' -f2 "$work/ours.window" | median | awk '{ printf "%.1f", $1 / 1024 }')
	peer_mib=$(cut -d' ' -f2 "$work/peer.window" | median | awk '{ printf "%.1f", $1 / 1024 }')
	row "window: exec to mapped (ms, median of $window_runs)" "$ours_ms" "$peer_ms" \
		"$(ratio "$ours_ms" "$peer_ms")" "ratio ≤ 0.25"
	row "window: peak resident size (MiB, median)" "$ours_mib" "$peer_mib" \
		"$(ratio "$ours_mib" "$peer_mib")" "ratio ≤ 0.25"
}
