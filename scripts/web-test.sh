#!/usr/bin/env bash
# Plays the level 1 replay in headless Chromium from a local server and checks the outcome, that
# a plain load draws a non-blank frame, and that the profile written by the first load is found
# by the next. Builds the page first (scripts/web.sh) when it is missing.
# Usage: ./scripts/web-test.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
page=$root/build-web/game
port=${1:-8737}
[ -f "$page/tovarra.html" ] || ./scripts/web.sh

work=$(mktemp -d)
cleanup() {
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
(cd "$page" && exec python3 -m http.server "$port" --bind 127.0.0.1 >"$work/server.log" 2>&1) &
server=$!
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/tovarra.html" >/dev/null 2>&1 && break
  sleep 0.1
done

# One browser profile for every load, so IndexedDB carries over as it would on a phone. The page
# runs in real time (virtual time stalls IndexedDB); the browser is stopped once the console shows
# the line a load waits for, or after the time limit.
browse() {  # query log until [screenshot.png] [extra chromium flags...]
  local query=$1 log=$2 until=$3 shot=${4:-}; shift 3; [ $# -gt 0 ] && shift
  chromium --headless --no-sandbox --disable-gpu-sandbox --enable-unsafe-swiftshader \
    --use-gl=angle --use-angle=swiftshader --user-data-dir="$work/chrome" --enable-logging=stderr \
    --v=0 --window-size=390,844 --remote-debugging-port=0 "$@" \
    "http://127.0.0.1:$port/tovarra.html?$query" >"$work/dom.html" 2>"$log" &
  local browser=$!
  for _ in $(seq 1800); do
    grep -q "$until" "$log" 2>/dev/null && break
    kill -0 "$browser" 2>/dev/null || break
    sleep 0.1
  done
  sleep 2  # lets the page finish copying its profile to IndexedDB
  if [ -n "$shot" ]; then
    sleep 8  # the home screen's first frames, at a headless browser's slow frame rate
    python3 "$root/scripts/web-shot.py" "$log" "$shot" || echo "FAIL: no screenshot could be taken"
  fi
  kill "$browser" 2>/dev/null || true
  wait "$browser" 2>/dev/null || true
}
started=$SECONDS
browse "replay=Level%201&windowed" "$work/replay.log" "tovarra: exit"
echo "replay load took $((SECONDS - started)) s"
console() { grep -o 'CONSOLE[^"]*"[^"]*"' "$1" | sed 's/^[^"]*"//; s/"$//'; }
console "$work/replay.log" | tail -20
fail=0
console "$work/replay.log" | grep -q "tovarra: exit 0" || { echo "FAIL: the level 1 replay did not win"; fail=1; }

browse "windowed" "$work/second.log" "tovarra: .*saved profile" "$work/shot.png"
console "$work/second.log" | grep -q "tovarra: saved profile found" \
  || { echo "FAIL: the second load did not find the profile the first one wrote"; fail=1; }
python3 - "$work/shot.png" <<'PY' || fail=1
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
chunks, at = [], 8
while at < len(data):
    length, kind = struct.unpack('>I4s', data[at:at + 8])
    chunks.append((kind, data[at + 8:at + 8 + length]))
    at += 12 + length
raw = zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT'))
distinct = len(set(raw[i:i + 3] for i in range(1, len(raw), 97)))
print(f"screenshot: {len(data)} bytes, {distinct} sampled colours")
sys.exit(0 if distinct > 4 else "FAIL: the screenshot is blank")
PY
cp "$work/shot.png" "$root/build-web/web-test-screenshot.png" 2>/dev/null || true
[ "$fail" = 0 ] && echo "web test passed"
exit "$fail"
