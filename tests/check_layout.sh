#!/bin/sh
# The one-way rules of the source folders, checked over the includes:
#   eval/ includes only eval/; parse/ only parse/; search/ only eval/, parse/
#   and search/; commands/ nothing from cli/ or gui/; cli/ nothing from gui/;
#   and no folder but gui/ includes a Qt header.
# Usage: check_layout.sh SOURCE_ROOT. Prints every breach and exits 1 if
# there is one.
root=${1:?usage: check_layout.sh SOURCE_ROOT}
status=0

# The C++ sources of a folder, one a line.
sources() {
    [ -d "$root/$1" ] && find "$root/$1" \( -name '*.cpp' -o -name '*.h' \) | sort
}

# The project includes of every source file in a folder, as "file folder".
includes() {
    sources "$1" | while read -r file; do
        sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' "$file" |
            sed "s|^|${file#"$root"/} |"
    done
}

# Folders a folder may include from.
allowed() {
    case $1 in
    eval) echo "eval" ;;
    parse) echo "parse" ;;
    search) echo "eval parse search" ;;
    commands) echo "eval parse search commands" ;;
    cli) echo "eval parse search commands cli" ;;
    esac
}

for folder in eval parse search commands cli; do
    ok=$(allowed "$folder")
    breaches=$(includes "$folder" | while read -r file target; do
        case " $ok " in
        *" $target "*) ;;
        *) echo "$file includes from $target/, which $folder/ must not depend on" ;;
        esac
    done)
    if [ -n "$breaches" ]; then
        echo "$breaches"
        status=1
    fi
    qt=$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' \
        $(sources "$folder") /dev/null)
    for file in $qt; do
        echo "${file#"$root"/} includes a Qt header; only gui/ may"
        status=1
    done
done
exit $status
