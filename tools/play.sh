#!/usr/bin/env bash
# Plays the game. The window comes with the rendering; until then the game runs headless.
set -u
build=${1:-build}
echo "play: the game window is not built yet; running the game headless for 5 seconds"
exec "$build/varnique" --headless --seconds 5
