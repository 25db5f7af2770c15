#!/usr/bin/env bash
# Measures how fast Bivisor Setup starts headless and how much memory it takes: the median
# time from exec to exit of a run whose script only waits and quits, the median time from the
# platform's start to the window's first frame (from the request trace), and the median peak
# resident size.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null

runs=20
program=$PWD/build/bivisor-setup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait\nquit\n' >"$work/quit.sim"
mkdir "$work/settings"
export SIM_DISPLAY=headless SIM_SCRIPT=$work/quit.sim SIM_SETTINGS=$work/settings

median() {
	sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1;
		print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for ((i = 1; i <= runs; i++)); do
	start=$(date +%s%N)
	SIM_TRACE=$work/trace.$i /usr/bin/time -f %M -o "$work/rss.$i" "$program" \
		|| { echo "run $i ended with status $?" >&2; exit 1; }
	echo $(( ($(date +%s%N) - start) / 1000 )) >>"$work/exit_us"
	frame=$(grep -m1 '"op": *"frame"' "$work/trace.$i" || true)
	[[ $frame =~ \"t_us\":\ *([0-9]+) ]] || { echo "run $i traced no frame" >&2; exit 1; }
	echo "${BASH_REMATCH[1]}" >>"$work/frame_us"
done

# hyperfine times the runs more precisely than the loop above, which also pays for
# /usr/bin/time; use it when it is there.
if command -v hyperfine >/dev/null; then
	hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/hyperfine.csv" "$program" >/dev/null
	exit_ms=$(awk -F, 'NR == 2 { printf "%.1f", $4 * 1000 }' "$work/hyperfine.csv")
else
	exit_ms=$(median <"$work/exit_us" | awk '{ printf "%.1f", $1 / 1000 }')
fi
frame_ms=$(median <"$work/frame_us" | awk '{ printf "%.1f", $1 / 1000 }')
rss_mib=$(cat "$work"/rss.* | median | awk '{ printf "%.1f", $1 / 1024 }')

printf '%-40s %10s\n' "headless start-up, $runs runs" median
printf '%-40s %10s\n' "exec to exit (ms)" "$exit_ms"
printf '%-40s %10s\n' "platform start to first frame (ms)" "$frame_ms"
printf '%-40s %10s\n' "peak resident size (MiB)" "$rss_mib"
