# Shared by the benchmark scripts: the build to measure, a scratch folder, medians, table
# rows, and a private X server whose map events can be waited for. Sourced, not run.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BIVISOR_BUILD:-$bench_root/build}
program=$build/bivisor-setup
work=$(mktemp -d)
xvfb_pid=
xev_pid=

cleanup() {
	[[ -n $xev_pid ]] && kill "$xev_pid" 2>/dev/null
	[[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT

now_ns() { date +%s%N; }

median() {
	sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1;
		print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One table row: what was measured, our figure, the peer's, their ratio, and the goal.
row() {
	printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "${3:--}" "${4:--}" "${5:--}"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The first "t_us" of the trace's records of the given op, or the value of every one.
trace_times() {
	grep "\"op\": *\"$2\"" "$1" | sed -E 's/.*"t_us": *([0-9]+).*/\1/'
}

# Starts Xvfb on a display number it picks itself; -displayfd reports the number only once
# the server accepts connections, so nothing has to poll it.
start_xvfb() {
	local fifo=$work/displayfd
	mkfifo "$fifo"
	Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>"$work/xvfb.log" &
	xvfb_pid=$!
	local number
	read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
	export DISPLAY=:$number
}

# Watches the root window for maps and property changes. It is ready once a property change
# of our own comes back through it; until then the change is made again.
start_map_watch() {
	coproc XEV { exec stdbuf -oL xev -root -event substructure -event property; }
	xev_pid=$XEV_PID
	local line
	for ((try = 0; try < 20; try++)); do
		xprop -root -f _BIVISOR_BENCH 8s -set _BIVISOR_BENCH "$try"
		while read -r -t 0.5 -u "${XEV[0]}" line; do
			[[ $line == PropertyNotify* ]] && return 0
		done
	done
	echo "xev does not report events" >&2
	exit 1
}

# Blocks until the next top-level window is mapped; fails after 20 s.
wait_for_map() {
	local line
	while read -r -t 20 -u "${XEV[0]}" line; do
		[[ $line == MapNotify* ]] && return 0
	done
	echo "no window was mapped" >&2
	return 1
}

# CPU time (user and system) of a process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

peak_rss_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
