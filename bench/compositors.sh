#!/usr/bin/env bash
# The compositor cards: the time a "use" takes from its confirmation on screen to the new
# layout (the trace's set_mode record, written once the card has read the layout back), on
# sway's headless backend beside wlr-randr setting the same layout (exec to exit), and on
# headless mutter beside one bare ApplyMonitorsConfig call through gdbus (exec to exit), the
# floor of any client of mutter, and on KWin's virtual backend beside kscreen-doctor setting
# the same layout (exec to exit). Sway refuses root, so it runs as nobody (the bench as root).
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

runs=20
sway_pid=
mutter_pid=
kwin_pid=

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

# The median time in microseconds from the "use" confirmation's first frame to set_mode;
# `reset` puts the screen back before each run.
use_us() {
	local card=$1 reset=$2 script=$3
	local i
	: >"$work/use_us"
	for ((i = 0; i < runs; i++)); do
		$reset
		SIM_CARD=$card SIM_DISPLAY=headless SIM_SCRIPT=$script SIM_SETTINGS=$work/settings \
			SIM_TRACE=$work/trace "$program"
		shown_to_set_us "$work/trace" >>"$work/use_us"
	done
	median <"$work/use_us"
}

exec_us() {
	local reset=$1
	shift
	local i start
	: >"$work/exec_us"
	for ((i = 0; i < runs; i++)); do
		$reset
		start=$(now_ns)
		"$@" >/dev/null
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/exec_us"
	done
	median <"$work/exec_us"
}

ms() { awk '{ printf "%.1f", $1 / 1000 }'; }

wlroots_rows() {
	start_sway
	printf '%s\n' 'wait' 'pick "Resolution" "1024x768"' 'click "Switch Head"' 'wait' \
		'click "use"' 'alert "Yes"' 'wait' 'quit' >"$work/switch.sim"
	local ours peer
	ours=$(on_sway use_us wlroots sway_side_by_side "$work/switch.sim" | ms)
	peer=$(on_sway exec_us sway_side_by_side wlr-randr --output HEADLESS-1 --on \
		--custom-mode 1024x768 --pos 1024,0 --output HEADLESS-2 --on --custom-mode 1024x768 \
		--pos 0,0 | ms)
	local measure="wlroots, headless sway: \"use\" of switch 1024x768, confirmation shown to"
	measure+=" the layout read back (ms, median of $runs; wlr-randr: the same, exec to exit)"
	row "$measure" "$ours" "wlr-randr $peer" "$(ratio "$ours" "$peer")"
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

# One call as a client would make it: the serial read beforehand, not timed.
bare_switch() {
	gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
		--object-path /org/gnome/Mutter/DisplayConfig \
		--method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$mutter_serial" 1 \
		"[(1024, 0, 1.0, 0, true, [('Meta-0', '1024x768@60.000', {})]), (0, 0, 1.0, 0, false, [('Meta-1', '1024x768@60.000', {})])]" \
		"{}"
}

mutter_reset() {
	mutter_dual
	mutter_serial=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
		--object-path /org/gnome/Mutter/DisplayConfig \
		--method org.gnome.Mutter.DisplayConfig.GetCurrentState | sed -E 's/^\(uint32 ([0-9]+),.*/\1/')
}

mutter_rows() {
	start_session_bus
	mkdir -m 700 "$work/mutter"
	XDG_RUNTIME_DIR=$work/mutter GIO_USE_VFS=local GSETTINGS_BACKEND=memory \
		mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
		--virtual-monitor 1024x768 >"$work/mutter.log" 2>&1 &
	mutter_pid=$!
	gdbus wait --session --timeout 30 org.gnome.Mutter.DisplayConfig \
		|| { echo "mutter did not start" >&2; exit 1; }
	local ours floor
	ours=$(use_us mutter mutter_dual "$work/use_switch.sim" | ms)
	floor=$(exec_us mutter_reset bare_switch | ms)
	local measure="mutter, headless: \"use\" of switch, confirmation shown to the layout read"
	measure+=" back (ms, median of $runs; floor: one bare ApplyMonitorsConfig, gdbus exec to exit)"
	row "$measure" "$ours" "gdbus $floor" "$(ratio "$ours" "$floor")"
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

kwin_rows() {
	start_kwin
	local ours peer
	ours=$(on_kwin use_us kwin kwin_side_by_side "$work/use_switch.sim" | ms)
	peer=$(on_kwin exec_us kwin_side_by_side kscreen-doctor output.Virtual-0.position.1024,0 \
		output.Virtual-1.position.0,0 | ms)
	local measure="kwin, virtual: \"use\" of switch, confirmation shown to the layout read back"
	measure+=" (ms, median of $runs; kscreen-doctor: the same, exec to exit)"
	row "$measure" "$ours" "kscreen-doctor $peer" "$(ratio "$ours" "$peer")"
}

mkdir -p "$work/settings"
# The outputs of mutter and KWin have one size, so the switch keeps it.
printf '%s\n' 'wait' 'click "Switch Head"' 'wait' 'click "use"' 'alert "Yes"' 'wait' 'quit' \
	>"$work/use_switch.sim"
if [[ $EUID -ne 0 ]] || ! command -v sway >/dev/null || ! command -v mutter >/dev/null \
	|| ! command -v kwin_wayland >/dev/null || ! command -v kscreen-doctor >/dev/null; then
	echo "bench/compositors.sh needs root, sway, mutter, kwin_wayland and kscreen-doctor" >&2
	exit 1
fi
wlroots_rows
mutter_rows
kwin_rows
