#!/usr/bin/env bash
# Installs the dependencies, makes an optimised build, starts devicesim with
# four simulated recorders and starts the program on a data root whose device
# list already holds them. Log in as the default administrator ("admin", empty
# password). Without a display the program runs in a virtual X server.
#   NORVDESK_HOME=<folder>  data root to use (default: build/release/demo-home)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
bin=build/release
sim="$bin/tools/devicesim/devicesim"
app="$bin/app/Norvdesk"
for f in "$sim" "$app"; do
  [ -x "$f" ] || { echo "missing after the build: $f" >&2; exit 1; }
done

devices=4
base_port=34567
home=${NORVDESK_HOME:-$PWD/$bin/demo-home}
mkdir -p "$home/data/users/admin"

# The administrator's device list: one entry per simulated device (added once;
# what the user changes later stays).
python3 - "$home/data/users/admin/devices.db" "$devices" "$base_port" <<'PY'
import sqlite3, sys
path, count, base = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
db = sqlite3.connect(path)
db.execute("CREATE TABLE IF NOT EXISTS Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,GroupID INTEGER NOT NULL,"
           "Name VARCHAR(64) NOT NULL,Address VARCHAR(32),Port INTEGER NOT NULL,CloudID VARCHAR(64),MAC VARCHAR(32),"
           "UserName VARCHAR(64) NOT NULL,Password VARCHAR(256),AnalogChan INTEGER,DigitalChan INTEGER,"
           "AlarmChan INTEGER,DeviceType INTEGER,LoginType INTEGER NOT NULL,Vendor INTEGER,AlarmInputChan INTEGER)")
db.execute("CREATE TABLE IF NOT EXISTS Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL)")
if db.execute("SELECT COUNT(*) FROM Devices").fetchone()[0] == 0:
    for n in range(count):
        # Group 0 is the default group; login type 0 logs in by address;
        # the simulator's user is admin with an empty password.
        db.execute("INSERT INTO Devices (GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,"
                   "DigitalChan,AlarmChan,DeviceType,LoginType,Vendor,AlarmInputChan) "
                   "VALUES (0,?,'127.0.0.1',?,'','','admin','',4,0,1,0,0,0,4)",
                   ("Simulated recorder %d" % (n + 1), base + n))
    print("device list prepared in %s" % path)
db.commit()
PY

"$sim" --devices "$devices" --base-port "$base_port" --parent-pid $$ > "$home/devicesim.out" &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "devicesim ready" "$home/devicesim.out" 2>/dev/null && break
  kill -0 "$sim_pid" 2>/dev/null || { echo "devicesim did not start" >&2; exit 1; }
  sleep 0.1
done
echo "devicesim running (pid $sim_pid): $devices devices on 127.0.0.1:$base_port-$((base_port + devices - 1))"
echo "Norvdesk on the data root $home; log in as admin with an empty password."

export NORVDESK_HOME="$home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running the program in a virtual X server (xvfb-run); its windows are not visible here."
  xvfb-run -a "$app"
else
  "$app"
fi
