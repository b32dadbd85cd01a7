#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang (AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for a bounded time, seeded from the shipped content and every crash input kept so
# far. Usage: ./scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
./scripts/clang-build.sh LevelMapFuzz SceneReaderFuzz DriverCommandFuzz

corpus=build-clang/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{LevelMapFuzz,SceneReaderFuzz,DriverCommandFuzz}
cp assets/levels/Block/*.tmj "$corpus/LevelMapFuzz/"
find assets/prefabs assets/scenes -name '*.json' -exec cp {} "$corpus/SceneReaderFuzz/" \;
split -l 1 -a 4 <(cat assets/levels/Block/*.replay | sort -u) "$corpus/DriverCommandFuzz/line-"
# Inputs too big to keep in the repository, made here: nested 100000 deep and a 1 MB text.
deep=$(printf '%*s' 100000 '' | tr ' ' '[')$(printf '%*s' 100000 '' | tr ' ' ']')
printf '{"cmd":"advance","frames":%s}' "$deep" >"$corpus/DriverCommandFuzz/deep-frames"
printf '{"layers":%s}' "$deep" >"$corpus/LevelMapFuzz/deep-layers"
printf '{"name":"A","components":[{"type":"Rigidbody2D","mass":%s}]}' "$deep" \
  >"$corpus/SceneReaderFuzz/deep-field"
printf '{"name":"A","components":[{"type":"Rigidbody2D","mass":"%s"}]}' \
  "$(head -c 1048576 /dev/zero | tr '\0' x)" >"$corpus/SceneReaderFuzz/huge-string"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=dummy
status=0
for target in LevelMapFuzz SceneReaderFuzz DriverCommandFuzz; do
  cp fuzz/regressions/"$target"/* "$corpus/$target/" 2>/dev/null || true
  log="build-clang/$target.log"
  if ./build-clang/"$target" -max_total_time="$seconds" -max_len=2000000 -timeout=20 \
      -rss_limit_mb=4096 -artifact_prefix="build-clang/$target-" "$corpus/$target" >"$log" 2>&1; then
    echo "$target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1)"
  else
    echo "$target: FAILED (see $log; the crash input is kept as build-clang/$target-*)"
    tail -30 "$log"
    status=1
  fi
done
exit "$status"
