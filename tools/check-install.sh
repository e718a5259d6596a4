#!/usr/bin/env bash
# Checks what a build installs, as a packager and a desktop would see it: the
# files `cmake --install` puts into a prefix, the desktop entry and the
# AppStream metadata validated, the manual pages rendered without a warning,
# and the Debian package cpack makes, with its contents, its dependencies
# satisfiable here, and its program starting.
#   check-install.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$(cd "${1:?usage: check-install.sh BUILD_DIR PROGRAM...}" && pwd)
shift
programs=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=org.vormel.Vormel
sizes=(16 24 32 48 64 128 256) # of the theme icons
fail() { echo "check-install: $*" >&2; exit 1; }

expected=()
for program in "${programs[@]}"; do expected+=("bin/$program"); done
expected+=("share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
           share/man/man1/vormel.1.gz share/man/man1/vormel-tool.1.gz)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done

# The prefix install.
cmake --install "$build" --prefix "$work/prefix" > /dev/null
for file in "${expected[@]}"; do
    [ -e "$work/prefix/$file" ] || fail "cmake --install left out $file"
done
for size in "${sizes[@]}"; do
    file "$work/prefix/share/icons/hicolor/${size}x$size/apps/$id.png" |
        grep -q "PNG image data, $size x $size," || fail "the ${size}-pixel icon is not ${size}x$size"
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$work/prefix/share/metainfo/$id.metainfo.xml" > /dev/null
for page in vormel vormel-tool; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
               "$work/prefix/share/man/man1/$page.1.gz" 2>&1 > "$work/$page.txt")
    [ -z "$warnings" ] || fail "man $page: $warnings"
    grep -q "EXIT STATUS" "$work/$page.txt" || fail "man $page renders no EXIT STATUS"
done
# Every verb of vormel-tool is on its page.
for verb in $("$work/prefix/bin/vormel-tool" 2>&1 | sed -n 's/^  \([a-z-]*\).*/\1/p'); do
    grep -q "^       $verb\b" "$work/vormel-tool.txt" || fail "man vormel-tool lacks the verb $verb"
done

# The Debian package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/vormel_*.deb)
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./usr/||' > "$work/contents"
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/contents" || fail "the package lacks /usr/$file"
done
dpkg-deb --field "$deb" Depends | grep -q "libqt6widgets6" || fail "the package does not depend on Qt"
apt-get install --simulate --no-install-recommends "$deb" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt cannot install the package"; }
dpkg-deb --extract "$deb" "$work/root"
"$work/root/usr/bin/vormel" -platform offscreen --help | grep -q "^usage: vormel" ||
    fail "the packaged vormel does not start"
echo "check-install: ok"
