# Shared by the benchmark scripts: the cores they run on, the build to measure, a scratch
# folder, medians, rounds and their ratios, table rows, a private X server whose map events can
# be waited for, a window manager on it, and a private session bus. Sourced, not run;
# everything it starts is stopped by its process id when the script exits.
set -euo pipefail
unset SIM_DISPLAY SIM_CARD SIM_SETTINGS SIM_SCRIPT SIM_TRACE

# Every part runs on the same few cores (BIVISOR_BENCH_CPUS, a taskset list), with the servers
# and peers it starts, so that its figures do not depend on where the scheduler put them.
bench_cpus=${BIVISOR_BENCH_CPUS:-0-3}
if [[ ${BIVISOR_BENCH_PINNED:-} != "$bench_cpus" ]]; then
	export BIVISOR_BENCH_PINNED=$bench_cpus
	exec taskset -c "$bench_cpus" "$0" "$@"
fi

# Measures that are repeated run this many rounds, every program once a round.
rounds=15

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BIVISOR_BUILD:-$bench_root/build}
program=$build/bivisor-setup
# The title the program's window has, which the floors' windows take too.
program_title="Bivisor Setup"
work=$(mktemp -d)
xvfb_pid=
wm_pid=
xev_pid=
xev_out=
bus_pid=

cleanup() {
	stop_session_bus
	stop_x
	rm -rf "$work"
}
trap cleanup EXIT

# The display settings programs a user would pick instead, measured beside ours.
peers=(arandr lxrandr xfce4-display-settings lxqt-config-monitor)

now_ns() { date +%s%N; }

