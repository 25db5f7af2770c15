#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing, then configures and
# builds the project in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config g++ libsdl2-dev libcairo2-dev libfontconfig-dev
	libfreetype-dev fonts-noto-core fonts-dejavu-core libjpeg62-turbo-dev nlohmann-json3-dev
	libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick clang
	hyperfine time arandr)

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

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
