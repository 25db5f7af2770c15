#!/usr/bin/env bash
# The RandR card on a private Xorg with the dummy driver (as root): exec to exit and to the
# window's first frame with SIM_CARD=randr, and the time a "use" of a dual head mode takes
# from its confirmation on screen to the new CRTC layout, beside the simulated card's and
# beside xrandr setting the same layout from the command line; and the follower of the
# monitors, from another monitor put on an output to the layout saved for the new set,
# beside autorandr --change.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

randr_runs=20
xorg_pid=

stop_xorg() {
	if [[ -n $xorg_pid ]]; then
		kill "$xorg_pid" 2>/dev/null || true
		wait "$xorg_pid" 2>/dev/null || true
	fi
	xorg_pid=
}
trap 'stop_xorg; cleanup' EXIT

# Like start_xvfb: -displayfd reports the number once the server accepts connections.
start_xorg() {
	local fifo=$work/xorg-displayfd
	mkdir -p "$work/xorg.conf.d"
	mkfifo "$fifo"
	Xorg -displayfd 3 -config "$bench_root/tests/support/dummy-xorg.conf" \
		-configdir "$work/xorg.conf.d" -logfile "$work/Xorg.log" -noreset -nolisten tcp \
		-sharevts -novtswitch 3>"$fifo" >"$work/xorg.out" 2>&1 &
	xorg_pid=$!
	local number
	read -r -t 20 number <"$fifo" \
		|| { echo "Xorg with the dummy driver did not start" >&2; exit 1; }
	xorg_display=:$number
}

on_xorg() { DISPLAY=$xorg_display "$@"; }

# DUMMY0 alone in 1024x768, DUMMY1 connected but off.
single_layout() {
	on_xorg xrandr --output DUMMY1 --off --output DUMMY0 --mode 1024x768 --pos 0x0
}

run_program() {
	SIM_CARD=randr:$xorg_display SIM_DISPLAY=headless SIM_SCRIPT=$1 \
		SIM_SETTINGS=$work/settings SIM_TRACE=$work/trace "$program"
}

# Headless, then with the windows on the dummy server's desktop (the real card's default),
# where the time runs from exec to the map of the first window.
startup_rows() {
	printf 'wait\nquit\n' >"$work/quit.sim"
	local i start pid
	for ((i = 0; i < randr_runs; i++)); do
		start=$(now_ns)
		run_program "$work/quit.sim"
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/exit_us"
		trace_times "$work/trace" frame | head -1 >>"$work/frame_us"
	done
	DISPLAY=$xorg_display start_map_watch
	for ((i = 0; i < randr_runs; i++)); do
		drain_events
		start=$(now_ns)
		SIM_CARD=randr:$xorg_display SIM_SCRIPT=$work/quit.sim SIM_SETTINGS=$work/settings \
			"$program" &
		pid=$!
		wait_for_map
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/map_us"
		wait "$pid"
	done
	row "randr, dummy Xorg, headless: exec to exit (ms, median of $randr_runs)" \
		"$(median <"$work/exit_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "randr, dummy Xorg, headless: platform start to first frame (ms, median)" \
		"$(median <"$work/frame_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "randr, dummy Xorg, on its desktop: exec to the window mapped (ms, median)" \
		"$(median <"$work/map_us" | awk '{ printf "%.1f", $1 / 1000 }')"
}

# The median time in microseconds from the confirmation of a dual head "use" on screen (its
# alert's first frame record) to the trace's set_mode record, written once the card has put
# the mode on the heads; SIM_CARD for the runs is $1. The screen is put back in between.
use_us() {
	printf '%s\n' 'wait' 'pick "Resolution" "800x600"' 'click "Dual Head"' 'wait' 'click "use"' \
		'alert "Yes"' 'wait' 'quit' >"$work/use.sim"
	local i
	: >"$work/use_us"
	for ((i = 0; i < randr_runs; i++)); do
		single_layout
		SIM_CARD=$1 SIM_DISPLAY=headless SIM_SCRIPT=$work/use.sim SIM_SETTINGS=$work/settings \
			SIM_TRACE=$work/trace "$program"
		shown_to_set_us "$work/trace" >>"$work/use_us"
	done
	median <"$work/use_us"
}

