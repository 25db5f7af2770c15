#!/usr/bin/env bash
# Checks that an executable carries its resources: the app_resources section, and in it the
# signature, launch flags, version record, both icons and the three pictures.
set -euo pipefail

binary=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The section list is read whole first: grep -q stopping early would break readelf's pipe,
# which pipefail reports as a failure.
sections=$(readelf -S -W "$binary")
grep -q ' app_resources ' <<<"$sections" \
	|| { echo "$binary has no app_resources section" >&2; exit 1; }
objcopy --dump-section app_resources="$work/archive" "$binary" "$work/copy"
"$here/list_resources.sh" "$work/archive" >"$work/listing"

missing=0
expect() {
	grep -qxE "$1" "$work/listing" || { echo "missing resource: $1" >&2; missing=1; }
}
expect 'MIMS 1 37 BEOS:APP_SIG'
expect 'APPF 1 4 BEOS:APP_FLAGS'
expect 'APPV 1 340 BEOS:APP_VERSION'
expect 'ICON 101 4096 BEOS:L:STD_ICON'
expect 'MICN 101 1024 BEOS:M:STD_ICON'
expect 'bits 10 [0-9]+ combined6\.jpg'
expect 'bits 20 [0-9]+ rebel6\.jpg'
expect 'bits 30 [0-9]+ empire6\.jpg'
grep -qaF 'application/x-vnd.Velto-BivisorSetup' "$work/archive" \
	|| { echo "the signature text is not in the archive" >&2; missing=1; }
if (( missing )); then
	echo "resources found:" >&2
	cat "$work/listing" >&2
fi
exit "$missing"
