# bash completion for selfdoc: the commands, the options of each, the viewer's
# switches, the key tokens of `selfdoc run`, and file names where a file goes.

_selfdoc_words() {
    COMPREPLY=($(compgen -W "$1" -- "$cur"))
}

# How many words after the command are not options (nor an option's value).
_selfdoc_operands() {
    local i n=0 takes_value=" $1 "
    for ((i = 2; i < cword; i++)); do
        case ${words[i]} in
        -) ((n++)) ;; # standard input
        -*) [[ $takes_value == *" ${words[i]} "* ]] && ((i++)) ;;
        *) ((n++)) ;;
        esac
    done
    echo "$n"
}

# The options that tell how to read a text (build's, and view's for a text):
# those that take a value, and the others.
_selfdoc_builder_valued="--format --encoding --width --f2 --f3 --normal --status --toggle --copy-name --links"
_selfdoc_builder_flags="--strict --no-wrap --cp437"

# The values of those options; false when the word before is none of them.
_selfdoc_builder_value() {
    case $prev in
    --format) _selfdoc_words "text markdown raw" ;;
    --links) _selfdoc_words "end inline none" ;;
    --encoding)
        # iconv lists NAME// words, a line each or several to a line, by commas
        _selfdoc_words "$(iconv --list 2>/dev/null | tr ', ' '\n\n' | sed -n 's|^\([^/]*\)//$|\1|p')"
        ;;
    --width | --f2 | --f3 | --normal | --status | --toggle | --copy-name) ;;
    *) return 1 ;;
    esac
}

_selfdoc() {
    local cur prev words cword
    _init_completion || return

    local switches="/s /c /p /h"
    if ((cword == 1)); then
        _selfdoc_words "build view text info run html demo help --help --version"
        return
    fi
    case ${words[1]} in
    build)
        local valued="-o --output $_selfdoc_builder_valued"
        case $prev in
        -o | --output) _filedir; return ;;
        esac
        _selfdoc_builder_value && return
        if [[ $cur == -* ]]; then
            _selfdoc_words "$valued --dos --exe --html $_selfdoc_builder_flags -h --help"
        elif (($(_selfdoc_operands "$valued") == 0)); then
            _filedir
        fi
        ;;
    view)
        _selfdoc_builder_value && return
        if [[ $cur == -* ]]; then
            _selfdoc_words "$_selfdoc_builder_valued $_selfdoc_builder_flags -h --help"
        elif (($(_selfdoc_operands "$_selfdoc_builder_valued") == 0)); then
            _filedir
        else
            _selfdoc_words "$switches"
        fi
        ;;
    text | info)
        if [[ $cur == -* ]]; then
            [[ ${words[1]} == text ]] && _selfdoc_words "--copy -h --help" || _selfdoc_words "-h --help"
        elif (($(_selfdoc_operands "") == 0)); then
            _filedir
        fi
        ;;
    html)
        case $prev in
        -o | --output) _filedir html; return ;;
        esac
        if [[ $cur == -* ]]; then
            _selfdoc_words "-o --output -h --help"
        elif (($(_selfdoc_operands "-o --output") == 0)); then
            _filedir
        fi
        ;;
    demo)
        if [[ $cur == -* ]]; then
            _selfdoc_words "-h --help"
        elif (($(_selfdoc_operands "") == 0)); then
            _selfdoc_words "$switches"
        fi
        ;;
    run)
        local valued="--tail --display --dir --machine --dump"
        case $prev in
        --display) _selfdoc_words "color mono cga mda"; return ;;
        --machine) _selfdoc_words "pc dosbox wine"; return ;;
        --dir) _filedir -d; return ;;
        --dump) _selfdoc_words "json"; return ;;
        --tail) return ;;
        esac
        if [[ $cur == -* ]]; then
            _selfdoc_words "$valued --no-mouse --printer-fails -h --help --"
        elif (($(_selfdoc_operands "$valued") == 0)); then
            _filedir
        else
            _selfdoc_words "Esc Enter Backspace Tab Space Up Down Left Right PgUp PgDn Home End Ins Del
                F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Alt-F Alt-H click hold release right"
        fi
        ;;
    esac
} &&
    complete -F _selfdoc selfdoc
