# Sourced by the end-to-end scripts: a fresh demo UUPC environment in $work
# (removed on exit), its variables exported, dates printed as yyyy-MM-dd,
# the time zone fixed and the working directory set to $work.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

eval "export $("$VORMEL_SOURCE_DIR/tools/make-demo-env.sh" "$work/demo" | tr '\n' ' ')"
export TZ=EST5EDT XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/vormel"
printf '[intl]\r\nsShortDate=yyyy-MM-dd\r\nsTime=:\r\n' > "$XDG_CONFIG_HOME/vormel/win.ini"
cd "$work"
tab=$'\t'

# Fails unless every argument, split into words, makes vormel-tool exit with
# the status of a usage mistake (2).
expect_mistakes() {
    local arguments status
    for arguments in "$@"; do
        set +e
        # shellcheck disable=SC2086
        "$VORMEL_TOOL" $arguments 2> /dev/null
        status=$?
        set -e
        [ "$status" -eq 2 ] || { echo "$arguments: exit status $status" >&2; exit 1; }
    done
}
