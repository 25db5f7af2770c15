#!/usr/bin/env bash
# Runs every benchmark of Bivisor Setup on this machine and prints one Markdown table. Each
# part is a script beside this one that prints its own rows (bench/README.md gives their
# format); a part that fails is reported and the others still run. Set BIVISOR_BUILD to
# measure a build folder other than build/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${BIVISOR_BUILD:-} ]]; then
	"$here/../scripts/setup.sh" test >/dev/null
fi

# In the order of the table.
parts=(
	window
	desktop
	idle
	startup
	motion
	rebuild
	modes
	randr
	compositors
)

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) × $cpu, $(uname -sr)"
echo
echo "| measure | Bivisor Setup | peer | ratio | goal |"
echo "|---|---|---|---|---|"
status=0
for part in "${parts[@]}"; do
	"$here/$part.sh" || { echo "bench/$part.sh failed" >&2; status=1; }
done
exit "$status"
