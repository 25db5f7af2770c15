#!/bin/sh
# Fuzzes one target for a while, then adds to its committed corpus the few inputs that reach
# code of ours the corpus did not reach yet.
#
#   fuzz/run.sh BUILD_FOLDER TARGET SECONDS [WORKERS] [libFuzzer options...]
#
# BUILD_FOLDER is a clang build configured with -DBIVISOR_FUZZ=ON. The inputs found are kept
# in BUILD_FOLDER/fuzz/work/TARGET, so a second run goes on from where the first stopped;
# crashes and hangs are written to BUILD_FOLDER/fuzz/findings/TARGET/.
set -eu
if [ $# -lt 3 ]; then
	echo "usage: $0 BUILD_FOLDER TARGET SECONDS [WORKERS] [libFuzzer options...]" >&2
	exit 2
fi
build=$(cd "$1" && pwd)/fuzz
target=$2
seconds=$3
workers=${4:-1}
shift $(( $# < 4 ? $# : 4 ))
source=$(cd "$(dirname "$0")" && pwd)
corpus=$source/corpus/$target
work=$build/work/$target
findings=$build/findings/$target
mkdir -p "$work" "$findings"

# Settings files go to a temporary folder per process; memory is far faster than a disk.
if [ -d /dev/shm ]; then
	export TMPDIR=/dev/shm
fi

dictionary=
case $target in
	card_profile|mode_json|stored_defaults) dictionary=-dict=$source/json.dict ;;
	jpeg) dictionary=-dict=$source/jpeg.dict ;;
	script) dictionary=-dict=$source/script.dict ;;
	command) dictionary=-dict=$source/command.dict ;;
esac

"$build/fuzz_$target" "$work" "$corpus" -fork="$workers" -max_total_time="$seconds" \
	-timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" $dictionary "$@"
"$build/fuzz_${target}_minimise" -set_cover_merge=1 -use_counters=0 "$corpus" "$work"
