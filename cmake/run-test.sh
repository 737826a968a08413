#!/bin/sh
# Runs one test in a home folder of its own, fresh for every run.
# The home folder is emptied: only ever one that CTest made for the test.
case "$HOME" in
*/test-home/?*) ;;
*)
    echo "run-test.sh: HOME ($HOME) is not a test home folder; run tests through ctest" >&2
    exit 1
    ;;
esac
rm -rf "$HOME" && mkdir -p "$HOME/run" "$HOME/tmp" && chmod 700 "$HOME/run" || exit 1
# CORVANE_TEST_TIMES names a file that gets a line per test run: its processor seconds (user,
# system), its wall seconds and its name, for finding where a test run's time goes. The runner
# writes it, also for a test run as nobody.
run() {
    if [ -n "${CORVANE_TEST_TIMES:-}" ]; then
        exec /usr/bin/time -a -o "$CORVANE_TEST_TIMES" -f "%U %S %e ${HOME##*/test-home/}" "$@"
    fi
    exec "$@"
}
# Tests that need a user without root's rights run as nobody when the runner is root.
if [ -n "${CORVANE_TEST_UNPRIVILEGED:-}" ] && [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$HOME" || exit 1
    run setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
fi
run "$@"
