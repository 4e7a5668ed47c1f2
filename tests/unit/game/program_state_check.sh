#!/bin/sh
# Every variable of the program a run can change (the writable data of its library) is named in
# program_state.cpp: a picture of a run that leaves one out is not whole.
# Usage: program_state_check.sh LIBRARY program_state.cpp
set -eu
library=$1
list=$2
missing=0
names=$(objdump -t "$library" | awk '$0 ~ /[ \t]\.(t?bss|t?data)(\.[^ \t]*)?[ \t]/ && $0 !~ /rel\.ro/ && $NF !~ /^\./ {print $NF}' |
    c++filt | sed 's/^(anonymous namespace):://' | grep -v '^guard variable\|^DW\.ref' | sort -u)
for name in $names; do
    if ! grep -q "\b$name\b" "$list"; then
        echo "not in $list: $name"
        missing=1
    fi
done
[ -n "$names" ] || { echo "no variables found in $library"; exit 1; }
exit $missing
