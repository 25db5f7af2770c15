#!/usr/bin/env bash
# The packer must write the archive byte for byte as the kit reads it.
set -euo pipefail

packer=$1
data=$2
list=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$packer" "$data/tiny.rdef" "$out/tiny"
# Magic, version 1, one entry; then 'APPF' as a little-endian word, id 1, the name "F" and
# the four bytes of the value 7.
expected=525352430100000001000000465050410100000001000000460400000007000000
actual=$(od -An -tx1 -v "$out/tiny" | tr -d ' \n')
if [[ $actual != "$expected" ]]; then
	echo "tiny archive: expected $expected, got $actual" >&2
	exit 1
fi

"$packer" "$data/several.rdef" "$out/several"
diff -u - <("$list" "$out/several") <<'LISTING'
MIMS 1 32 BEOS:APP_SIG
APPF 1 4 BEOS:APP_FLAGS
APPV 1 340 BEOS:APP_VERSION
bits -5 8 a name with spaces
LISTING
# The version record's five numbers, then "Short" at the start of its 64-byte field.
grep -qaF 'application/x-vnd.Test "quoted"' "$out/several"
version=$(grep -obaF 'BEOS:APP_VERSION' "$out/several" | cut -d: -f1)
numbers=$(od -An -tu4 -j $((version + 16 + 4)) -N20 "$out/several" | xargs)
[[ $numbers == '1 2 3 4 5' ]] || { echo "version numbers: $numbers" >&2; exit 1; }
grep -q "$data/payload.bin" "$out/several.d" || { echo "no dependency on payload.bin" >&2; exit 1; }
