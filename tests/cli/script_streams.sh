#!/usr/bin/env bash
# The helper scripts leave standard output to the keln tool: their own messages, apt's and the build's go to
# standard error, so `bash scripts/run.sh batch ... > plan.csv` is a clean CSV. Runs copies of run.sh and
# setup.sh in a scratch tree whose package tools, build and keln are stand-ins that chatter on standard output.
# Usage: script_streams.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin"
cp "$src/scripts/run.sh" "$src/scripts/setup.sh" "$work/repo/scripts/"

cat >"$work/repo/scripts/build.sh" <<'SH'
echo "build: compiling, on standard output"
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
rm "$work/installed"
out=$(bash "$work/repo/scripts/setup.sh" 2>"$work/err")
check "setup.sh installing" "$out" "" "$(cat "$work/err")" "setup: done"
exit $fail
