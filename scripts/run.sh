#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program. Without arguments it starts the Keln Wizard
# where there is a display; without a display it says so in one line on stderr and asks the keln tool
# instead for the agents needed to answer 80 % of 200 calls of 180 s within 20 s in half an hour. With
# arguments it passes them to the keln tool (e.g. `bash scripts/run.sh call ElgcSlvl CDUR=180 ...`).
#
# A first build takes about ten minutes on two cores, so each step and the build's progress are shown on
# standard error: a newcomer can tell a long build from a hang.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only the keln tool writes to standard output, so `bash scripts/run.sh batch ... > plan.csv` is a clean CSV.
say() { echo "run.sh: $*" >&2; }

# Ninja's "[done/total]" lines, as one line that counts up on a terminal, or a line every tenth of the way
# in a log. Everything else the build says is kept in the log for a failure.
progress() {
  local line shown=-1 drawn=no step total tenth
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      step=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
      if [[ -t 2 ]]; then
        printf '\rrun.sh: building: %d of %d steps (%d %%)' "$step" "$total" $((100 * step / total)) >&2
        drawn=yes
      else
        tenth=$((10 * step / total))
        if ((tenth > shown)); then
          shown=$tenth
          say "building: $step of $total steps ($((100 * step / total)) %)"
        fi
      fi
    elif [[ $line == "-- Configuring done"* ]]; then
      say "configured; compiling"
    elif [[ $line == "ninja: no work to do." ]]; then
      say "build/ is up to date"
    fi
  done
  if [[ $drawn == yes ]]; then printf '\n' >&2; fi
}

say "step 1 of 3: the Debian packages the build needs (scripts/setup.sh)"
bash scripts/setup.sh >&2

say "step 2 of 3: building into build/ (a first build takes about ten minutes on two cores)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1 | tee "$log" | progress; then
  cat "$log" >&2
  say "the build failed; its whole log is above"
  exit 1
fi

if (($# == 0)); then
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    say "no display (DISPLAY and WAYLAND_DISPLAY are unset), so the keln command-line example runs instead of the wizard"
  elif [[ ! -x build/kelnwiz ]]; then
    say "the wizard was not built (Qt 6 missing?), so the keln command-line example runs instead"
  else
    say "step 3 of 3: starting the Keln Wizard"
    exec ./build/kelnwiz
  fi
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
