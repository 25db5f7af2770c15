#!/usr/bin/env bash
# A card of 100,000 modes, of which the program keeps the first 65,536 (the mode menus name a
# mode by its place in 16 bits): the window's start from the Google Benchmark program built
# beside the others; opening a pop-up menu of 100,000 items (the same program's neighbour);
# and, headless, a start with a profile file that lists them, from exec to the first frame,
# with its peak resident size.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"


# The median in ms of a Google Benchmark program's benchmark (by its full name).
benchmark_median_ms() {
	"$1" --benchmark_filter="^$2\$" --benchmark_format=csv --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true 2>/dev/null \
		| awk -F, '$1 ~ /_median"$/ && $5 == "ms" { printf "%.1f", $3 }'
}

modes_rows() {
	local median_ms
	median_ms=$(benchmark_median_ms "$build/bench/many_modes" WindowWithManyModes)
	[[ -n $median_ms ]] || { echo "many_modes reported no median in ms" >&2; exit 1; }
	row "window start, a card listing 100,000 modes of which the first 65,536 are kept (ms, median of 5 repetitions)" \
		"$median_ms" - - -
	local items goal
	for items in 1,000 100,000; do
		median_ms=$(benchmark_median_ms "$build/bench/open_menu" "OpenMenuOfItems/${items//,/}")
		[[ -n $median_ms ]] || { echo "open_menu reported no median in ms" >&2; exit 1; }
		goal=-
		[[ $items == 100,000 ]] && goal='< 1000'
		row "a pop-up menu of $items items opened: described, laid out, composed (ms, median of 5)" \
			"$median_ms" - - "$goal"
	done
}

# Sizes from 640 x 480 upwards, 400 widths a height, as the window's benchmark lists them.
write_many_modes_profile() {
	awk 'BEGIN {
		printf "{\"name\": \"many\", \"memory_kb\": 1048576, \"current\": 0, \"modes\": [\n"
		for (i = 0; i < 100000; i++) {
			w = 640 + i % 400; h = 480 + int(i / 400)
			printf "%s{\"pixel_clock\": 100000, \"h_display\": %d, \"h_sync_start\": %d, " \
				"\"h_sync_end\": %d, \"h_total\": %d, \"v_display\": %d, \"v_sync_start\": %d, " \
				"\"v_sync_end\": %d, \"v_total\": %d, \"timing_flags\": 0, \"space\": \"0x8\", " \
				"\"virtual_width\": %d, \"virtual_height\": %d, \"h_display_start\": 0, " \
				"\"v_display_start\": 0, \"flags\": 0}\n", i ? "," : "", w, w + 16, w + 96, \
				w + 160, h, h + 3, h + 6, h + 30, w, h
		}
		printf "]}\n"
	}' >"$1"
}

profile_rows() {
	mkdir -p "$work/settings"
	printf 'wait\nquit\n' >"$work/quit.sim"
	write_many_modes_profile "$work/many.json"
	local i start frame_us
	for ((i = 0; i < rounds; i++)); do
		start=$(now_ns)
		SIM_DISPLAY=headless SIM_CARD=$work/many.json SIM_SCRIPT=$work/quit.sim \
			SIM_SETTINGS=$work/settings SIM_TRACE=$work/trace \
			/usr/bin/time -f %M -o "$work/rss" "$program" 2>"$work/profile.err"
		echo $(( ($(now_ns) - start) / 1000 )) >>"$work/exit_us"
		tail -1 "$work/rss" >>"$work/rss_kib"
		frame_us=$(trace_times "$work/trace" frame | head -1)
		[[ -n $frame_us ]] || { echo "the run with 100,000 modes traced no frame" >&2; exit 1; }
		echo "$frame_us" >>"$work/frame_us"
	done
	row "headless, a profile of 100,000 modes, 65,536 kept: platform start to first frame (ms, median of $rounds)" \
		"$(median <"$work/frame_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "headless, a profile of 100,000 modes, 65,536 kept: exec to exit (ms, median)" \
		"$(median <"$work/exit_us" | awk '{ printf "%.1f", $1 / 1000 }')"
	row "headless, a profile of 100,000 modes, 65,536 kept: peak resident size (MiB, median)" \
		"$(median <"$work/rss_kib" | awk '{ printf "%.1f", $1 / 1024 }')"
}

modes_rows
profile_rows
