#!/usr/bin/env bash
# The package as a user gets it: installed with apt-get (which brings in what it depends on),
# started by a new user from its desktop entry on a desktop of its own (tests/with-display.sh),
# its window shown with the web engine's sandbox on, closed with exit code 0, the user's home as
# it was; then removed again with the user. Run as root where the package may be installed:
#   dist/check-package.sh DEB
set -euo pipefail
[[ $(id -u) -eq 0 ]] || { echo "$0: run as root" >&2; exit 1; }
if [[ -z ${CHECK_PACKAGE_ON_DISPLAY:-} ]]; then
    deb=$(realpath "$1")
    user=zeran-check-$$
    cleanup() {
        for pid in $(pgrep -u "$user" || true); do kill -KILL "$pid" 2>/dev/null || true; done
        userdel --remove "$user" 2>/dev/null || true
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q zeran >/dev/null 2>&1 || true
    }
    trap cleanup EXIT
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
    useradd --create-home --shell /bin/bash "$user"
    CHECK_PACKAGE_ON_DISPLAY=1 "$(dirname "$0")/../tests/with-display.sh" "$0" "$user"
    exit
fi

user=$1
home=$(getent passwd "$user" | cut -d: -f6)
entry=/usr/share/applications/ru.veltu.Zeran.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
home_before=$(cd "$home" && find . | sort)

# As the desktop starts an entry: the user's own environment, the command found on the PATH.
runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 sh -c "exec $command" &
launcher=$!
fail() {
    echo "FAIL: $*" >&2
    kill "$launcher" 2>/dev/null || true
    exit 1
}

program=
for _ in $(seq 300); do
    program=$(pgrep -u "$user" -x zeran | head -n1 || true)
    [[ -n $program ]] &&
        window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tail -n1 || true)
    [[ -n ${window:-} ]] && break
    sleep 0.1
done
[[ -n ${window:-} ]] || fail "the program started from $entry shows no window"
[[ $(readlink "/proc/$program/exe") == /usr/libexec/zeran/zeran ]] ||
    fail "the desktop entry started $(readlink "/proc/$program/exe")"

# Every engine process runs under the sandbox: the renderer under the system call filter, and
# no process is told to go without.
sandboxed=
for _ in $(seq 300); do
    for pid in $(pgrep -u "$user"); do
        grep -qx 'Seccomp:[[:space:]]2' "/proc/$pid/status" 2>/dev/null && sandboxed=$pid
    done
    [[ -n $sandboxed ]] && break
    sleep 0.1
done
[[ -n $sandboxed ]] || fail "no engine process runs under the sandbox's system call filter"
if pgrep -u "$user" -a . | grep -q -e '--no-sandbox'; then
    fail "an engine process runs without the sandbox"
fi

sleep 2
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
status=0
wait "$launcher" || status=$?
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"

home_after=$(cd "$home" && find . | sort)
[[ $home_after == "$home_before" ]] ||
    fail "the program wrote to the home: $(diff <(echo "$home_before") <(echo "$home_after") || true)"
echo "Package installed with apt-get, started by a new user from its desktop entry with the" \
    "engine's sandbox on, ended with exit code 0, home untouched."
