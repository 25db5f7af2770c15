#!/usr/bin/env bash
# The RandR card on a private Xorg with the dummy driver (as root): exec to exit and to the
# window's first frame with SIM_CARD=randr, and the time a "use" of a dual head mode takes
# from the click on its confirmation to the new layout read back through RandR, beside
# xrandr setting the same layout from the command line and the bare requests; and the
# follower of the monitors, from another monitor put on an output to the layout saved for
# the new set, beside autorandr --change.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

xorg_pid=
follow_changes=20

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
# taken as desktop.sh takes them: exec to its window's content, and the peak resident size of
# the program and its guard.
startup_rows() {
	printf 'wait\nquit\n' >"$work/quit.sim"
	local i start
	for ((i = 0; i < rounds; i++)); do
		start=$(now_ns)
		run_program "$work/quit.sim"
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/exit_us"
		trace_times "$work/trace" frame | head -1 >>"$work/frame_us"
	done
	bivisor_randr=(env SIM_CARD="randr:$xorg_display" SIM_SETTINGS="$work/settings" "$program")
	DISPLAY=$xorg_display one_window_start bivisor_randr >/dev/null
	for ((i = 0; i < rounds; i++)); do
		DISPLAY=$xorg_display one_window_start bivisor_randr >>"$work/randr.desktop"
	done
	row "randr, dummy Xorg, headless: exec to exit (ms, median of $rounds)" \
		"$(median <"$work/exit_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "randr, dummy Xorg, headless: platform start to first frame (ms, median)" \
		"$(median <"$work/frame_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "randr, dummy Xorg, on its desktop: exec to its window's content (ms, median of $rounds)" \
		"$(median_ms "$work/randr.desktop")"
	row "randr, dummy Xorg, on its desktop: peak resident size with the guard (MiB, median)" \
		"$(median_mib "$work/randr.desktop")"
}

# A dual head "use" of 800x600, each run from the single layout: ours from the click on
# its confirmation's "Yes", xrandr from its exec, the floor from the watcher's own request,
# each to the layout read back through RandR by the watcher; every one once a round.
use_rows() {
	build_layout_watcher
	on_xorg xrandr --addmode DUMMY1 1024x768
	on_xorg xrandr --output DUMMY0 --mode 1024x768 --output DUMMY1 --mode 1024x768 --right-of DUMMY0
	printf '%s\n' 'wait' 'pick "Resolution" "800x600"' 'click "Dual Head"' 'wait' 'click "use"' \
		>"$work/use.sim"
	local dual=(DUMMY0=800x600+0+0 DUMMY1=800x600+800+0) round k name
	local ways=(ours xrandr floor)
	for ((round = 0; round < rounds; round++)); do
		for ((k = 0; k < ${#ways[@]}; k++)); do
			name=${ways[(round + k) % ${#ways[@]}]}
			single_layout
			case $name in
			ours) DISPLAY=$xorg_display use_click_us "randr:$xorg_display" "$work/use.sim" randr \
				"${dual[@]}" ;;
			xrandr) on_xorg "$layout_watcher" randr "${dual[@]}" exec xrandr --output DUMMY0 \
				--mode 800x600 --pos 0x0 --output DUMMY1 --mode 800x600 --right-of DUMMY0 ;;
			floor) on_xorg "$layout_watcher" randr "${dual[@]}" request ;;
			esac >>"$work/use.$name"
		done
	done
	local ours measure="randr, dummy Xorg: \"use\" of dual 800x600, the click on \"Yes\" (xrandr: its exec) to the layout read back through RandR (ms, median of $rounds)"
	ours=$(median_ms "$work/use.ours")
	row "$measure" "$ours" "xrandr $(median_ms "$work/use.xrandr")" \
		"$(round_ratio "$work/use.ours" "$work/use.xrandr" 1)"
	row "$measure" "$ours" "floor: the bare RandR requests, in process $(median_ms "$work/use.floor")" \
		"$(round_ratio "$work/use.ours" "$work/use.floor" 1)"
	printf '%s\n' 'wait' 'pick "Resolution" "800x600"' 'click "Dual Head"' 'wait' 'click "test"' \
		'alert "OK"' 'sleep 10000' >"$work/test.sim"
	on_xorg guard_back_rounds single_layout "randr:$xorg_display" "$work/test.sim" randr \
		DUMMY0=1024x768+0+0 >"$work/guard"
	row "randr, dummy Xorg: kill -9 during a test of dual 800x600 to the layout back, read through RandR (ms, median of $rounds)" \
		"$(median_ms "$work/guard")"
}

# The times in microseconds, one a line, from another monitor put on DUMMY0 (the exec of
# watch/monitor_swap.c, which replaces its EDID) to the layout saved for the new set read back
# through RandR; the monitors alternate between serial 1 (dual 800x600) and 2 (single
# 1024x768), an even number of changes, so that each run of them starts from serial 2. With
# "autorandr", autorandr --change runs right after each change, as udev would run it.
swap_us() {
	local i serial
	for ((i = 0; i < follow_changes; i++)); do
		serial=$((1 + i % 2))
		local heads=(DUMMY0=1024x768+0+0)
		((serial == 2)) || heads=(DUMMY0=800x600+0+0 DUMMY1=800x600+800+0)
		if [[ ${1:-} == autorandr ]]; then
			on_xorg "$layout_watcher" randr "${heads[@]}" exec sh -c \
				'"$0" DUMMY0 "$1" && autorandr --change' "$swap" "$serial"
		else
			on_xorg "$layout_watcher" randr "${heads[@]}" exec "$swap" DUMMY0 "$serial"
		fi
	done
}

# The follower is the autostart entry's command, on its own; autorandr has a profile of each
# set, saved as the program's defaults are (udev's time to run it is not counted).
follow_rows() {
	build_layout_watcher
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
	on_xorg "$layout_watcher" randr DUMMY0=800x600+0+0 exec "$swap" DUMMY0 1 >/dev/null
	on_xorg "$layout_watcher" randr DUMMY0=1024x768+0+0 exec "$swap" DUMMY0 2 >/dev/null
	local ours peer ticks kib
	swap_us >"$work/follow.ours"
	ticks=$(cpu_ticks "$follower")
	sleep 10
	ticks=$(( $(cpu_ticks "$follower") - ticks ))
	kib=$(peak_rss_kib "$follower")
	kill "$follower"
	wait "$follower" 2>/dev/null || true
	swap_us autorandr >"$work/follow.peer"
	ours=$(median_ms "$work/follow.ours")
	peer=$(median_ms "$work/follow.peer")
	local measure="randr, dummy Xorg: another monitor on an output (the EDID replaced) to the"
	measure+=" layout saved for it read back through RandR (ms, median of $follow_changes;"
	measure+=" autorandr --change run right after the change)"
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
