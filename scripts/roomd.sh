#!/usr/bin/env bash
# Builds and runs the room server for the game; options go to roomd (roomd --help lists them:
# --port, --max-message, --rate, --burst, --players-per-room, --rooms, --clients, timeouts).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" --target roomd >/dev/null
exec "${BUILD_DIR:-$root/build}/src/app/roomd" --app-id "${GAME_NET_APP_ID:-zq-online}" --game-version ZQB \
  --served "$root/scripts/roomd-served.txt" "$@"
