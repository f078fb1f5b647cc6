#!/usr/bin/env bash
# Installs the build into a fresh prefix, makes its bin/ read-only and starts the installed Sunvera
# offscreen: it must start Plenwick from bin/, watching the user's data folder, keep "PV.ini" and
# the exchange files there, and close cleanly on SIGTERM. JOB is a job file that Plenwick runs in
# the data folder meanwhile. Usage: install_test.sh BUILD_DIR JOB
set -euo pipefail
build=$1
job=$2
root=$(mktemp -d)
sunvera_pid=
cleanup() {
    if [ -n "$sunvera_pid" ] && kill -0 "$sunvera_pid" 2>/dev/null; then
        kill -KILL "$sunvera_pid" 2>/dev/null || true
    fi
    chmod -R u+w "$root" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for program in Sunvera Plenwick sunvera-inspect sunvera-report sunvera-xls; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done
for file in applications/org.sunvera.Sunvera.desktop metainfo/org.sunvera.Sunvera.metainfo.xml \
    icons/hicolor/scalable/apps/org.sunvera.Sunvera.svg sunvera/examples/sample_plant.pv \
    doc/sunvera/copyright doc/sunvera/changelog.Debian.gz; do
    [ -f "$prefix/share/$file" ] || fail "share/$file not installed"
done

home=$root/home
mkdir -p "$home/.local/share" "$root/tmp"
chmod 755 "$root" "$prefix"
chmod 555 "$prefix/bin"
# Root may write any folder: the program then runs as the unprivileged user "nobody".
run=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$home" "$root/tmp"
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
data=$home/.local/share/Sunvera

env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/.local/share" TMPDIR="$root/tmp" \
    QT_QPA_PLATFORM=offscreen "${run[@]}" "$prefix/bin/Sunvera" >"$root/out.txt" 2>&1 &
sunvera_pid=$!

# Plenwick, started by Sunvera from bin/, is told to watch the data folder (setpriv runs the
# program under its own process id).
plenwick=
for _ in $(seq 1 100); do
    plenwick=$(ps --ppid "$sunvera_pid" -o pid=,args= 2>/dev/null | grep "Plenwick --watch $data/" || true)
    [ -n "$plenwick" ] && break
    kill -0 "$sunvera_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$plenwick" ] || { cat "$root/out.txt" >&2; fail "no Plenwick watching $data/"; }
plenwick_pid=$(echo "$plenwick" | awk '{print $1}')

# A job put into the data folder is run there.
cp "$job" "$data/Input.txt"
echo "2024-05-01 12:00:00" >>"$data/Input.log"
[ -z "${run[*]}" ] || chown nobody "$data/Input.txt" "$data/Input.log"
for _ in $(seq 1 100); do
    [ -s "$data/Output.log" ] && break
    sleep 0.1
done
[ -s "$data/Output.log" ] && [ -s "$data/Output.txt" ] || fail "Plenwick ran no job in $data/"

kill -TERM "$sunvera_pid"
status=0
wait "$sunvera_pid" || status=$?
sunvera_pid=
[ "$status" -eq 0 ] || { cat "$root/out.txt" >&2; fail "Sunvera ended with exit code $status"; }
for _ in $(seq 1 50); do
    kill -0 "$plenwick_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$plenwick_pid" 2>/dev/null || fail "Plenwick still runs after Sunvera closed"

[ -f "$data/PV.ini" ] || fail "no PV.ini in the data folder"
[ "$(cat "$data/Input.txt")" = "0" ] || fail "no stop signal in the data folder's Input.txt"
[ -s "$data/Input.log" ] || fail "no trigger line in the data folder's Input.log"
[ -z "$(ls -A "$prefix/bin" | grep -v -x -e Sunvera -e Plenwick -e sunvera-inspect -e sunvera-report -e sunvera-xls)" ] ||
    fail "files written into bin/: $(ls "$prefix/bin")"
echo "installed Sunvera used $data and closed cleanly"
