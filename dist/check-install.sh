#!/usr/bin/env bash
# Installs the build into an empty DESTDIR the way the Debian package does and checks what lands
# there: the program in its folder with links to the sample course under the data folder, the
# launcher leading to it, the manual page, the Flash emulator's licences, the desktop entry and
# AppStream data that validate, and an icon in every size.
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

program_dir=usr/libexec/zeran
course_dir=usr/share/zeran
program=$program_dir/zeran
[[ -x "$root/$program" ]] || fail "no executable program at /$program"
for k in 1 2 3 4 5 6; do
    expect_file "$course_dir/lek/$k.htm"
    expect_file "$course_dir/lab/$k.htm"
done
expect_file $course_dir/bilet/bil.mht
expect_file $course_dir/Test/test.mht
expect_file usr/share/man/man1/zeran.1
expect_file usr/share/doc/zeran/ruffle/LICENSE_MIT
expect_file usr/share/doc/zeran/ruffle/LICENSE_APACHE

# expect_link LINK TARGET: LINK is a relative symbolic link that leads to TARGET.
expect_link() {
    if [[ ! -L "$root/$1" ]]; then
        fail "/$1 is not a symbolic link"
    elif [[ $(readlink "$root/$1") == /* ]]; then
        fail "/$1 leads to an absolute path: $(readlink "$root/$1")"
    elif [[ $(readlink -f "$root/$1") != "$(readlink -f "$root/$2")" ]]; then
        fail "/$1 leads to $(readlink "$root/$1"), not to /$2"
    fi
}
# The program reads its course beside its executable, which it finds through the launcher.
launcher=usr/bin/zeran
expect_link "$launcher" "$program"
for folder in lek lab bilet Test; do
    expect_link "$program_dir/$folder" "$course_dir/$folder"
done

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
    grep -v -e "^$program_dir/" -e "^$course_dir/" -e "^$launcher\$" -e "^$desktop\$" \
        -e "^$metainfo\$" -e '^usr/share/man/man1/zeran\.1$' \
        -e '^usr/share/doc/zeran/ruffle/LICENSE_\(MIT\|APACHE\)$' \
        -e "^usr/share/icons/hicolor/[^/]*/apps/$app_id\.\(png\|svg\)\$" || true)
[[ -z "$strays" ]] || fail "installed outside the expected places: $strays"

if ((failures)); then
    echo "$failures problem(s) with the installed tree" >&2
    exit 1
fi
echo "Installed tree is complete and valid."
