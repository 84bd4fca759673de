#!/usr/bin/env bash
# Builds the game and runs it; arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" --target game >/dev/null
exec "${BUILD_DIR:-$root/build}/src/app/game" "$@"
