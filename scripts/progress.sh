# Sourced by run.sh and test.sh: step messages and a quiet build, all on standard error, so that standard
# output carries nothing but the answer (the keln tool's output, ctest's results).
#   SAY_AS=run.sh; source scripts/progress.sh
#   say "step 1 of 3: ..."
#   quiet_build DIR [--target T ...] -- [cmake configure arguments...]

say() { echo "${SAY_AS:-keln}: $*" >&2; }

# Ninja's "[done/total]" lines, as one line that counts up on a terminal, or a line every tenth of the way
# in a log. Everything else the build says is kept for a failure.
_progress() {
  local line shown=-1 drawn=no step total tenth
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      step=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
      # "[0/2] Re-checking globbed directories" comes before the build's own count.
      ((step > 0)) || continue
      if [[ -t 2 ]]; then
        printf '\r%s: building: %d of %d steps (%d %%)' "${SAY_AS:-keln}" "$step" "$total" $((100 * step / total)) >&2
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
      say "up to date"
    fi
  done
  if [[ $drawn == yes ]]; then printf '\n' >&2; fi
}

# Configures DIR (through scripts/build.sh's rules) and builds the given targets, or everything; shows the
# progress only, and the whole log when it fails.
quiet_build() {
  local dir=$1 targets=()
  shift
  while (($# > 0)) && [[ $1 != -- ]]; do targets+=("$1"); shift; done
  (($# > 0)) && shift
  local log rc=0
  log=$(mktemp)
  # pipefail (set by the callers) gives the build's status.
  KELN_BUILD_TARGETS="${targets[*]}" bash scripts/build.sh "$dir" "$@" 2>&1 | tee "$log" | _progress || rc=$?
  if ((rc != 0)); then
    cat "$log" >&2
    say "the build failed; its whole log is above ($dir)"
  fi
  rm -f "$log"
  return $rc
}
