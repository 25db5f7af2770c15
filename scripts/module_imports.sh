#!/usr/bin/env bash
# The symbols a program's modules take from it, written as a dynamic list for the linker:
# every undefined symbol of the modules that carries no version (the versioned ones are the
# system libraries'). The linker exports those the program defines and ignores the rest, so
# the program exports what its modules call and nothing else.
#
#   module_imports.sh NM LIST MODULE...
set -euo pipefail
nm=$1 list=$2
shift 2
{
	echo "{"
	"$nm" -D --undefined-only "$@" | awk 'NF == 2 && $2 !~ /@/ { print "\t" $2 ";" }' | sort -u
	echo "};"
} >"$list.new"
mv "$list.new" "$list"
