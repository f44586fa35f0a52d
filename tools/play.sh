#!/usr/bin/env bash
# Plays the game: in a window when a display is there, otherwise the demo script headless.
set -u
build=${1:-build}
exec "$build/varnique"
