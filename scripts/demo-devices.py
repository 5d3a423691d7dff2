#!/usr/bin/env python3
"""Writes the demo device list: one entry per simulated device of devicesim,
all in the default group, logging in by address as admin with an empty
password. Device n (from 1) is at 127.0.0.(n + 1), as devicesim's
--own-addresses puts it. Entries are added only to an empty list, so what the
user changes later stays; the demo's own entries that an older demo put at
127.0.0.1 move to their addresses.

    demo-devices.py <devices.db> <device count> <first device port>
"""
import sqlite3, sys
path, count, base = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])


def address(n):
    return "127.0.0.%d" % (n + 2)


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
                   "VALUES (0,?,?,?,'','','admin','',4,0,1,0,0,0,4)",
                   ("Simulated recorder %d" % (n + 1), address(n), base + n))
    print("device list prepared in %s" % path)
else:
    for n in range(count):
        db.execute("UPDATE Devices SET Address=? WHERE Name=? AND Address='127.0.0.1' AND Port=?",
                   (address(n), "Simulated recorder %d" % (n + 1), base + n))
db.commit()
