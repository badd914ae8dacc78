#!/usr/bin/env bash
# Every installed program has a manual page that agrees with its --help:
# the same long options, the same exit statuses, and the sections a reader
# looks for.
# Usage: man_pages_test.sh PROGRAM_DIR PAGE_DIR PROGRAM...
set -uo pipefail
bindir=$1 pagedir=$2
shift 2
export QT_QPA_PLATFORM=offscreen
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The text of one section of a roff page, with "\-" read as "-".
section() {
    awk -v want="$2" '
        /^\.SH / { name = substr($0, 5); gsub(/"/, "", name); inside = (name == want); next }
        inside { print }' "$1" | sed 's/\\-/-/g'
}
long_options() { grep -oE -- '--[a-z][a-z0-9-]*' | grep -vx -- '--help' | sort -u; }

for program in "$@"; do
    page=$pagedir/$program.1
    if [ ! -f "$page" ]; then fail "$program: no page $page"; continue; fi
    if ! help=$("$bindir/$program" --help 2>&1); then fail "$program --help did not exit with 0"; fi
    case $help in usage:*) ;; *) fail "$program --help does not start with usage:" ;; esac

    for name in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
        grep -qE "^\.SH \"?$name\"?$" "$page" || fail "$program: the page has no $name section"
    done
    section "$page" NAME | grep -q "^$program - " || fail "$program: NAME does not begin with \"$program - \""
    section "$page" ENVIRONMENT | grep -q KOBRI_WINDOWS_DIR ||
        fail "$program: ENVIRONMENT does not say how KOBRI_WINDOWS_DIR matters"

    from_help=$(printf '%s\n' "$help" | long_options)
    from_page=$(section "$page" OPTIONS | long_options)
    [ "$from_help" = "$from_page" ] ||
        fail "$program: options differ: --help has [$(echo $from_help)], the page has [$(echo $from_page)]"

    # The statuses --help lists after "Exit status", and the .TP items of
    # the page's EXIT STATUS section.
    status_help=$(printf '%s\n' "$help" | sed -n '/[Ee]xit status/,$p' |
        grep -oE '(^|[^0-9A-Za-z-])[0-9]+([^0-9A-Za-z]|$)' | grep -oE '[0-9]+' | sort -u)
    status_page=$(section "$page" "EXIT STATUS" | awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }' |
        grep -oE '^\.B [0-9]+$' | grep -oE '[0-9]+' | sort -u)
    [ -n "$status_help" ] || fail "$program: --help names no exit status"
    [ "$status_help" = "$status_page" ] ||
        fail "$program: exit statuses differ: --help has [$(echo $status_help)], the page has [$(echo $status_page)]"

    if command -v groff >/dev/null; then
        warnings=$(groff -k -man -ww -z -Tutf8 "$page" 2>&1)
        [ -z "$warnings" ] || fail "$program: groff warns: $warnings"
    fi
done
[ $failures -eq 0 ] && echo "$# manual pages agree with --help"
exit $((failures > 0))
