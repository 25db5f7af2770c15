#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR and checks what a desktop session finds there: the
# program, the menu entry running it on the real screen, its icon, and the autostart entry
# that puts the saved mode back at login.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")

fail() {
	echo "check_install: $*" >&2
	exit 1
}

menu=$dest$prefix/share/applications/bivisor-setup.desktop
autostart=$dest/etc/xdg/autostart/bivisor-apply-default.desktop
icon=$dest$prefix/share/icons/hicolor/32x32/apps/bivisor-setup.png
for file in "$dest$prefix/bin/bivisor-setup" "$dest$prefix/bin/bivisor-apply-default"; do
	[[ -x $file ]] || fail "no program at ${file#"$dest"}"
done
for file in "$menu" "$autostart" "$icon"; do
	[[ -f $file ]] || fail "nothing installed at ${file#"$dest"}"
done
grep -qx "Exec=env SIM_CARD=auto $prefix/bin/bivisor-setup" "$menu" \
	|| fail "the menu entry does not run the program on the real screen"
grep -qx 'Icon=bivisor-setup' "$menu" || fail "the menu entry names no icon"
grep -qx "Exec=env SIM_CARD=auto $prefix/bin/bivisor-apply-default" "$autostart" \
	|| fail "the autostart entry does not put the saved mode back"
grep -qx 'NoDisplay=true' "$autostart" || fail "the autostart entry shows in the menu"
[[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] \
	|| fail "the icon is not a PNG"
if command -v desktop-file-validate >/dev/null; then
	desktop-file-validate "$menu" "$autostart" || fail "an entry does not validate"
fi
