#!/bin/sh
# slow-thread-end.sh LAUNCHER PROBE UNWINDER: runs the probe with a thread still waiting
# when it ends, every load of the C library's unwinder (which that thread's end needs)
# held up by a second, as a machine busy with builds may hold up a file read. The program
# must still end with its own status, not be killed by the wineserver while its exit
# waits for that thread (see cmake/wine-run.sh.in). UNWINDER: that library's file for
# the loader's word size, as the dynamic loader names it (strace matches names as
# written, so its name under /usr too). Skipped (77) where strace cannot hold up a
# system call.
launcher="$1" probe="$2" unwinder="$3"
command -v strace >/dev/null 2>&1 || exit 77
strace -o /dev/null true 2>/dev/null || exit 77
strace -f -qq -o /dev/null -P "$unwinder" -P "/usr$unwinder" \
  -e trace=openat -e inject=openat:delay_enter=1000000 "$launcher" --time-limit 60 "$probe" waiter >/dev/null
status=$?
[ $status -eq 0 ] || echo "slow-thread-end: the probe ended with status $status" >&2
exit $status