use_rows() {
	on_xorg xrandr --addmode DUMMY1 1024x768
	on_xorg xrandr --output DUMMY0 --mode 1024x768 --output DUMMY1 --mode 1024x768 --right-of DUMMY0
	local ours simulated peer i start
	ours=$(use_us "randr:$xorg_display" | awk '{ printf "%.1f", $1 / 1000 }')
	on_xorg xrandr | grep -q '^DUMMY1 connected 800x600+800+0' \
		|| { echo "the use did not make the dual layout" >&2; exit 1; }
	simulated=$(use_us dualhead | awk '{ printf "%.1f", $1 / 1000 }')
	: >"$work/xrandr_us"
	for ((i = 0; i < randr_runs; i++)); do
		single_layout
		start=$(now_ns)
		on_xorg xrandr --output DUMMY0 --mode 800x600 --pos 0x0 \
			--output DUMMY1 --mode 800x600 --right-of DUMMY0
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/xrandr_us"
	done
	peer=$(median <"$work/xrandr_us" | awk '{ printf "%.1f", $1 / 1000 }')
	local measure="randr, dummy Xorg: \"use\" of dual 800x600, confirmation shown to the new"
	measure+=" CRTC layout (ms, median of $randr_runs; xrandr: the same layout, exec to exit)"
	row "$measure" "$ours" "xrandr $peer" "$(ratio "$ours" "$peer")"
	row "simulated card: the same \"use\", confirmation shown to set_mode (ms, median)" \
		"$simulated"
}

# The times in microseconds, one a line, from another monitor put on DUMMY0 to the layout
# saved for it; the monitors alternate between serial 1 (dual 800x600) and 2 (single
# 1024x768). A command given is run after each change, as udev runs autorandr.
swap_us() {
	local i serial width start
	for ((i = 0; i < randr_runs; i++)); do
		serial=$((1 + i % 2))
		width=$((serial == 1 ? 800 : 1024))
		if (($# == 0)); then
			on_xorg "$swap" DUMMY0 "$serial" "$width"
			continue
		fi
		start=$(now_ns)
		on_xorg "$swap" DUMMY0 "$serial"
		"$@" >/dev/null 2>&1
		echo $(( ($(now_ns) - start) / 1000 ))
		on_xorg xrandr | grep -q "^DUMMY0 connected primary ${width}x" \
			|| { echo "$* did not set the layout saved for monitor $serial" >&2; exit 1; }
	done
}

# The follower is the autostart entry's command, on its own; autorandr has a profile of each
# set, saved as the program's defaults are, and is run after each change (udev's time to
# run it is not counted).
follow_rows() {
	swap=$work/monitor_swap
	# shellcheck disable=SC2046
	cc -O2 -o "$swap" "$bench_root/bench/watch/monitor_swap.c" \
		$(pkg-config --cflags --libs xcb xcb-randr)
	printf '%s\n' 'wait' 'click "save"' 'alert "Yes"' 'wait' 'quit' >"$work/save.sim"
	export XDG_CONFIG_HOME=$work/xdg
	on_xorg "$swap" DUMMY1 9
	on_xorg "$swap" DUMMY0 1
	on_xorg xrandr --output DUMMY0 --mode 800x600 --pos 0x0 --output DUMMY1 --mode 800x600 \
		--right-of DUMMY0
	run_program "$work/save.sim"
	on_xorg autorandr --save dual --force >/dev/null 2>&1
	on_xorg "$swap" DUMMY0 2
	single_layout
	run_program "$work/save.sim"
	on_xorg autorandr --save single --force >/dev/null 2>&1

	SIM_CARD=randr:$xorg_display SIM_SETTINGS=$work/settings XDG_RUNTIME_DIR=$work \
		"$build/bivisor-apply-default" --follow &
	local follower=$!
	# A first change, not counted, is followed once the follower waits for changes.
	on_xorg "$swap" DUMMY0 1 800 >/dev/null
	on_xorg "$swap" DUMMY0 2 1024 >/dev/null
	local ours peer ticks kib
	ours=$(swap_us | median | awk '{ printf "%.1f", $1 / 1000 }')
	ticks=$(cpu_ticks "$follower")
	sleep 10
	ticks=$(( $(cpu_ticks "$follower") - ticks ))
	kib=$(peak_rss_kib "$follower")
	kill "$follower"
	wait "$follower" 2>/dev/null || true
	peer=$(swap_us on_xorg autorandr --change | median | awk '{ printf "%.1f", $1 / 1000 }')
	local measure="randr, dummy Xorg: another monitor on an output to the layout saved for it"
	measure+=" read back (ms, median of $randr_runs; autorandr --change run after it, exec"
	measure+=" to exit)"
	row "$measure" "$ours" "autorandr $peer" "$(ratio "$ours" "$peer")" "≤ 1000"
	row "randr: the follower of the monitors idle over 10 s (% of a core)" \
		"$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')" \
		"" "" "0 %"
	row "randr: the follower of the monitors, peak resident size (MiB)" \
		"$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')"
}

mkdir -p "$work/settings"
start_xorg
single_layout
startup_rows
use_rows
follow_rows
