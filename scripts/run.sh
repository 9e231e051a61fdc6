#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program. Without arguments it starts the Keln Wizard
# where there is a display; without a display it says so in one line on stderr and asks the keln tool
# instead for the agents needed to answer 80 % of 200 calls of 180 s within 20 s in half an hour. With
# arguments it passes them to the keln tool (e.g. `bash scripts/run.sh call ElgcSlvl CDUR=180 ...`).
#
# Only what that answer needs is built (the library and the keln tool, and the wizard where it starts), in
# the same tree `build/` that scripts/test.sh completes: a first answer takes a few minutes, not the whole
# build's. Each step and the build's progress are shown on standard error, so a newcomer can tell a long
# build from a hang.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only the keln tool writes to standard output, so `bash scripts/run.sh batch ... > plan.csv` is a clean CSV.
SAY_AS=run.sh
source scripts/progress.sh

say "step 1 of 3: the Debian packages the build needs (scripts/setup.sh)"
bash scripts/setup.sh >&2

wizard=no
if (($# == 0)); then
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    say "no display (DISPLAY and WAYLAND_DISPLAY are unset), so the keln command-line example runs instead of the wizard"
  else
    wizard=yes
  fi
fi

targets=(keln)
if [[ $wizard == yes ]]; then
  targets+=(kelnwiz)
fi
say "step 2 of 3: building ${targets[*]} into build/ (a first build takes two to three minutes on two cores)"
quiet_build build "${targets[@]}" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1

if [[ $wizard == yes ]]; then
  if [[ -x build/kelnwiz ]]; then
    say "step 3 of 3: starting the Keln Wizard"
    exec ./build/kelnwiz
  fi
  say "the wizard was not built, so the keln command-line example runs instead"
fi
if [[ -x build/keln ]]; then
  if (($# == 0)); then
    set -- call ElgcAgsl CDUR=180 CRTE=200 ITVL=1800 TGPC=80 TGTM=20
  fi
  say "step 3 of 3: keln $*"
  exec ./build/keln "$@"
fi
say "build/keln was not built"
exit 1
