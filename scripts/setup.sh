#!/usr/bin/env bash
# Installs every Debian 12 package that building and testing Keln needs. Safe to run again: when all of them
# are already installed it does nothing and touches no package list, so repeated runs cost a second.
# Everything it says, apt's chatter included, goes to standard error: callers' standard output stays theirs
# (`bash scripts/run.sh batch ... > plan.csv` must hold the CSV alone).
set -euo pipefail
exec >&2

packages=(
  # compilers and build tools
  build-essential cmake ninja-build pkg-config
  # unit tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the wizard: Qt 6 Widgets, its platform plugins (offscreen for tests, xcb under Xvfb) and a font to draw with
  qt6-base-dev qt6-qpa-plugins fonts-dejavu-core xvfb xauth
  # 32-bit Windows cross build of keln01.dll
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  # Free Pascal, to compile the generated Pascal declarations in a test
  fp-compiler
  # clang with the libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "setup: must run as root (or with sudo) to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}" </dev/null

# Confirm: apt can succeed yet leave a package unconfigured.
for p in "${missing[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]]; then
    echo "setup: $p is still not installed" >&2
    exit 1
  fi
done
echo "setup: done"
