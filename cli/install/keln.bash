# Bash completion for keln: commands, options, function names and argument names.
# Everything is asked of the keln program itself, so the completion always matches the installed build.

_keln_functions() {
    keln list --built 2>/dev/null | awk '{ print $1 }'
}

# "CDUR= CRTE= ..." for a function, from the argument list that "keln list" shows for it.
_keln_arguments() {
    keln list 2>/dev/null | awk -v f="$1" 'tolower($1) == tolower(f) {
        s = $0; sub(/^[^(]*\(/, "", s); sub(/\).*$/, "", s); n = split(s, a, /, */)
        for (i = 1; i <= n; i++) if (a[i] != "") printf "%s= ", a[i]
        exit }'
}

_keln() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    if ((COMP_CWORD == 1)); then
        local commands
        commands=$(keln --help 2>/dev/null | awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
        COMPREPLY=($(compgen -W "$commands help --help --version" -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]}
    if [[ $command == help ]]; then
        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W "$(keln --help 2>/dev/null |
            awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')" -- "$cur"))
        return
    fi
    case $prev in
        --plot)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --model)
            if [[ $command == plan ]]; then
                COMPREPLY=($(compgen -W "Nmkc Erla" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "Elgc Elgb Ebex Nmkc Erla Lqsz Lwtm" -- "$cur"))
            fi
            return ;;
        --variant)
            COMPREPLY=($(compgen -W "whole frac shrk" -- "$cur"))
            return ;;
        --target)
            [[ $command == code ]] && COMPREPLY=($(compgen -W "excel vb pascal python" -- "$cur"))
            return ;;
        --decimal)
            COMPREPLY=($(compgen -W ". ," -- "$cur"))
            return ;;
        --sl|--asa|--aht|--interval|--shrinkage|--occupancy|--patience|--show|--set)
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(keln "$command" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u) --help" \
            -- "$cur"))
        return
    fi
    case $command in
        describe|call|batch|code|sweep)
            # The function is the first word after the command that is not an option.
            local i function=
            for ((i = 2; i < COMP_CWORD; i++)); do
                [[ ${COMP_WORDS[i]} == -* ]] && continue
                function=${COMP_WORDS[i]}
                break
            done
            if [[ -z $function ]]; then
                COMPREPLY=($(compgen -W "$(_keln_functions)" -- "$cur"))
            elif [[ $command == batch ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$cur"))
            elif [[ $command == call || $command == sweep ]]; then
                compopt -o nospace 2>/dev/null
                COMPREPLY=($(compgen -W "$(_keln_arguments "$function")" -- "$cur"))
            fi ;;
        plan)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur")) ;;
    esac
}

complete -F _keln keln
