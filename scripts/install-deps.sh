#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
# Usage: ./scripts/install-deps.sh [--clang]   (--clang adds what the sanitizer and fuzz builds need)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libfmt-dev
  fonts-dejavu-core fonts-noto-cjk
)
if [ "${1:-}" = "--clang" ]; then
  # libclang-rt-dev holds Clang's sanitizer runtimes and libFuzzer; llvm gives llvm-symbolizer,
  # without which a sanitizer report shows bare addresses.
  packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
