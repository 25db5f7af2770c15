#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing, then configures the
# project in build/ and builds it.
#
#   scripts/setup.sh run    what running needs: the run packages, then the two programs alone
#                           (the settings program and the login step, with what installs them)
#   scripts/setup.sh trial  the same, with the X server and the dummy video driver that the
#                           RandR trial (scripts/try-randr.sh) starts
#   scripts/setup.sh test [BUILD_TYPE]
#                           the run and the test packages, then everything: the program, the
#                           tests, the fuzz regressions and the benchmarks (RelWithDebInfo
#                           unless BUILD_TYPE says otherwise)
set -euo pipefail
cd "$(dirname "$0")/.."

# Needed to build and run the program.
run_packages=(
	build-essential cmake pkg-config g++
	libsdl2-dev libx11-dev libcairo2-dev libfontconfig-dev libfreetype-dev libjpeg62-turbo-dev
	nlohmann-json3-dev libxcb-randr0-dev libwayland-dev wayland-protocols libsystemd-dev
	libxcb-xfixes0-dev plasma-wayland-protocols
	fonts-noto-core fonts-dejavu-core
	x11-utils
)

# Needed to try the RandR card on a private X server, and by its tests.
trial_packages=(
	xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
)

# Needed only to test and to benchmark it.
test_packages=(
	libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev libxcb-res0-dev libxcb-xtest0-dev
	xvfb xdotool imagemagick openbox
	clang
	hyperfine time desktop-file-utils
	arandr lxrandr xfce4-settings lxqt-config dbus-daemon
	sway xwayland mutter libglib2.0-bin systemd wlr-randr
	pipewire pipewire-bin gstreamer1.0-pipewire gstreamer1.0-tools
	autorandr kanshi jq
	kwin-wayland libkf5screen-bin qtwayland5
)

case ${1:-} in
run) packages=("${run_packages[@]}") ;;
trial) packages=("${run_packages[@]}" "${trial_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${trial_packages[@]}" "${test_packages[@]}") ;;
*)
	echo "usage: $0 run|trial|test" >&2
	exit 2
	;;
esac

missing=()
for package in "${packages[@]}"; do
	dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
		|| missing+=("$package")
done
if (( ${#missing[@]} > 0 )); then
	as_root=()
	(( EUID == 0 )) || as_root=(sudo)
	echo "Installing: ${missing[*]}"
	"${as_root[@]}" apt-get update
	"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

if [[ $1 != test ]]; then
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j"$(nproc)" --target bivisor-setup bivisor-apply-default
else
	cmake -S . -B build -DCMAKE_BUILD_TYPE="${2:-RelWithDebInfo}" -DBIVISOR_TESTS=ON
	cmake --build build -j"$(nproc)"
fi
