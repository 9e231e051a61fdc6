#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the full optimised build (library,
# wizard, keln tool, keln01.dll cross builds, Python package, the user guide, the web page and its test in
# headless chromium, platform, Wine, install and Debian package checks), then the library, the keln tool and
# the wizard's toolkit-free parts again under AddressSanitizer and UndefinedBehaviorSanitizer, at -O1 and as a unity build (the Qt shell, the DLLs, the Python package and
# the benchmarks are tested in the first tree only). Exits non-zero if any build or test fails.
#
# The steps and the builds' progress go to standard error; standard output carries ctest's results alone.
set -euo pipefail
cd "$(dirname "$0")/.."
SAY_AS=test.sh
source scripts/progress.sh

# Widgets get a display-less platform, so the wizard's tests run on a machine with no X server.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

status=0
failed=()
stage() {
  local started=$SECONDS what=$1
  shift
  say "$what"
  if ! "$@"; then
    status=1
    failed+=("$what")
    say "FAILED after $((SECONDS - started)) s: $what"
    return 1
  fi
  say "done in $((SECONDS - started)) s"
}

stage "step 1 of 5: the Debian packages the build needs (scripts/setup.sh)" bash scripts/setup.sh || exit 1
stage "step 2 of 5: building build/ (RelWithDebInfo, everything)" \
  quiet_build build -- -DCMAKE_BUILD_TYPE=RelWithDebInfo || true
stage "step 3 of 5: testing build/" ctest --test-dir build --output-on-failure --no-tests=error || true

stage "step 4 of 5: building build-asan/ (ASan+UBSan at -O1: library, keln tool, wizard core)" \
  quiet_build build-asan -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELN_SANITIZE=ON -DKELN_BUILD_WIZARD=OFF \
  -DKELN_BUILD_BENCH=OFF -DKELN_BUILD_DLL=OFF -DKELN_BUILD_PYTHON=OFF -DCMAKE_UNITY_BUILD=ON || true
stage "step 5 of 5: testing build-asan/" ctest --test-dir build-asan --output-on-failure --no-tests=error || true

say "total $SECONDS s"
if ((status != 0)); then
  say "FAILED: ${failed[*]}"
fi
exit $status
