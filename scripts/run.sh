#!/usr/bin/env bash
# Builds and starts Bivisor Setup: in a real window when a display answers, otherwise
# headless through the demo script, which leaves its screenshots and state dumps in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run

# The program chooses the display itself: with a real card its windows go on the desktop of
# the screen it sets, with the simulated one into a window showing the simulated screen.
if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
	exec build/bivisor-setup
fi

# The demo starts from the card's own mode, not from defaults stored by earlier runs.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p out
SIM_DISPLAY=headless SIM_SCRIPT=demo/demo.sim SIM_SETTINGS="$settings" build/bivisor-setup
echo "No display: ran the demo headless. Screenshots and state dumps are in $PWD/out/"
