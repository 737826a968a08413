#!/bin/sh
# Runs one test in a home folder of its own, fresh for every run.
rm -rf "$HOME" && mkdir -p "$HOME/run" && chmod 700 "$HOME/run" || exit 1
# Tests that need a user without root's rights run as nobody when the runner is root.
if [ -n "${CORVANE_TEST_UNPRIVILEGED:-}" ] && [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$HOME" || exit 1
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
fi
exec "$@"