median() {
	sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1;
		print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One table row: what was measured, our figure, the peer's ("NAME FIGURE", or - for none),
# our figure over the peer's, and the goal. Empty cells are printed as -.
row() {
	printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "${3:--}" "${4:--}" "${5:--}"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The first "t_us" of the trace's records of the given op, or the value of every one.
trace_times() {
	grep "\"op\": *\"$2\"" "$1" | sed -E 's/.*"t_us": *([0-9]+).*/\1/'
}

# Starts a private X server and a watch of its root window's maps.
start_x() {
	start_xvfb
	start_map_watch
}

stop_x() {
	if [[ -n $wm_pid ]]; then
		kill "$wm_pid" 2>/dev/null || true
		wait "$wm_pid" 2>/dev/null || true
	fi
	if [[ -n $xev_pid ]]; then
		kill "$xev_pid" 2>/dev/null || true
		wait "$xev_pid" 2>/dev/null || true
		exec {xev_out}<&-
	fi
	if [[ -n $xvfb_pid ]]; then
		kill "$xvfb_pid" 2>/dev/null || true
		wait "$xvfb_pid" 2>/dev/null || true
	fi
	wm_pid= xev_pid= xvfb_pid=
}

# A private X server with a window manager, as a desktop has: the window manager frames each
# program's window and handles its map, which a user's start-up pays. Openbox runs its
# start-up command once it manages the screen; a warm-up run of each program comes before
# any figure is taken.
start_desktop() {
	start_x
	local fifo=$work/wm-ready
	rm -f "$fifo"
	mkfifo "$fifo"
	openbox --sm-disable --startup "sh -c 'echo > $fifo'" >"$work/openbox.log" 2>&1 &
	wm_pid=$!
	read -r -t 20 <"$fifo" || { echo "openbox did not start" >&2; exit 1; }
}

# Starts Xvfb on a display number it picks itself; -displayfd reports the number only once
# the server accepts connections, so nothing has to poll it. With -noreset the server keeps
# its state when its last client leaves, as a desktop's server does, so what a program sets up
# once per server (a GTK program's GL probe, for one) is paid by the first run only.
start_xvfb() {
	local fifo=$work/displayfd
	rm -f "$fifo"
	mkfifo "$fifo"
	Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" \
		2>"$work/xvfb.log" &
	xvfb_pid=$!
	local number
	read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
	export DISPLAY=:$number
}

# Watches the root window for maps and property changes. It is ready once a property change
# of our own comes back through it; until then the change is made again. A watch that could
# not connect (it happens now and then right after Xvfb reports its display) is started again.
start_map_watch() {
	local line try
	for ((try = 0; try < 20; try++)); do
		if [[ -z $xev_pid ]] || ! kill -0 "$xev_pid" 2>/dev/null; then
			coproc XEV { exec stdbuf -oL xev -root -event substructure -event property 2>/dev/null; }
			xev_pid=$XEV_PID
			exec {xev_out}<&"${XEV[0]}"
		fi
		xprop -root -f _BIVISOR_BENCH 8s -set _BIVISOR_BENCH "$try" 2>/dev/null || true
		while read -r -t 0.5 -u "$xev_out" line; do
			[[ $line == PropertyNotify* ]] && return 0
		done
	done
	echo "xev does not report events" >&2
	exit 1
}

# Starts a session bus of our own, as a desktop session has, for the peers that need one
# (they start their settings services through it); stopped by its process id.
start_session_bus() {
	local fifo=$work/bus
	rm -f "$fifo"
	mkfifo "$fifo"
	dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" >"$work/bus.log" \
		2>&1 &
	bus_pid=$!
	local address
	read -r -t 20 address <"$fifo" || { echo "dbus-daemon did not start" >&2; exit 1; }
	export DBUS_SESSION_BUS_ADDRESS=$address
}

stop_session_bus() {
	if [[ -n $bus_pid ]]; then
		kill "$bus_pid" 2>/dev/null || true
		wait "$bus_pid" 2>/dev/null || true
		unset DBUS_SESSION_BUS_ADDRESS
	fi
	bus_pid=
}

# Forgets the events seen so far (the maps of an earlier run's other windows, for one).
drain_events() {
	local line
	while read -r -t 0.05 -u "$xev_out" line; do :; done
}

# Blocks until the next top-level window is mapped; fails after 20 s.
wait_for_map() {
	local line
	while read -r -t 20 -u "$xev_out" line; do
		[[ $line == MapNotify* ]] && return 0
	done
	echo "no window was mapped" >&2
	return 1
}

# CPU time (user and system) of a process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

peak_rss_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# The watcher that times a program's first drawing into its main window (watch/first_damage.c),
# built once per run of a part.
watcher=$work/first_damage

build_watcher() {
	[[ -x $watcher ]] && return 0
	# shellcheck disable=SC2046
	cc -O2 -o "$watcher" "$bench_root/bench/watch/first_damage.c" \
		"$bench_root/bench/watch/own_window.c" $(pkg-config --cflags --libs xcb xcb-damage xcb-res)
}

# Runs a program under the watcher and prints "MICROSECONDS KIB END_MICROSECONDS WxH" for that
# run: from just before exec to the first drawing after which one of its own top-level
# windows holds content, the peak resident size of it and the processes it started a second
# later, when the watcher ends it with SIGTERM, the time from that signal to the program's
# end, and the window's size. NAME is an array holding the command (our own starters and the
# floors), or else the command itself (a peer). A command run through env has its variables
# set by the watcher itself, so that the time counts no process that a peer does not have.
one_window_start() {
	build_watcher
	if declare -p "$1" &>/dev/null; then
		local -n command=$1
		if [[ ${command[0]} == env ]]; then
			"$watcher" "${command[@]:1}" 2>/dev/null
		else
			"$watcher" "${command[@]}" 2>/dev/null
		fi
	else
		"$watcher" "$1" 2>/dev/null
	fi
}

# The median of a column of a run file: 1 and 3 in milliseconds, 2 in MiB.
median_ms() { cut -d' ' -f1 "$1" | median | awk '{ printf "%.1f", $1 / 1000 }'; }
median_mib() { cut -d' ' -f2 "$1" | median | awk '{ printf "%.1f", $1 / 1024 }'; }
median_end_ms() { cut -d' ' -f3 "$1" | median | awk '{ printf "%.1f", $1 / 1000 }'; }

# The median over the rounds of each round's ratio of two run files' column COLUMN (ours
# first): the load on the machine changes from round to round, and within a round it weighs
# on both alike.
round_ratio() {
	paste -d' ' <(cut -d' ' -f"$3" "$1") <(cut -d' ' -f"$3" "$2") \
		| awk '{ print $1 / $2 }' | median | awk '{ printf "%.2f", $1 }'
}

# Runs the named starters (see one_window_start) once each to warm up, then $rounds rounds
# of every one, each round beginning one further along, appending to $work/PREFIX.NAME.
window_rounds() {
	local prefix=$1 name round k
	shift
	local starters=("$@")
	for name in "${starters[@]}"; do
		one_window_start "$name" >/dev/null
	done
	for ((round = 0; round < rounds; round++)); do
		for ((k = 0; k < ${#starters[@]}; k++)); do
			name=${starters[(round + k) % ${#starters[@]}]}
			one_window_start "$name" >>"$work/$prefix.$name"
		done
	done
}

# The size of the window that held content in a run file's first run (WIDTH HEIGHT).
window_size() { head -1 "$1" | cut -d' ' -f4 | tr x ' '; }

# Rows of one measure against every peer, the best peer first: LABEL OURS GOAL_OF_BEST
# [GOAL_OF_ARANDR] followed by "FIGURE NAME RATIO" lines on stdin; arandr may keep a goal of
# its own.
peer_rows() {
	local label=$1 ours=$2 best_goal=$3 arandr_goal=${4:-} first=1 figure name ratio goal
	while read -r figure name ratio; do
		goal=
		(( first )) && [[ $best_goal != - ]] && goal="$best_goal; "
		[[ $name == arandr && -n $arandr_goal ]] && goal+="$arandr_goal; "
		row "$label" "$ours" "$name $figure" "$ratio" "${goal%; }"
		first=0
	done
}

# The layout watcher (watch/layout_watch.c), built once per run of a part, with the client
# code of the Wayland protocols the program's build generated.
layout_watcher=$work/layout_watch

build_layout_watcher() {
	[[ -x $layout_watcher ]] && return 0
	local watch=$bench_root/bench/watch protocols=$build/platform/protocols
	# shellcheck disable=SC2046
	cc -O2 -I"$protocols" -o "$layout_watcher" "$watch"/layout*.c "$watch/own_window.c" \
		"$protocols/wlr-output-management-protocol.c" "$protocols/xdg-output-protocol.c" \
		$(pkg-config --cflags --libs xcb xcb-damage xcb-res xcb-randr xcb-xtest gio-2.0 \
		wayland-client)
}

# A "use" as a person makes it, from outside: SCRIPT (its last line clicks "use") runs in
# the desktop display on $DISPLAY with the card in CARD, and once the confirmation is drawn
# the pointer clicks its "Yes"; prints the microseconds from that click to READER first
# reading the layout HEADS (see watch/layout_watch.c). A first run, whose script also dumps
# the state and quits, finds where "Yes" is in the confirmation.
use_click_us() {
	local card=$1 script=$2 reader=$3
	shift 3
	build_layout_watcher
	local offset=$work/yes_offset.$card
	if [[ ! -s $offset ]]; then
		printf '%s\nwait\ndump "%s"\nquit\n' "$(cat "$script")" "$work/confirmation.json" \
			>"$work/find_yes.sim"
		SIM_CARD=$card SIM_DISPLAY=desktop SIM_SCRIPT=$work/find_yes.sim \
			SIM_SETTINGS=$work/settings "$program" >/dev/null 2>&1
		yes_offset "$work/confirmation.json" >"$offset"
	fi
	local dx dy
	read -r dx dy <"$offset"
	"$layout_watcher" "$reader" "$@" click "$dx" "$dy" env SIM_CARD="$card" \
		SIM_DISPLAY=desktop SIM_SCRIPT="$script" SIM_SETTINGS="$work/settings" "$program"
}

# The centre of the "Yes" button in the alert of a dump, from the alert's top-left corner.
yes_offset() {
	python3 - "$1" <<'PYTHON'
import json, sys
def find(views, left, top):
    for view in views:
        l, t, r, b = view["frame"]
        if view.get("label") == "Yes":
            return (left + (l + r) // 2, top + (t + b) // 2)
        found = find(view.get("children", []), left + l, top + t)
        if found:
            return found
alert = next(w for w in json.load(open(sys.argv[1]))["windows"] if w["kind"] == "alert")
print(*find(alert["views"], 0, 0))
PYTHON
}

# The guard at work: the time from kill -9 of the program during a test (its SCRIPT, headless
# with the card in CARD, starts one and sleeps) to READER reading the layout HEADS back,
# which RESET makes before each round; one line of microseconds a round.
guard_back_rounds() {
	local reset=$1 card=$2 script=$3 reader=$4 round
	shift 4
	build_layout_watcher
	for ((round = 0; round < rounds; round++)); do
		$reset
		"$layout_watcher" "$reader" "$@" kill env SIM_CARD="$card" SIM_DISPLAY=headless \
			SIM_SCRIPT="$script" SIM_SETTINGS="$work/settings" "$program"
	done
}
