#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $BUILD_DIR). GAME_WERROR=ON|OFF
# in the environment sets whether warnings stop the build (kept in the build's cache).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  ${GAME_WERROR:+-DGAME_WERROR="$GAME_WERROR"} >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
