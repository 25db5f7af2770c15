#!/usr/bin/env bash
# The compositor cards: the time a "use" takes from the click on its confirmation's "Yes"
# (the program's windows on a private Xvfb) to the new layout read back from outside, on
# sway's headless backend beside wlr-randr setting the same layout, on headless mutter beside
# one ApplyMonitorsConfig through gdbus, and on KWin's virtual backend beside kscreen-doctor,
# each from its exec; and beside the floor, the same request made by the watcher itself,
# already connected (sway and mutter). Every way once a round, each from the same layout. On
# sway also the follower of the monitors beside kanshi, from a head added to the layout saved
# for the new set.
# Sway refuses root, so it runs as nobody (the bench as root).
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

sway_pid=
mutter_pid=
kwin_pid=
follow_changes=20

stop_compositors() {
	local pid
	for pid in $sway_pid $mutter_pid $kwin_pid; do
		kill "$pid" 2>/dev/null || true
		wait "$pid" 2>/dev/null || true
	done
	sway_pid=
	mutter_pid=
	kwin_pid=
	[[ -z ${sway_dir:-} ]] || rm -rf "$sway_dir"
}
trap 'stop_compositors; cleanup' EXIT

# Sway runs its configuration's exec once it is up, which writes to a fifo we wait on; its
# runtime folder is its own, outside our scratch folder, which nobody cannot enter.
start_sway() {
	sway_dir=$(mktemp -d /tmp/bivisor-bench-sway-XXXXXX)
	mkfifo "$sway_dir/ready"
	printf 'xwayland disable\nexec echo > %s/ready\n' "$sway_dir" >"$sway_dir/config"
	chown -R nobody:nogroup "$sway_dir"
	XDG_RUNTIME_DIR=$sway_dir WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 \
		WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
		setpriv --reuid=nobody --regid=nogroup --clear-groups \
		sway -c "$sway_dir/config" >"$work/sway.log" 2>&1 &
	sway_pid=$!
	exec 4<>"$sway_dir/ready"
	read -r -t 20 <&4 || { echo "sway did not start" >&2; exit 1; }
	exec 4<&-
	sway_socket=$(cd "$sway_dir" && ls | grep -E '^wayland-[0-9]+$' | head -1)
	sway_ipc=$(ls "$sway_dir"/sway-ipc.*.sock)
}

on_sway() { XDG_RUNTIME_DIR=$sway_dir WAYLAND_DISPLAY=$sway_socket "$@"; }

sway_side_by_side() {
	swaymsg -s "$sway_ipc" "output HEADLESS-1 mode 1280x720 position 0 0," \
		"output HEADLESS-2 mode 1280x720 position 1280 0" >/dev/null
}

