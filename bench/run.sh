#!/usr/bin/env bash
# Runs every benchmark of Bivisor Setup on this machine and prints one table: start-up and
# memory in a real window against arandr under the same private X server, idle CPU, headless
# start-up, the widening and the test action against their ideal times, and the cost of an
# Output choice. Set BIVISOR_BUILD to measure a build folder other than build/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${BIVISOR_BUILD:-} ]]; then
	"$here/../scripts/setup.sh" test >/dev/null
fi
unset SIM_DISPLAY SIM_CARD SIM_SETTINGS SIM_SCRIPT SIM_TRACE
for part in common startup window idle motion rebuild; do
	# shellcheck source=/dev/null
	source "$here/$part.sh"
done

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) × $cpu, $(uname -sr)"
echo
echo "| measure | Bivisor Setup | arandr | ratio | goal |"
echo "|---|---|---|---|---|"
window_startup_rows
start_x
idle_rows
headless_startup_rows
widening_rows
restore_rows
rebuild_rows
