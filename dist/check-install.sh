#!/usr/bin/env bash
# Installs the build into an empty DESTDIR the way the Debian package does and checks what lands
# there: the program folder with the sample course, the launcher leading into it, the desktop
# entry and AppStream data that validate, and an icon in every size.
#
#   dist/check-install.sh BUILD_DIR
set -euo pipefail
build=$1
app_id=ru.veltu.Zeran
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() { [[ -f "$root/$1" ]] || fail "missing $1"; }

program=opt/zeran/zeran
[[ -x "$root/$program" ]] || fail "no executable program at /$program"
for k in 1 2 3 4 5 6; do
    expect_file "opt/zeran/lek/$k.htm"
    expect_file "opt/zeran/lab/$k.htm"
done
expect_file opt/zeran/bilet/bil.mht
expect_file opt/zeran/Test/test.mht

# The launcher must be a link: the program finds its course through the executable's real path.
launcher=usr/bin/zeran
if [[ ! -L "$root/$launcher" ]]; then
    fail "/$launcher is not a symbolic link"
elif [[ $(readlink -f "$root/$launcher") != "$(readlink -f "$root/$program")" ]]; then
    fail "/$launcher leads to $(readlink "$root/$launcher"), not to /$program"
fi

desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
expect_file "$desktop"
expect_file "$metainfo"
if [[ -f "$root/$desktop" ]]; then
    desktop-file-validate "$root/$desktop" || fail "$desktop does not validate"
    grep -qx "Exec=$(basename "$launcher")" "$root/$desktop" || fail "$desktop does not start the launcher"
    grep -qx "Icon=$app_id" "$root/$desktop" || fail "$desktop does not name the icon $app_id"
fi
if [[ -f "$root/$metainfo" ]]; then
    appstreamcli validate --no-net "$root/$metainfo" >/dev/null || {
        appstreamcli validate --no-net "$root/$metainfo" >&2
        fail "$metainfo does not validate"
    }
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/$metainfo" ||
        fail "$metainfo does not name the desktop entry $app_id.desktop"
fi

for size in 16 24 32 48 64 128 256; do
    icon=usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    if [[ ! -f "$root/$icon" ]]; then
        fail "missing $icon"
    elif ! file "$root/$icon" | grep -q "PNG image data, $size x $size,"; then
        fail "$icon is not a $size × $size PNG picture"
    fi
done
expect_file "usr/share/icons/hicolor/scalable/apps/$app_id.svg"

# Nothing strays outside the program folder and the desktop's own places.
strays=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' |
    grep -v -e '^opt/zeran/' -e "^$launcher\$" -e "^$desktop\$" -e "^$metainfo\$" \
        -e "^usr/share/icons/hicolor/[^/]*/apps/$app_id\.\(png\|svg\)\$" || true)
[[ -z "$strays" ]] || fail "installed outside the expected places: $strays"

if ((failures)); then
    echo "$failures problem(s) with the installed tree" >&2
    exit 1
fi
echo "Installed tree is complete and valid."
