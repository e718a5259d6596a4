#!/usr/bin/env bash
# What cannot be done is reported and ends with a failure status: folder files
# that cannot be rewritten, bad set-ups, files that are no regular files, and
# saves that fail.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

folders="$work/demo/home/mail"

# Runs vormel-tool (no run may hang); its status goes to $status, its
# standard error to $errors.
run() {
    set +e
    errors=$(timeout 20 "$VORMEL_TOOL" "$@" 2>&1 > /dev/null)
    status=$?
    set -e
}

# A read-only folder file is not rewritten: the file error, exit status 1.
cp "$folders/work.spb" "$work/work.before"
chmod 0444 "$folders/work.spb"
run act Work delete 1
[ "$status" -eq 1 ]
[ "$errors" = "Vormel: Cannot open file $folders/work.spb.
File error: Permission denied" ]
cmp "$folders/work.spb" "$work/work.before"
chmod 0644 "$folders/work.spb"

# A folder file that is a symbolic link is rewritten at its target.
mkdir "$work/elsewhere"
mv "$folders/work.spb" "$work/elsewhere/work.spb"
ln -s "$work/elsewhere/work.spb" "$folders/work.spb"
rows=$("$VORMEL_TOOL" list Work | wc -l)
run act Work delete 1
[ "$status" -eq 0 ]
[ -L "$folders/work.spb" ]
[ "$("$VORMEL_TOOL" list Work | wc -l)" -eq $((rows - 1)) ]
if cmp -s "$work/elsewhere/work.spb" "$work/work.before"; then exit 1; fi

# A mailbox that cannot be a folder file ends the program with a failure.
mv "$work/demo/maildir/demo.spb" "$work/demo.spb"
mkdir "$work/demo/maildir/demo.spb"
run list InBox
[ "$status" -ne 0 ]
grep -q "^Fatal Error: Cannot create folder $work/demo/maildir/demo.spb" <<< "$errors"
rmdir "$work/demo/maildir/demo.spb"
mv "$work/demo.spb" "$work/demo/maildir/demo.spb"

# Configuration files that are a directory or a device: the set-up error.
for file in "$work" /dev/zero; do
    for variable in UUPCSYSRC UUPCUSRRC; do
        set +e
        errors=$(env "$variable=$file" timeout 20 "$VORMEL_TOOL" folders 2>&1 > /dev/null)
        status=$?
        set -e
        [ "$status" -eq 2 ] || { echo "$variable=$file: status $status" >&2; exit 1; }
        grep -q "^The file: $file\$" <<< "$errors"
    done
done

# An aliases or signature file that is a directory or a device is not read.
cp "$work/demo/user.rc" "$work/user.rc.before"
for file in "$work" /dev/zero; do
    { cat "$work/user.rc.before"; printf 'Aliases=%s\nSignature=%s\n' "$file" "$file"; } \
        > "$work/demo/user.rc"
    run addresses
    [ "$status" -eq 0 ]
    run compose new --to anna@example.org --subject Hello --print
    [ "$status" -eq 0 ]
done
cp "$work/user.rc.before" "$work/demo/user.rc"

# Attachments must be regular files.
for file in "$work" /dev/zero; do
    run compose new --to anna@example.org --subject Hello --attach "$file" --print
    [ "$status" -eq 1 ]
    grep -q "^Vormel: Cannot open file $file\.\$" <<< "$errors"
done

# A save that cannot write its file says why.
run save Features 4 2 "$work/no/such/directory/file.txt"
[ "$status" -eq 1 ]
[ "$errors" = "Vormel: Cannot open file $work/no/such/directory/file.txt.
File error: No such file or directory" ]

echo "failures: ok"
