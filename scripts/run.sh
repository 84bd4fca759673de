#!/usr/bin/env bash
# Builds the game and runs it; arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${BUILD_DIR:-$root/build}/src/app/game"
if [ ! -x "$game" ]; then
    echo "run.sh: building the game first; a first build takes several minutes..." >&2
fi
if ! output="$("$root/scripts/build.sh" --target game 2>&1)"; then
    printf '%s\n' "$output" >&2
    echo "run.sh: the build failed (above); the game was not run." >&2
    exit 1
fi
exec "$game" "$@"
