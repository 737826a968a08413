#!/bin/sh
# Configures the small project in linkchecks/ once per case: the sound one must
# configure, every wrong declaration must fail with a message naming the entry.
# usage: check-linkchecks.sh CMAKE_COMMAND CORVANE_CMAKE_DIR WORK_DIR
cmake=$1
cmake_dir=$2
work=$3
here=$(dirname "$0")/linkchecks
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0

check() { # case, expected verdict (ok or fail), text the output must contain
    "$cmake" -S "$here" -B "$work" -G Ninja -DCORVANE_CMAKE_DIR="$cmake_dir" -DCASE="$1" \
        >"$work/$1.log" 2>&1
    status=$?
    if [ "$2" = ok ] && [ $status -ne 0 ]; then
        echo "FAIL $1: the configuration failed"; cat "$work/$1.log"; failures=$((failures + 1))
    elif [ "$2" = fail ] && [ $status -eq 0 ]; then
        echo "FAIL $1: the configuration passed"; failures=$((failures + 1))
    elif ! tr -s ' \n' ' ' <"$work/$1.log" | grep -qF -- "$3"; then
        echo "FAIL $1: the output lacks \"$3\""; cat "$work/$1.log"; failures=$((failures + 1))
    else
        echo "PASS $1"
    fi
}

check sound ok "Generating done"
check typo fail "libmid: LINKS names 'liblwo', which is not a deliverable"
check uses-unknown fail "libmid: USES names 'libmultimedai', which is not a deliverable"
check links-above fail "libmid: LINKS libhigh, but libhigh stands above libmid"
check uses-below fail "libhigh: USES libmid, but libmid stands below libhigh"
check links-itself fail "liblow: LINKS names the library itself"
check not-a-deliverable fail "corvane_add_library(libstray): 'libstray' is not a deliverable"
check no-sources fail "corvane_add_library(libempty): no SOURCES given and no .cpp or .h"
[ $failures -eq 0 ]
