# bash completion for tarnwick-cli: its commands, the options of each, and
# file or directory names where a command takes one.
_tarnwick_cli() {
    local cur prev words cword split
    # -s: "--tables=FILE" is read as --tables and FILE.
    _init_completion -s || return

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        solve | backtest | explain | help)
            command=${words[i]}
            break
            ;;
        esac
    done

    case $prev in
    -t | --tables)
        _filedir ini
        return
        ;;
    esac

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "solve backtest explain help --help --version" -- "$cur"))
        return
    fi

    local options="--tables -t --json --help"
    case $command in
    solve) options+=" --all -a --quiet -q" ;;
    backtest) options+=" --all -a" ;;
    help) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if [[ $command == backtest ]]; then
        _filedir -d
    else
        _filedir txt
    fi
} &&
    complete -F _tarnwick_cli tarnwick-cli
