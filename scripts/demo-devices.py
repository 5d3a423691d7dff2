#!/usr/bin/env python3
"""Writes the demo device list: one entry per simulated device of devicesim,
all in the default group, logging in by address as admin with an empty
password. Entries are added only to an empty list, so what the user changes
later stays.

    demo-devices.py <devices.db> <device count> <first device port>
"""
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
