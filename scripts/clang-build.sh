#!/usr/bin/env bash
# Configures and builds the Clang tree shared by the sanitizer suite and the fuzzers: every
# object carries AddressSanitizer, UndefinedBehaviorSanitizer (fatal on the first report) and
# libFuzzer's coverage hooks, so the tests and the fuzz targets link the same objects and CI
# compiles the game once for both. Usage: ./scripts/clang-build.sh TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --clang
# -O1: Clang 14 crashes splitting some of the game's coroutines at -O2 ("While splitting
# coroutine"), and -O0 makes the suite and the fuzzers several times slower.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTOVARRA_WERROR=ON -DTOVARRA_FUZZ=ON \
  -DTOVARRA_TESTS=ON -DTOVARRA_BENCH=OFF >/dev/null
cmake --build build-clang --parallel --target "$@"
