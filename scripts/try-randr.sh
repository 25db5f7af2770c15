#!/usr/bin/env bash
# Tries the RandR card away from your own monitors: starts a private X server with the dummy
# video driver (two outputs, DUMMY0 lit and DUMMY1 ready for a second head, no GPU), opens the
# program in a window on your own desktop setting that server's screen, and stops the server
# once you close the window. What "save" stores goes to a scratch folder, removed at the end.
#
# Needs a desktop ($DISPLAY) and root for the dummy driver (asked for through sudo); the
# packages it needs are installed first when any is missing, and the program is built.
#   scripts/try-randr.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} ]]; then
	echo "try-randr: no \$DISPLAY to show the window on" >&2
	exit 2
fi
# The build is made as the user who started the script, so build/ stays theirs; only the
# server needs root.
if [[ -z ${TRY_RANDR_BUILT:-} ]]; then
	scripts/setup.sh trial
fi
if (( EUID != 0 )); then
	exec sudo TRY_RANDR_BUILT=1 DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}" \
		"$0"
fi

folder=$(mktemp -d)
xorg=
stop() {
	if [[ -n $xorg ]]; then
		kill "$xorg" 2>/dev/null || true
		wait "$xorg" 2>/dev/null || true
	fi
	rm -rf "$folder"
}
trap stop EXIT

# Xorg writes the number of the display it took to the FIFO once it is ready; it closes the
# FIFO unwritten when it fails to start.
mkdir "$folder/xorg.conf.d" "$folder/settings"
mkfifo "$folder/displayfd"
Xorg -displayfd 3 -config "$PWD/tests/support/dummy-xorg.conf" -configdir "$folder/xorg.conf.d" \
	-logfile "$folder/Xorg.log" -depth 24 -noreset -nolisten tcp -sharevts -novtswitch \
	3>"$folder/displayfd" 2>"$folder/stderr" &
xorg=$!
number=
read -r number <"$folder/displayfd" || true
if [[ -z $number ]]; then
	echo "try-randr: Xorg with the dummy driver did not start:" >&2
	tail -n 20 "$folder/stderr" "$folder/Xorg.log" >&2 || true
	exit 1
fi
dummy=:$number
# The dummy driver counts an output as connected once a CRTC has shown it: DUMMY1 is lit
# beside DUMMY0 once, then turned off, so the second head's modes are offered.
DISPLAY=$dummy xrandr --addmode DUMMY1 1024x768
DISPLAY=$dummy xrandr --output DUMMY0 --mode 1024x768 --output DUMMY1 --mode 1024x768 \
	--right-of DUMMY0
DISPLAY=$dummy xrandr --output DUMMY1 --off

echo "The dummy screen is $dummy:"
DISPLAY=$dummy xrandr | grep -E '^(Screen|DUMMY0|DUMMY1) |\*'
SIM_DISPLAY=window SIM_CARD="randr:$dummy" SIM_SETTINGS="$folder/settings" build/bivisor-setup
echo "The dummy screen at the end:"
DISPLAY=$dummy xrandr | grep -E '^(Screen|DUMMY0|DUMMY1) |\*'
