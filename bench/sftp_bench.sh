#!/bin/bash
# Upload and download of a 200 MB file over SFTP on loopback: the program's file
# commands (through the invoke executable) beside OpenSSH's own sftp client, in the
# same run against the same throwaway sshd. Run as root (the sshd fixture needs it).
#   bench/sftp_bench.sh [BUILD_DIR]     (default: build; SFTP_BENCH_ROUNDS=3 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
invoke=$build/invoke
[ -x "$invoke" ] || { echo "no invoke executable in $build" >&2; exit 1; }

work=$(mktemp -d /tmp/gantrix-sftp-bench.XXXXXX)
fixture_pid=
cleanup() {
    [ -n "$fixture_pid" ] && kill "$fixture_pid" 2>/dev/null || true
    [ -n "$fixture_pid" ] && wait "$fixture_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

python3 "$root/tests/fixtures/sshd.py" --port 0 > "$work/fixture.out" &
fixture_pid=$!
for _ in $(seq 100); do [ "$(wc -l < "$work/fixture.out")" -ge 2 ] && break; sleep 0.1; done
info=$(sed -n 2p "$work/fixture.out")
field() { python3 -c 'import json,sys; d=json.loads(sys.argv[1]); print(eval("d"+sys.argv[2]))' "$info" "$1"; }
port=$(field '["port"]'); user=$(field '["user"]'); home=$(field '["home"]')
key=$(field '["keys"]["ed25519"]["private"]'); known=$(field '["known_hosts"]')
remote=$home/bench-$$
mkdir -p "$remote" && chown "$user:" "$remote"

export XDG_DATA_HOME=$work/data
"$invoke" save_profile "{\"profile\":{\"id\":\"bench\",\"name\":\"bench\",\"sftp_host\":\"127.0.0.1\",\"sftp_port\":$port,\"sftp_username\":\"$user\",\"auth_method\":\"PrivateKey\",\"private_key_path\":\"$key\",\"remote_plugins_path\":\"/plugins\",\"rcon_host\":\"\",\"rcon_port\":0,\"kind\":\"Remote\",\"local_path\":null},\"sftpSecret\":null,\"rconSecret\":null}" > /dev/null

size=$((200 * 1024 * 1024))
head -c "$size" /dev/urandom > "$work/big.bin"
now() { date +%s.%N; }
seconds() { python3 -c "print(f'{$2 - $1:.3f}')"; }
mbps() { python3 -c "print(f'{$size / 1048576 / $1:.1f}')"; }
ssh_opts=(-q -i "$key" -o UserKnownHostsFile="$known" -o StrictHostKeyChecking=yes -P "$port")

# Warm up the connection path and the page cache once.
"$invoke" sftp_list_dir "{\"profileId\":\"bench\",\"path\":\"$remote\"}" > /dev/null

# Each transfer runs $rounds times, the four interleaved; the fastest round of each counts.
rounds=${SFTP_BENCH_ROUNDS:-3}
timed() { local t0 t1; t0=$(now); "$@" > /dev/null; t1=$(now); seconds "$t0" "$t1"; }
best() { python3 -c 'import sys; print(min(sys.argv[1:], key=float))' "$@"; }
ups=(); downs=(); their_ups=(); their_downs=()
for _ in $(seq "$rounds"); do
    ups+=("$(timed "$invoke" sftp_upload_local_file "{\"profileId\":\"bench\",\"localPath\":\"$work/big.bin\",\"remotePath\":\"$remote/ours.bin\"}")")
    downs+=("$(timed "$invoke" sftp_download_file "{\"profileId\":\"bench\",\"remotePath\":\"$remote/ours.bin\",\"localPath\":\"$work/ours.back\"}")")
    cmp "$work/big.bin" "$work/ours.back"
    their_ups+=("$(timed sftp "${ssh_opts[@]}" -b <(echo "put $work/big.bin $remote/theirs.bin") "$user@127.0.0.1")")
    their_downs+=("$(timed sftp "${ssh_opts[@]}" -b <(echo "get $remote/theirs.bin $work/theirs.back") "$user@127.0.0.1")")
    cmp "$work/big.bin" "$work/theirs.back"
    rm -f "$work/ours.back" "$work/theirs.back"
done
ours_up=$(best "${ups[@]}"); ours_down=$(best "${downs[@]}")
their_up=$(best "${their_ups[@]}"); their_down=$(best "${their_downs[@]}")
rm -rf "$remote"

printf '%-10s %12s %12s %12s %12s\n' "" "ours s" "ours MB/s" "OpenSSH s" "OpenSSH MB/s"
printf '%-10s %12s %12s %12s %12s\n' upload "$ours_up" "$(mbps "$ours_up")" "$their_up" "$(mbps "$their_up")"
printf '%-10s %12s %12s %12s %12s\n' download "$ours_down" "$(mbps "$ours_down")" "$their_down" "$(mbps "$their_down")"
echo "rounds (s): ours up ${ups[*]}; down ${downs[*]}; OpenSSH up ${their_ups[*]}; down ${their_downs[*]}"
python3 -c "print(f'ratio (ours / OpenSSH throughput): upload {$their_up / $ours_up:.2f} (goal 1.0), download {$their_down / $ours_down:.2f} (goal 0.9)')"
python3 - "$ours_up" "$their_up" "$ours_down" "$their_down" "$size" <<'PY'
import json, sys
ou, tu, od, td, size = map(float, sys.argv[1:])
mb = lambda s: f'{size / 1048576 / s:.1f} MB/s'
for what, ours, theirs, goal in (('upload', ou, tu, 1.0), ('download', od, td, 0.9)):
    print('RESULT ' + json.dumps({'measure': f'SFTP {what} of {size / 1048576:.0f} MB on loopback', 'goal': f'≥ {goal} × OpenSSH',
          'figure': f'{mb(ours)} ({theirs / ours:.2f} ×)', 'peer': f'OpenSSH sftp {mb(theirs)}', 'met': theirs / ours >= goal}, ensure_ascii=False))
PY
