#!/usr/bin/env bash
# Installs the dependencies, makes an optimised build, starts devicesim with
# four simulated recorders, each at a loopback address of its own (which the
# LAN searches find too, the ONVIF one included) and starts the program on a
# data root whose device list already holds them. Log in as the default administrator ("admin", empty
# password). Without a display the program runs in a virtual X server; on the
# demo data root it then logs the administrator in by itself and writes a
# picture of its main window every few seconds (DEMO_SCREENSHOT_SECONDS,
# default 5) to <data root>/screenshots/main-window.png.
#   NORVDESK_HOME=<folder>  data root to use (default: build/release/demo-home)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only what runs here: the program with its engine, sibling programs and
# resources, and the simulator (scripts/build.sh release builds everything,
# tests and benchmarks included).
scripts/build.sh release -- norvdesk-program devicesim
bin=build/release
sim="$bin/tools/devicesim/devicesim"
app="$bin/app/Norvdesk"
for f in "$sim" "$app"; do
  [ -x "$f" ] || { echo "missing after the build: $f" >&2; exit 1; }
done

devices=4
base_port=34567
# The program's LAN search asks devicesim on loopback: the device SDK's own
# LAN-search port, and a WS-Discovery port for the simulated cameras (not the
# standard 3702, which a discovery service of this machine may hold).
lan_port=34569
onvif_port=37020
demo_home=$PWD/$bin/demo-home
home=${NORVDESK_HOME:-$demo_home}
mkdir -p "$home/data/users/admin"
# Marks the demo's own data root: only there may the program log in by itself.
if [ "$home" = "$demo_home" ]; then touch "$home/norvdesk-demo-root"; fi

# The administrator's device list: one entry per simulated device (added once;
# what the user changes later stays).
python3 scripts/demo-devices.py "$home/data/users/admin/devices.db" "$devices" "$base_port"
# Where the LAN searches go (the IPv4 and IPv6 searches to the LAN-search
# port, the ONVIF search to devicesim's discovery responder).
# Each device has a loopback address of its own (127.0.0.2, 127.0.0.3, ...),
# as on a small LAN: the searches list each one, and an address can change.
# The cameras' discovery answers on the first device's address.
python3 scripts/demo-config.py "$home/config.ini" SeverSet LanSearchPort "$lan_port" \
  Onvif DiscoveryAddress 127.0.0.2 Onvif DiscoveryPort "$onvif_port"

"$sim" --devices "$devices" --own-addresses --base-port "$base_port" --lan-port "$lan_port" --onvif \
  --onvif-discovery-port "$onvif_port" --parent-pid $$ > "$home/devicesim.out" &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "devicesim ready" "$home/devicesim.out" 2>/dev/null && break
  kill -0 "$sim_pid" 2>/dev/null || { echo "devicesim did not start" >&2; exit 1; }
  sleep 0.1
done
echo "devicesim running (pid $sim_pid): $devices devices at 127.0.0.2-$((devices + 1)), ports $base_port-$((base_port + devices - 1))," \
  "LAN search on UDP $lan_port, ONVIF discovery on UDP $onvif_port"
echo "Norvdesk on the data root $home; log in as admin with an empty password."

export NORVDESK_HOME="$home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running the program in a virtual X server (xvfb-run); its windows are not visible here."
  if [ "$home" = "$demo_home" ]; then
    export NORVDESK_DEMO_SCREENSHOTS=${DEMO_SCREENSHOT_SECONDS:-5}
    echo "It logs the administrator in by itself; a picture of its main window every" \
      "$NORVDESK_DEMO_SCREENSHOTS s: $home/screenshots/main-window.png"
  else
    echo "Not the demo data root: it waits for a login, and writes no pictures."
  fi
  xvfb-run -a -s "-screen 0 1600x1000x24" "$app"
else
  "$app"
fi
