#!/usr/bin/env bash
# The helper scripts leave standard output to the keln tool (and test.sh to ctest's results): their own messages, apt's and the build's go to
# standard error, so `bash scripts/run.sh batch ... > plan.csv` is a clean CSV; and run.sh shows its steps
# and the build's progress there, so a first build of ten minutes does not look like a hang. Runs copies of
# run.sh and setup.sh in a scratch tree whose package tools, build and keln are stand-ins that chatter on
# standard output.
# Usage: script_streams.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin"
cp "$src/scripts/run.sh" "$src/scripts/test.sh" "$src/scripts/setup.sh" "$src/scripts/progress.sh" "$work/repo/scripts/"

# Says what CMake and Ninja say when neither writes to a terminal; fails when told to.
cat >"$work/repo/scripts/build.sh" <<'SH'
echo "-- Configuring done (0.1s)"
for step in 1 2 3 4 5 6 7 8 9 10 11 12; do echo "[$step/12] Building CXX object part$step.o"; done
if [ -e fail-build ]; then echo "part7.cpp:3: error: expected ';'"; exit 1; fi
mkdir -p build
printf '#!/bin/sh\necho interval,AGSL\necho 08:00,24\n' >build/keln
chmod +x build/keln
SH
# dpkg-query says "missing" until the stand-in apt-get has "installed" the packages.
cat >"$work/bin/dpkg-query" <<SH
#!/bin/sh
if [ -e "$work/installed" ]; then printf 'install ok installed'; else printf 'unknown ok not-installed'; fi
SH
cat >"$work/bin/apt-get" <<SH
#!/bin/sh
echo "apt-get \$*: reading package lists, on standard output"
touch "$work/installed"
SH
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
# ctest's results on standard output; a failure when told to.
cat >"$work/bin/ctest" <<SH
#!/bin/sh
echo "ctest chatter on standard error" >&2
if [ -e "$work/fail-tests" ]; then echo "0% tests passed, 1 tests failed out of 1"; exit 8; fi
echo "100% tests passed, 0 tests failed out of 3"
SH
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

fail=0
check() {  # name, actual standard output, expected standard output, standard error, text it must hold
  if [[ "$2" != "$3" ]]; then
    printf '%s: standard output is\n%s\nexpected\n%s\n' "$1" "$2" "$3" >&2
    fail=1
  fi
  if [[ "$4" != *"$5"* ]]; then
    printf '%s: standard error lacks "%s":\n%s\n' "$1" "$5" "$4" >&2
    fail=1
  fi
}

csv=$'interval,AGSL\n08:00,24'
# First run: the packages are "missing", so apt-get runs; the second finds them all present.
out=$(bash "$work/repo/scripts/run.sh" batch ElgcAgsl plan.csv 2>"$work/err")
check "run.sh installing" "$out" "$csv" "$(cat "$work/err")" "apt-get install"
out=$(bash "$work/repo/scripts/run.sh" batch ElgcAgsl plan.csv 2>"$work/err")
check "run.sh with every package present" "$out" "$csv" "$(cat "$work/err")" "setup: all"
# Each step and the build's progress, a line every tenth of the way when standard error is a file.
for said in "run.sh: step 1 of 3" "run.sh: step 2 of 3" "run.sh: configured; compiling" \
    "run.sh: building: 1 of 12 steps (8 %)" "run.sh: building: 6 of 12 steps (50 %)" \
    "run.sh: building: 12 of 12 steps (100 %)" "run.sh: step 3 of 3: keln batch ElgcAgsl plan.csv"; do
  check "run.sh progress" "$out" "$csv" "$(cat "$work/err")" "$said"
done
if grep -q "Building CXX" "$work/err"; then
  echo "run.sh progress: a good build's own lines reached standard error:" >&2
  cat "$work/err" >&2
  fail=1
fi
# A failed build: nothing on standard output, the whole log on standard error, exit status 1.
touch "$work/repo/fail-build"
status=0
out=$(bash "$work/repo/scripts/run.sh" batch ElgcAgsl plan.csv 2>"$work/err") || status=$?
check "run.sh with a failing build" "$out" "" "$(cat "$work/err")" "part7.cpp:3: error: expected ';'"
check "run.sh with a failing build" "$out" "" "$(cat "$work/err")" "run.sh: the build failed"

# test.sh: its steps on standard error, ctest's results alone on standard output; a failing build or test
# is its exit status.
passed="100% tests passed, 0 tests failed out of 3"
out=$(bash "$work/repo/scripts/test.sh" 2>"$work/err") || status=$?
check "test.sh with a failing build" "$out" "$passed"$'\n'"$passed" "$(cat "$work/err")" "test.sh: FAILED: step 2 of 5"
rm "$work/repo/fail-build"
status=0
out=$(bash "$work/repo/scripts/test.sh" 2>"$work/err") || status=$?
for said in "test.sh: step 1 of 5" "test.sh: step 2 of 5" "test.sh: building: 12 of 12 steps (100 %)" \
    "test.sh: step 3 of 5" "test.sh: step 4 of 5" "test.sh: step 5 of 5" "test.sh: total"; do
  check "test.sh" "$out" "$passed"$'\n'"$passed" "$(cat "$work/err")" "$said"
done
if ((status != 0)); then
  echo "test.sh: exit status $status with every build and test passing" >&2
  fail=1
fi
touch "$work/fail-tests"
status=0
out=$(bash "$work/repo/scripts/test.sh" 2>"$work/err") || status=$?
failing="0% tests passed, 1 tests failed out of 1"
check "test.sh with a failing test" "$out" "$failing"$'\n'"$failing" "$(cat "$work/err")" "test.sh: FAILED: step 3 of 5"
if ((status != 1)); then
  echo "test.sh with a failing test: exit status $status, not 1" >&2
  fail=1
fi
rm "$work/fail-tests"
touch "$work/repo/fail-build"
if ((status != 1)); then
  echo "run.sh with a failing build: exit status $status, not 1" >&2
  fail=1
fi
rm "$work/repo/fail-build" "$work/installed"
out=$(bash "$work/repo/scripts/setup.sh" 2>"$work/err")
check "setup.sh installing" "$out" "" "$(cat "$work/err")" "setup: done"
exit $fail
