#!/usr/bin/env bash
# Builds the Debian package the Debian way (dpkg-buildpackage with debhelper and debian/) from a
# copy of the sources in OUT, for the Debian release it runs on: the version carries the release
# (1.1+deb12, 1.1+deb13), so that the packages of two releases are told apart. Checks the
# packages with lintian and prints the path of the .deb.
#   scripts/make-package.sh OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
rm -rf "${out:?}"/*
src=$out/zeran
mkdir "$src"

# What the checkout holds, not its builds.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        (cd "$root" && tar --null -T - -cf -) | tar -C "$src" -xf -
else
    tar -C "$root" --exclude='./build*' -cf - . | tar -C "$src" -xf -
fi

# What the build fetches comes with the sources, checked against its checksum, so that the
# package's own build fetches nothing.
cmake -DZERAN_DOWNLOADS="$root/downloads" -P "$root/navigation/pane/flash/ruffle.cmake"
mkdir -p "$src/downloads" && cp "$root"/downloads/ruffle-*.tgz "$src/downloads/"

release=$(. /etc/os-release && echo "${VERSION_ID:+deb$VERSION_ID}")
[[ -n $release ]] || release=$(. /etc/os-release && echo "${VERSION_CODENAME:-debian}")
sed -i "1s/^zeran (\([^)]*\))/zeran (\1+$release)/" "$src/debian/changelog"

echo "Building the Debian package (log: $out/build.log)"
if ! (cd "$src" && dpkg-buildpackage -us -uc -b -J2) >"$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
fi
rm -rf "$src"

mapfile -t debs < <(find "$out" -maxdepth 1 -name '*.deb' | sort)
lintian --pedantic "${debs[@]}" >"$out/lintian.txt" 2>&1 || true
# An initial upload closes no bug of Debian's; that note is all lintian may say.
if grep '^[EWP]: ' "$out/lintian.txt" | grep -qv ': initial-upload-closes-no-bugs'; then
    cat "$out/lintian.txt" >&2
    echo "lintian --pedantic finds the above" >&2
    exit 1
fi
echo "lintian --pedantic: no error and no warning (its output: $out/lintian.txt)"
find "$out" -maxdepth 1 -name 'zeran_*.deb'
