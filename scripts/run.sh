#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program. Without arguments it starts the Keln Wizard
# where there is a display; without a display it says so in one line on stderr and asks the keln tool
# instead for the agents needed to answer 80 % of 200 calls of 180 s within 20 s in half an hour. With
# arguments it passes them to the keln tool (e.g. `bash scripts/run.sh call ElgcSlvl CDUR=180 ...`).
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

if (($# == 0)); then
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset), so the keln command-line example runs instead of the wizard" >&2
  elif [[ ! -x build/kelnwiz ]]; then
    echo "run.sh: the wizard was not built (Qt 6 missing?), so the keln command-line example runs instead" >&2
  else
    exec ./build/kelnwiz
  fi
fi
if [[ -x build/keln ]]; then
  if (($# == 0)); then
    set -- call ElgcAgsl CDUR=180 CRTE=200 ITVL=1800 TGPC=80 TGTM=20
  fi
  exec ./build/keln "$@"
fi
echo "run.sh: build/keln was not built" >&2
exit 1
