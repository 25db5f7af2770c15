#!/usr/bin/env bash
# Installs a build the ways a packager and a user do and checks what a desktop session finds:
# the programs, stripped, linking no compositor's library, with the window display's and the
# compositor cards' modules in their library folder, where both programs find them, and a
# compositor's card refused with the reason when its module is missing; the menu entry running the program on the real screen, naming it
# where that install put it; the icon in every size; and the autostart entry that puts the
# saved mode back at login, in the configuration folder that install's session reads.
# Nothing is written outside a scratch folder.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
	echo "check_install: $*" >&2
	exit 1
}

# What PROGRAM says of the card (wlroots unless named), with no compositor to be found.
compositor_card() {
	mkdir -p "$scratch/runtime"
	env -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" SIM_DISPLAY=headless \
		SIM_CARD="${2:-wlroots}" "$1" 2>&1
}

# check_tree ROOT PREFIX AUTOSTART_FOLDER: what an install whose files are under ROOT, made
# for PREFIX, must hold.
check_tree() {
	local root=$1 prefix=$2 autostart=$3/bivisor-apply-default.desktop
	local menu=$root$prefix/share/applications/bivisor-setup.desktop
	for program in bivisor-setup bivisor-apply-default; do
		local file=$root$prefix/bin/$program
		[[ -x $file ]] || fail "no program at ${file#"$root"}"
		if readelf -S "$file" | grep -q '\.debug_info'; then
			fail "${file#"$root"} was not stripped"
		fi
		if readelf -d "$file" | grep -E 'NEEDED.*(libwayland-client|libsystemd)'; then
			fail "${file#"$root"} links a library that only the compositor cards need"
		fi
	done
	local modules=$root$prefix/lib/bivisor-setup
	for file in "$menu" "$root$autostart" "$modules/bivisor-window-display.so" \
			"$modules/bivisor-compositor-cards.so"; do
		[[ -f $file ]] || fail "nothing installed at ${file#"$root"}"
	done
	for size in 16 22 24 32 48 64 128 256; do
		local icon=$root$prefix/share/icons/hicolor/${size}x$size/apps/bivisor-setup.png
		[[ -f $icon ]] || fail "no $size x $size icon"
		# A PNG's signature, then its header chunk with the width and height.
		local header
		header=$(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n')
		[[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "the $size x $size icon is not a PNG"
		[[ $((16#${header:32:8})) == "$size" && $((16#${header:40:8})) == "$size" ]] \
			|| fail "the $size x $size icon has another size"
	done
	# Without an X display the window display fails only after its module is loaded.
	local why
	why=$(env -u DISPLAY SIM_DISPLAY=window "$root$prefix/bin/bivisor-setup" 2>&1 || true)
	[[ $why == *"no X display"* ]] || fail "the program does not load its module: $why"
	# Without a compositor a compositor's card fails only after its module is loaded.
	for program in bivisor-setup bivisor-apply-default; do
		why=$(compositor_card "$root$prefix/bin/$program" || true)
		[[ $why == *"cannot connect to the Wayland compositor"* ]] \
			|| fail "$program does not load the compositor cards' module: $why"
	done
	grep -qx "Exec=env SIM_CARD=auto $prefix/bin/bivisor-setup" "$menu" \
		|| fail "the menu entry does not run $prefix/bin/bivisor-setup on the real screen"
	grep -qx 'Icon=bivisor-setup' "$menu" || fail "the menu entry names no icon"
	grep -qx "Exec=env SIM_CARD=auto $prefix/bin/bivisor-apply-default --follow" "$root$autostart" \
		|| fail "the autostart entry does not run $prefix/bin/bivisor-apply-default"
	grep -qx 'NoDisplay=true' "$root$autostart" || fail "the autostart entry shows in the menu"
	if command -v desktop-file-validate >/dev/null; then
		desktop-file-validate "$menu" "$root$autostart" || fail "an entry does not validate"
	fi
}

# A package's install: /usr under a staging folder, the autostart entry in its /etc.
DESTDIR=$scratch/package cmake --install "$build" --prefix /usr --strip >/dev/null
check_tree "$scratch/package" /usr /etc/xdg/autostart

# The default prefix's autostart entry goes where sessions look, as a package's does.
DESTDIR=$scratch/local cmake --install "$build" --prefix /usr/local --strip >/dev/null
check_tree "$scratch/local" /usr/local /etc/xdg/autostart

# An install elsewhere keeps its configuration under its own prefix.
cmake --install "$build" --prefix "$scratch/opt-tree" --strip >/dev/null
check_tree "" "$scratch/opt-tree" "$scratch/opt-tree/etc/xdg/autostart"

# A user's own install in ~/.local, with its autostart entry in ~/.config/autostart.
home=$scratch/home
HOME=$home XDG_CONFIG_HOME='' cmake --install "$build" --prefix "$home/.local" --strip \
	>/dev/null
check_tree "" "$home/.local" "$home/.config/autostart"

# A compositor's card without its module is refused with the reason, status 2, by both
# programs, and the login step's auto says it once for all the compositors; the simulated
# card runs without it.
module=$home/.local/lib/bivisor-setup/bivisor-compositor-cards.so
rm "$module"
for program in bivisor-setup bivisor-apply-default; do
	status=0
	why=$(compositor_card "$home/.local/bin/$program") || status=$?
	[[ $status == 2 && $why == *"wlroots: cannot load $module: "* ]] \
		|| fail "$program without the compositor cards' module ended $status: $why"
done
status=0
why=$(compositor_card "$home/.local/bin/bivisor-apply-default" auto) || status=$?
unreached="offers compositors the program cannot reach (cannot load $module: "
[[ $status == 2 && $why == *"$unreached"*") and no X server."* \
	&& $(grep -o "cannot load" <<<"$why" | wc -l) == 1 ]] \
	|| fail "the login step's auto without the compositor cards' module ended $status: $why"
env -u DISPLAY SIM_DISPLAY=headless SIM_SETTINGS="$scratch/settings" \
	"$home/.local/bin/bivisor-setup" \
	|| fail "the program without the compositor cards' module does not run the simulated card"

# Every file of the last install is in the scratch folder.
if grep -v "^$scratch/" "$build/install_manifest.txt"; then
	fail "the install wrote outside its prefix and the user's home"
fi
