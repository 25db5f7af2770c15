#!/usr/bin/env bash
# Lists the resources of a packed archive, one a line: TYPE ID SIZE NAME.
# Fails when the header is wrong or an entry runs past the end of the archive.
set -euo pipefail

archive=$1
size=$(stat -c %s "$archive")

number() { od -An --endian=little -t"$1"4 -j "$2" -N4 "$archive" | tr -d ' '; }
bytes() { dd if="$archive" bs=1 skip="$1" count="$2" status=none; }
fail() { echo "$archive: $*" >&2; exit 1; }

(( size >= 12 )) || fail "shorter than the header"
[[ $(bytes 0 4) == RSRC ]] || fail "no RSRC magic"
[[ $(number u 4) == 1 ]] || fail "not version 1"
count=$(number u 8)
at=12
for ((i = 0; i < count; i++)); do
	(( at + 12 <= size )) || fail "entry $i runs past the end"
	# Type codes are stored as little-endian words, so their characters come reversed.
	code=$(bytes "$at" 4)
	type="${code:3:1}${code:2:1}${code:1:1}${code:0:1}"
	id=$(number d $((at + 4)))
	name_length=$(number u $((at + 8)))
	(( at + 16 + name_length <= size )) || fail "entry $i runs past the end"
	name=$(bytes $((at + 12)) "$name_length")
	at=$((at + 12 + name_length))
	data_length=$(number u "$at")
	at=$((at + 4 + data_length))
	(( at <= size )) || fail "entry $i runs past the end"
	echo "$type $id $data_length $name"
done
