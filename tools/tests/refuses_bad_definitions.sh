#!/usr/bin/env bash
# Every broken definition must be refused with a status of 1 and a message naming the line.
set -euo pipefail

packer=$1
data=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

failed=0
while IFS='|' read -r file message; do
	if "$packer" "$data/$file" "$out/archive" 2>"$out/stderr"; then
		echo "$file: accepted" >&2
		failed=1
	elif ! grep -qF "$data/$file:$message" "$out/stderr"; then
		echo "$file: expected '$file:$message', got: $(cat "$out/stderr")" >&2
		failed=1
	fi
done <<'CASES'
unknown_kind.rdef|1: unknown value kind 'blob'
unclosed_string.rdef|1: string is not closed
unknown_escape.rdef|1: unknown escape in string
wrong_icon_size.rdef|1: ICON must be 4096 bytes, not 8
missing_file.rdef|1: cannot read
duplicate.rdef|3: a resource of this type and id is already defined
short_type.rdef|1: type 'bit' is not four characters
number_too_large.rdef|1: uint32 value '4294967296' is not a number in range
trailing_word.rdef|1: unexpected '9' after the value
unquoted_name.rdef|1: name must be in double quotes
long_description.rdef|1: a description does not fit the version record
CASES
exit "$failed"
