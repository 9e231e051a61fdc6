#!/bin/bash
# complete.sh PREFIX WORD...: what the installed bash completion offers for the last word of a keln
# command line, one line, separated by blanks.
prefix=$1
shift
PATH=$prefix/bin:$PATH
source "$prefix/share/bash-completion/completions/keln"
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_keln
echo "${COMPREPLY[*]}"
