#!/usr/bin/env bash
# Installs the dependencies, makes an optimised build, starts devicesim and the
# program. Parts that are not built yet are listed instead of started.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
bin=build/release
echo
echo "Built:"
for f in "$bin"/engine/libKelmClient.so "$bin"/tools/devicesim/devicesim "$bin"/app/Norvdesk; do
  if [ -e "$f" ]; then echo "  $f"; else echo "  (not yet) $f"; fi
done

sim="$bin/tools/devicesim/devicesim"
app="$bin/app/Norvdesk"
if [ -x "$sim" ]; then
  "$sim" --devices 4 --base-port 34567 &
  sim_pid=$!
  trap 'kill $sim_pid 2>/dev/null || true' EXIT
  echo "devicesim running (pid $sim_pid) on 127.0.0.1:34567-34570"
fi
if [ -x "$app" ]; then
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a "$app"
  else
    "$app"
  fi
elif [ -x "$sim" ]; then
  echo "The program is not built yet; devicesim runs until you press Ctrl+C."
  wait "$sim_pid"
fi
