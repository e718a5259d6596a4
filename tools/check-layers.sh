#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a later layer. The layers,
# bottom to top; each may include only its own and earlier ones (compose and
# rules stand side by side and use neither the other).
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/../src" && pwd)}
layers=(core platform uupc pgp mime store news search "compose rules" ui app)

rank_of() {
    local i
    for i in "${!layers[@]}"; do
        for folder in ${layers[$i]}; do
            [ "$folder" = "$1" ] && { echo "$i"; return; }
        done
    done
    echo -1
}

status=0
while IFS=: read -r file line text; do
    from=${file#"$src"/}
    from=${from%%/*}
    to=$(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)/.*|\1|p' <<<"$text")
    [ -n "$to" ] && [ "$to" != "$from" ] || continue
    from_rank=$(rank_of "$from")
    to_rank=$(rank_of "$to")
    [ "$to_rank" -ge 0 ] || continue
    if [ "$from_rank" -lt 0 ] || [ "$to_rank" -ge "$from_rank" ]; then
        echo "$file:$line: $from includes $to, a later layer: $text" >&2
        status=1
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src")
[ "$status" -eq 0 ] && echo "layers: every include of src/ points down"
exit "$status"