# Runs the ways of making one layout, PREFIX_ours, PREFIX_peer and, where there is one,
# PREFIX_floor (functions that print their microseconds), once a round in an order that moves
# on each round, the screen put back by RESET before each; appends to $work/PREFIX.ours and
# so on.
use_rounds() {
	local prefix=$1 reset=$2 round k way
	local ways=(ours peer)
	declare -F "${prefix}_floor" >/dev/null && ways+=(floor)
	for ((round = 0; round < rounds; round++)); do
		for ((k = 0; k < ${#ways[@]}; k++)); do
			way=${ways[(round + k) % ${#ways[@]}]}
			$reset
			"${prefix}_$way" >>"$work/$prefix.$way"
		done
	done
}

# The rows of a "use" measured by use_rounds: MEASURE PREFIX PEER_NAME, ours first.
use_rows_of() {
	local measure=$1 prefix=$2 peer=$3 ours
	ours=$(median_ms "$work/$prefix.ours")
	row "$measure" "$ours" "$peer $(median_ms "$work/$prefix.peer")" \
		"$(round_ratio "$work/$prefix.ours" "$work/$prefix.peer" 1)"
	[[ -s $work/$prefix.floor ]] || return 0
	row "$measure" "$ours" "floor: the bare request, in process $(median_ms "$work/$prefix.floor")" \
		"$(round_ratio "$work/$prefix.ours" "$work/$prefix.floor" 1)"
}

sway_switch=(HEADLESS-1=1024x768+1024+0 HEADLESS-2=1024x768+0+0)
wlroots_ours() {
	on_sway use_click_us wlroots "$work/switch.sim" wayland "${sway_switch[@]}"
}
wlroots_peer() {
	on_sway "$layout_watcher" wayland "${sway_switch[@]}" exec wlr-randr --output HEADLESS-1 \
		--on --custom-mode 1024x768 --pos 1024,0 --output HEADLESS-2 --on \
		--custom-mode 1024x768 --pos 0,0
}
wlroots_floor() { on_sway "$layout_watcher" wayland "${sway_switch[@]}" request; }

wlroots_rows() {
	start_sway
	printf '%s\n' 'wait' 'pick "Resolution" "1024x768"' 'click "Switch Head"' 'wait' \
		'click "use"' >"$work/switch.sim"
	use_rounds wlroots sway_side_by_side
	local measure="wlroots, headless sway: \"use\" of switch 1024x768, the click on \"Yes\""
	measure+=" (wlr-randr: its exec) to the layout read back through xdg_output (ms, median of $rounds)"
	use_rows_of "$measure" wlroots wlr-randr
	on_sway guard_back_rounds sway_side_by_side wlroots "$work/test_switch.sim" wayland \
		HEADLESS-1=1280x720+0+0 HEADLESS-2=1280x720+1280+0 >"$work/wlroots.guard"
	guard_row "wlroots, headless sway" wlroots xdg_output
}

# The guard's row of a compositor: NAME PREFIX READ_THROUGH.
guard_row() {
	row "$1: kill -9 during a test of switch to the layout back, read through $3 (ms, median of $rounds)" \
		"$(median_ms "$work/$2.guard")"
}

# The screens.json entry of the defaults saved last, for every output connected now.
saved_entry() { jq -c '.screens[-1]' "$work/settings/screens.json"; }

# The second head of a set of N heads, the next after HEADLESS-1 in the order of the names.
second_head() { (($1 >= 10)) && echo HEADLESS-10 || echo HEADLESS-2; }

# Defaults for a set of N heads: an entry of the first three heads' saved with more heads of
# the third's monitor, up to HEADLESS-N.
entry_for() {
	jq -c --argjson n "$2" '.monitors as $m | .monitors += [range(4; $n + 1) as $k
		| $m[-1] + {output: ("HEADLESS-" + ($k | tostring))}]' <<<"$1"
}

# The follower of the monitors and kanshi, each on its own, from a head sway adds (the exec
# of swaymsg create_output) to the layout saved for the new set read back through xdg_output.
# Added heads stay, so each change makes the next set, of 4, 5, ... heads, whose layouts put
# the two heads first by name (HEADLESS-1, then HEADLESS-2, or HEADLESS-10 from ten heads on)
# side by side at 1024x768 and at 800x600 by turns; kanshi has a profile of each set.
wlroots_follow_rows() {
	swaymsg -s "$sway_ipc" create_output >/dev/null
	sway_side_by_side
	printf '%s\n' 'wait' 'pick "Resolution" "1024x768"' 'click "Dual Head"' 'wait' \
		'click "save"' 'alert "Yes"' 'wait' 'quit' >"$work/save_wide.sim"
	sed 's/1024x768/800x600/' "$work/save_wide.sim" >"$work/save_narrow.sim"
	local wide narrow
	on_sway env SIM_CARD=wlroots SIM_DISPLAY=headless SIM_SCRIPT=$work/save_wide.sim \
		SIM_SETTINGS=$work/settings "$program"
	wide=$(saved_entry)
	on_sway env SIM_CARD=wlroots SIM_DISPLAY=headless SIM_SCRIPT=$work/save_narrow.sim \
		SIM_SETTINGS=$work/settings "$program"
	narrow=$(saved_entry)
	local last=$((3 + 2 * (follow_changes + 1))) n entries="" profiles=""
	for ((n = 4; n <= last; n++)); do
		local entry=$wide size=1024x768 width=1024 second k
		((n % 2 == 0)) || { entry=$narrow; size=800x600; width=800; }
		second=$(second_head "$n")
		entries+="$(entry_for "$entry" "$n"),"
		profiles+="profile set$n {"$'\n'
		profiles+="	output HEADLESS-1 mode $size position 0,0"$'\n'
		profiles+="	output $second mode $size position $width,0"$'\n'
		for ((k = 2; k <= n; k++)); do
			[[ HEADLESS-$k == "$second" ]] || profiles+="	output HEADLESS-$k enable"$'\n'
		done
		profiles+="}"$'\n'
	done
	jq -c ".screens += [${entries%,}]" "$work/settings/screens.json" >"$work/screens.json"
	mv "$work/screens.json" "$work/settings/screens.json"
	printf '%s' "$profiles" >"$work/kanshi.config"

	# From a set of $1 heads on; one change each first, not counted, is followed once the
	# follower waits for changes.
	add_heads() {
		local i heads=$1 second
		for ((i = 0; i <= follow_changes; i++)); do
			heads=$((heads + 1))
			second=$(second_head "$heads")
			local want=(HEADLESS-1=1024x768+0+0 "$second=1024x768+1024+0")
			((heads % 2 == 0)) || want=(HEADLESS-1=800x600+0+0 "$second=800x600+800+0")
			on_sway "$layout_watcher" wayland "${want[@]}" exec swaymsg -s "$sway_ipc" \
				create_output | if ((i == 0)); then cat >/dev/null; else cat; fi
		done
	}
	on_sway env SIM_CARD=auto SIM_SETTINGS=$work/settings DISPLAY= \
		DBUS_SESSION_BUS_ADDRESS=unix:path=/none "$build/bivisor-apply-default" --follow \
		2>"$work/follower.log" &
	local follower=$! ours
	add_heads 3 >"$work/follow.ours"
	kill "$follower" || { cat "$work/follower.log" >&2; exit 1; }
	wait "$follower" 2>/dev/null || true
	on_sway kanshi -c "$work/kanshi.config" >"$work/kanshi.log" 2>&1 &
	local kanshi=$!
	add_heads $((3 + follow_changes + 1)) >"$work/follow.peer"
	kill "$kanshi" || { cat "$work/kanshi.log" >&2; exit 1; }
	wait "$kanshi" 2>/dev/null || true
	ours=$(median_ms "$work/follow.ours")
	local measure="wlroots, headless sway: a head added (swaymsg create_output) to the layout"
	measure+=" saved for the new set read back through xdg_output (ms, median of"
	measure+=" $follow_changes; kanshi: the same, its profile of each set)"
	row "$measure" "$ours" "kanshi $(median_ms "$work/follow.peer")" \
		"$(ratio "$ours" "$(median_ms "$work/follow.peer")")" "≤ 1000"
}

mutter_dual() {
	local serial
	serial=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
		--object-path /org/gnome/Mutter/DisplayConfig \
		--method org.gnome.Mutter.DisplayConfig.GetCurrentState | sed -E 's/^\(uint32 ([0-9]+),.*/\1/')
	gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
		--object-path /org/gnome/Mutter/DisplayConfig \
		--method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$serial" 1 \
		"[(0, 0, 1.0, 0, true, [('Meta-0', '1024x768@60.000', {})]), (1024, 0, 1.0, 0, false, [('Meta-1', '1024x768@60.000', {})])]" \
		"{}" >/dev/null
}

mutter_reset() {
	mutter_dual
	mutter_serial=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
		--object-path /org/gnome/Mutter/DisplayConfig \
		--method org.gnome.Mutter.DisplayConfig.GetCurrentState | sed -E 's/^\(uint32 ([0-9]+),.*/\1/')
}

mutter_switch=(Meta-0=1024x768+1024+0 Meta-1=1024x768+0+0)
mutter_ours() { use_click_us mutter "$work/use_switch.sim" mutter "${mutter_switch[@]}"; }
# One call as a client would make it, the serial read beforehand.
mutter_peer() {
	"$layout_watcher" mutter "${mutter_switch[@]}" exec gdbus call --session \
		--dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
		--method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$mutter_serial" 1 \
		"[(1024, 0, 1.0, 0, true, [('Meta-0', '1024x768@60.000', {})]), (0, 0, 1.0, 0, false, [('Meta-1', '1024x768@60.000', {})])]" \
		"{}"
}
mutter_floor() { "$layout_watcher" mutter "${mutter_switch[@]}" request; }

mutter_rows() {
	start_session_bus
	mkdir -m 700 "$work/mutter"
	XDG_RUNTIME_DIR=$work/mutter GIO_USE_VFS=local GSETTINGS_BACKEND=memory \
		mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
		--virtual-monitor 1024x768 >"$work/mutter.log" 2>&1 &
	mutter_pid=$!
	gdbus wait --session --timeout 30 org.gnome.Mutter.DisplayConfig \
		|| { echo "mutter did not start" >&2; exit 1; }
	use_rounds mutter mutter_reset
	local measure="mutter, headless: \"use\" of switch, the click on \"Yes\" (gdbus: its exec, one"
	measure+=" ApplyMonitorsConfig) to the layout read back through GetCurrentState (ms, median of $rounds)"
	use_rows_of "$measure" mutter gdbus
	guard_back_rounds mutter_reset mutter "$work/test_same_size.sim" mutter \
		Meta-0=1024x768+0+0 Meta-1=1024x768+1024+0 >"$work/mutter.guard"
	guard_row "mutter, headless" mutter GetCurrentState
}

# KWin starts the program it is given once it is up, which writes to a fifo we wait on. The
# installed binary carries a file capability that a container may not grant, so a copy runs,
# under its own name (KWin takes its own platform plugin only then), on a bus of its own.
start_kwin() {
	kwin_dir=$work/kwin
	mkdir -m 700 "$kwin_dir"
	cp "$(command -v kwin_wayland)" "$kwin_dir/kwin_wayland"
	mkfifo "$kwin_dir/ready"
	printf '#!/bin/sh\necho > %s/ready\n' "$kwin_dir" >"$kwin_dir/ready.sh"
	chmod +x "$kwin_dir/ready.sh"
	(cd "$kwin_dir" && XDG_RUNTIME_DIR=$kwin_dir HOME=$kwin_dir dbus-run-session -- sh -c \
		'echo $$ > pid && exec ./kwin_wayland --virtual --socket wayland-bench --output-count 2 \
		--width 1024 --height 768 "$0"' "$kwin_dir/ready.sh" >"$work/kwin.log" 2>&1 &)
	exec 4<>"$kwin_dir/ready"
	read -r -t 20 <&4 || { echo "KWin did not start" >&2; exit 1; }
	exec 4<&-
	kwin_pid=$(cat "$kwin_dir/pid")
}

on_kwin() {
	XDG_RUNTIME_DIR=$kwin_dir WAYLAND_DISPLAY=wayland-bench QT_QPA_PLATFORM=wayland \
		KSCREEN_BACKEND_INPROCESS=1 QT_LOGGING_RULES='*=false' HOME=$kwin_dir "$@"
}

kwin_side_by_side() {
	kscreen-doctor output.Virtual-0.position.0,0 output.Virtual-1.position.1024,0 >/dev/null
}

kwin_reset() { on_kwin kwin_side_by_side; }
kwin_switch=(Virtual-0=1024x768+1024+0 Virtual-1=1024x768+0+0)
kwin_ours() { on_kwin use_click_us kwin "$work/use_switch.sim" wayland "${kwin_switch[@]}"; }
kwin_peer() {
	on_kwin "$layout_watcher" wayland "${kwin_switch[@]}" exec kscreen-doctor \
		output.Virtual-0.position.1024,0 output.Virtual-1.position.0,0
}

kwin_rows() {
	start_kwin
	use_rounds kwin kwin_reset
	local measure="kwin, virtual: \"use\" of switch, the click on \"Yes\" (kscreen-doctor: its"
	measure+=" exec) to the layout read back through xdg_output (ms, median of $rounds)"
	use_rows_of "$measure" kwin kscreen-doctor
	on_kwin guard_back_rounds kwin_side_by_side kwin "$work/test_same_size.sim" wayland \
		Virtual-0=1024x768+0+0 Virtual-1=1024x768+1024+0 >"$work/kwin.guard"
	guard_row "kwin, virtual" kwin xdg_output
}

mkdir -p "$work/settings"
# The outputs of mutter and KWin have one size, so the switch keeps it.
printf '%s\n' 'wait' 'click "Switch Head"' 'wait' 'click "use"' >"$work/use_switch.sim"
printf '%s\n' 'wait' 'click "Switch Head"' 'wait' 'click "test"' 'alert "OK"' 'sleep 10000' \
	>"$work/test_same_size.sim"
printf '%s\n' 'wait' 'pick "Resolution" "1024x768"' 'click "Switch Head"' 'wait' 'click "test"' \
	'alert "OK"' 'sleep 10000' >"$work/test_switch.sim"
if [[ $EUID -ne 0 ]] || ! command -v sway >/dev/null || ! command -v mutter >/dev/null \
	|| ! command -v kwin_wayland >/dev/null || ! command -v kscreen-doctor >/dev/null; then
	echo "bench/compositors.sh needs root, sway, mutter, kwin_wayland and kscreen-doctor" >&2
	exit 1
fi
build_layout_watcher
start_x
wlroots_rows
wlroots_follow_rows
mutter_rows
kwin_rows
