#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite,
# stopping at the first report. GCC builds it: Clang 14 miscompiles or crashes on the game's
# coroutines (see scripts/fuzz.sh), while GCC's sanitizers cover the same faults.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVARRA_WERROR=ON \
  -DTOVARRA_ASAN=ON -DTOVARRA_UBSAN=ON -DTOVARRA_BENCH=OFF >/dev/null
cmake --build build-asan --parallel
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-asan && ctest --output-on-failure --parallel "$(nproc)"
