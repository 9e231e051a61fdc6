#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the full optimised build (library,
# wizard, keln tool, keln01.dll cross build, platform checks, the web page and its test in headless
# chromium), then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (the wizard's Qt shell included, on the offscreen
# platform). Exits non-zero if any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Widgets get a display-less platform, so the wizard's tests run on a machine with no X server.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

status=0
stage() {
  local started=$SECONDS
  echo "==== $1"
  shift
  if ! "$@"; then
    status=1
    echo "==== FAILED after $((SECONDS - started)) s"
    return 1
  fi
  echo "==== done in $((SECONDS - started)) s"
}

stage "build: RelWithDebInfo" bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage "test: RelWithDebInfo" ctest --test-dir build --output-on-failure --no-tests=error || true

stage "build: ASan+UBSan" bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELN_SANITIZE=ON -DKELN_BUILD_WIZARD=ON -DKELN_BUILD_BENCH=OFF -DKELN_BUILD_DLL=OFF
stage "test: ASan+UBSan" ctest --test-dir build-asan --output-on-failure --no-tests=error || true

echo "==== total $SECONDS s"
if ((status != 0)); then
  echo "test.sh: FAILED" >&2
fi
exit $status
