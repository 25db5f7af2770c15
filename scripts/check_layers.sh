#!/usr/bin/env bash
# Checks that no layer of the stand-in calls into a layer above it: every symbol a layer's
# archive needs and another layer's archive defines must come from a layer it uses.
# Arguments, one per layer: NAME=ARCHIVE=USED,USED,... (the layers it may call, at any depth).
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A archive uses
for layer in "$@"; do
	IFS='=' read -r name path used <<<"$layer"
	archive[$name]=$path
	uses[$name]=$used
	# Definitions other than weak ones, which every user of an inline function repeats.
	nm --defined-only "$path" | awk '$2 ~ /^[TDBRV]$/ { print $3 }' | sort -u >"$work/$name.defined"
	nm --undefined-only "$path" | awk '{ print $NF }' | sort -u >"$work/$name.needed"
done

status=0
for name in "${!archive[@]}"; do
	for other in "${!archive[@]}"; do
		[[ $other == "$name" || ",${uses[$name]}," == *",$other,"* ]] && continue
		calls=$(comm -12 "$work/$name.needed" "$work/$other.defined" | c++filt | head -5)
		if [[ -n $calls ]]; then
			echo "$name calls into $other, a layer it does not use:" >&2
			sed 's/^/  /' <<<"$calls" >&2
			status=1
		fi
	done
done
exit $status
