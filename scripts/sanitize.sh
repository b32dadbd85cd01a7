#!/usr/bin/env bash
# Builds every test with Clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole suite, stopping each test at its first report.
set -euo pipefail
cd "$(dirname "$0")/.."
# Everything: some tests read the content the build generates.
./scripts/clang-build.sh all
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-clang && ctest --output-on-failure --parallel "$(nproc)"
