#!/usr/bin/env bash
# Configures and builds one build tree with Ninja: scripts/build.sh DIR [extra cmake arguments...].
# Reconfiguring an existing tree is cheap, so callers always go through here. KELN_BUILD_TARGETS (space
# separated) builds only those targets and what they need, instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:?usage: scripts/build.sh DIR [cmake arguments...]}
shift

# A tree configured with another generator cannot be switched to Ninja in place.
if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
  echo "build: $dir was configured with another generator; starting it afresh"
  rm -rf "$dir"
fi

cmake -S . -B "$dir" -G Ninja "$@"
targets=()
for t in ${KELN_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" "${targets[@]}"
