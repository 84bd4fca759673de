#!/usr/bin/env bash
# Builds everything and runs all tests (each test in its own process, in parallel).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Development and CI builds are strict: a warning stops the build.
export GAME_WERROR="${GAME_WERROR:-ON}"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 120 "$@"
