#!/usr/bin/env bash
# Runs a test program against a private sound server whose default sink is a
# null sink and whose default source reads that sink's monitor (through a
# remapped source: programs do not offer monitors as microphones), so that
# what the program plays comes back through its capture. Without the server installed
# the program runs as it is (its audio tests skip).
set -u
program=("$@")
if ! command -v pulseaudio >/dev/null; then
  exec "${program[@]}"
fi
dir=$(mktemp -d /tmp/kelm-audio.XXXXXX)
cat >"$dir/null.pa" <<PA
load-module module-null-sink sink_name=loop rate=8000 channels=1
load-module module-remap-source master=loop.monitor source_name=loopback
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
set-default-sink loop
set-default-source loopback
PA
HOME=$dir XDG_RUNTIME_DIR=$dir pulseaudio -n -F "$dir/null.pa" --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --disable-shm=yes --log-target=file:"$dir/server.log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# The server is ready when its socket answers.
for _ in $(seq 1 200); do
  [ -S "$dir/native" ] && PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
PULSE_SERVER="unix:$dir/native" "${program[@]}"
