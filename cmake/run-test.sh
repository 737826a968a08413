#!/bin/sh
# Runs one test in a home folder of its own, fresh for every run.
rm -rf "$HOME" && mkdir -p "$HOME/run" && chmod 700 "$HOME/run" || exit 1
exec "$@"
