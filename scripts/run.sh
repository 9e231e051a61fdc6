#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program. Without arguments it asks the keln tool for
# the agents needed to answer 80 % of 200 calls of 180 s within 20 s in half an hour; with arguments it
# passes them to the keln tool instead (e.g. `bash scripts/run.sh call ElgcSlvl CDUR=180 ...`).
set -euo pipefail
cd "$(dirname "$0")/.."

# Only the keln tool writes to standard output, so `bash scripts/run.sh batch ... > plan.csv` is a clean CSV.
bash scripts/setup.sh >&2
# Quiet when the build succeeds; the whole log when it does not.
if ! log=$(bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1); then
  echo "$log" >&2
  echo "run.sh: the build failed" >&2
  exit 1
fi

if [[ -x build/keln ]]; then
  if (($# == 0)); then
    set -- call ElgcAgsl CDUR=180 CRTE=200 ITVL=1800 TGPC=80 TGTM=20
  fi
  exec ./build/keln "$@"
fi
if [[ -x build/keln_demo ]]; then
  exec ./build/keln_demo "$@"
fi
echo "run.sh: neither build/keln nor build/keln_demo was built" >&2
exit 1
