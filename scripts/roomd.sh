#!/usr/bin/env bash
# Builds and runs the room server for the game; options go to roomd (roomd --help lists them:
# --port, --max-message, --rate, --burst, --players-per-room, --rooms, --clients, timeouts).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target roomd >/dev/null
# The application id the game was built with (the CMake cache variable GAME_NET_APP_ID).
app_id="$(sed -n 's/^GAME_NET_APP_ID:STRING=//p' "$build/CMakeCache.txt")"
exec "$build/src/app/roomd" --app-id "${app_id:-zq-online}" --game-version ZQB \
  --served "$root/scripts/roomd-served.txt" "$@"
