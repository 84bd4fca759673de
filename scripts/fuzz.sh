#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the message parsers (and of the room server behind them)
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs each from its seed
# corpus for a bounded time (FUZZ_SECONDS each, default 15), then the harness of the JSON records
# from outside (profile, looks), which the sanitizer tree builds (run scripts/sanitize.sh first).
# Fails on any crash or leak.
# --seeds writes the seed corpus fuzz/corpus afresh instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${BUILD_DIR:-$root/build}/fuzz"
seconds="${FUZZ_SECONDS:-15}"
mkdir -p "$out"
wire=("$root"/src/platform/net/wire/*.cpp)
flags=(-std=c++20 -O1 -g -I"$root/src" -fno-omit-frame-pointer -fno-sanitize-recover=all)
build() {  # name sources...
  local name="$1"; shift
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "$@" "${wire[@]}" -o "$out/$name"
}
if [ "${1:-}" = "--seeds" ]; then
  clang++ -std=c++20 -O1 -I"$root/src" "$root/fuzz/SeedWriter.cpp" "${wire[@]}" -o "$out/SeedWriter"
  exec "$out/SeedWriter" "$root/fuzz/corpus"
fi
build ClientMessageFuzz "$root/fuzz/ClientMessageFuzz.cpp" &
build ServerMessageFuzz "$root/fuzz/ServerMessageFuzz.cpp" &
build RoomServerFuzz "$root/fuzz/RoomServerFuzz.cpp" "$root/src/platform/net/server/RoomServer.cpp" "$root/src/platform/net/server/RoundStreams.cpp" &
wait
sanitized="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
if [ ! -f "$sanitized/CMakeCache.txt" ]; then
  echo "fuzz: $sanitized is not configured; run scripts/sanitize.sh first" >&2
  exit 1
fi
cmake --build "$sanitized" --target LookJsonFuzz >/dev/null
cp "$sanitized/fuzz/LookJsonFuzz" "$out/"
run() {  # harness seed-dir
  local work="$out/corpus-$1"
  mkdir -p "$work"
  echo "fuzz: $1 for ${seconds}s"
  "$out/$1" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 -artifact_prefix="$out/$1-" "$work" "$root/fuzz/corpus/$2" \
    2>"$out/$1.log" || { tail -50 "$out/$1.log"; echo "fuzz: $1 failed (see $out/$1.log)"; exit 1; }
}
run ClientMessageFuzz client
run ServerMessageFuzz server
run RoomServerFuzz room
run LookJsonFuzz looks
echo "fuzz: no crashes"
