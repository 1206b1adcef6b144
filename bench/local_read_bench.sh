#!/bin/bash
# Reads from a Local server folder that are refused before a byte is read: a 300 MB sparse file and
# a FIFO nothing writes to, through the invoke executable (sftp_read_file and sftp_read_bytes), with
# the wall time and the peak memory (maximum resident set) of each run; and, as the peer, a read of
# a 10 MB file under the cap. Goals: each refusal within 1 s and 50 MB.
#   bench/local_read_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
invoke=$build/invoke
[ -x "$invoke" ] || { echo "no invoke executable in $build" >&2; exit 1; }

work=$(mktemp -d /tmp/gantrix-local-read-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
srv=$work/srv
mkdir -p "$srv"
export XDG_DATA_HOME=$work/data
"$invoke" save_profile "{\"profile\":{\"id\":\"local\",\"name\":\"L\",\"sftp_host\":\"\",\"sftp_port\":22,\"sftp_username\":\"\",\"auth_method\":\"Password\",\"private_key_path\":null,\"remote_plugins_path\":\"$srv/plugins\",\"rcon_host\":\"\",\"rcon_port\":0,\"kind\":\"Local\",\"local_path\":\"$srv\"},\"sftpSecret\":null,\"rconSecret\":null}" > /dev/null

truncate -s 300M "$srv/big.yml"
mkfifo "$srv/pipe.yml"
head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' 'a' > "$srv/small.yml"

# measure LABEL COMMAND KEY FILE GOAL_CHECK: one run under /usr/bin/time; prints its line and a RESULT.
measure() {
    local label=$1 command=$2 key=$3 file=$4 refused=$5
    local out=$work/out err=$work/err stats=$work/stats
    # A FIFO read that waits would never end: the run is stopped after 20 s (LOCAL_READ_BENCH_TIMEOUT) and counts as missed.
    set +e
    timeout "${LOCAL_READ_BENCH_TIMEOUT:-20}" /usr/bin/time -f '%e %M' -o "$stats" "$invoke" "$command" "{\"profileId\":\"local\",\"$key\":\"$srv/$file\"}" > "$out" 2> "$err"
    local rc=$?
    set -e
    local seconds kb
    if [ -s "$stats" ]; then read -r seconds kb < <(tail -1 "$stats"); else seconds=${LOCAL_READ_BENCH_TIMEOUT:-20}; kb=0; fi
    local said
    said=$(head -c 200 "$err" | tr '\n' ' ')
    [ "$rc" -eq 0 ] && said="answered $(stat -c %s "$out") bytes"
    printf '%-34s %-16s %6s s %8s MB  %s\n' "$label" "$command" "$seconds" "$((kb / 1024))" "$said"
    python3 - "$label ($command)" "$seconds" "$kb" "$rc" "$refused" "$said" <<'PY'
import json, sys
label, seconds, kb, rc, refused, said = sys.argv[1:]
seconds, mb = float(seconds), int(kb) / 1024
if refused == '1':
    met = rc == '1' and seconds <= 1.0 and mb <= 50
    goal = 'refused, ≤ 1 s and ≤ 50 MB'
else:
    met = rc == '0'
    goal = 'read'
print('RESULT ' + json.dumps({'measure': f'Local read: {label}', 'goal': goal,
      'figure': f'{seconds:.2f} s, {mb:.0f} MB peak: {said}', 'peer': '', 'met': met}, ensure_ascii=False))
PY
}

for command in sftp_read_file sftp_read_bytes; do
    key=path
    [ "$command" = sftp_read_bytes ] && key=remotePath
    measure "300 MB sparse file" "$command" "$key" big.yml 1
    measure "FIFO nothing writes to" "$command" "$key" pipe.yml 1
    measure "10 MB file (under the cap)" "$command" "$key" small.yml 0
done
