// What the device tree's context menu offers for one item: a pure function of
// the item's roles, the account, the device's talk state and record, and
// which optional tools the program has, so every rule is testable without a
// widget. The frame fills DeviceMenuFacts, builds a QMenu from the entries
// and runs the chosen code through CDeviceTree::onDeviceOperation.
#pragma once

#include <QList>
#include <QString>

struct DeviceMenuFacts {
  int usage = 0;
  int kind = 0;  // ItemKindRole
  int id = 0;    // IdRole
  bool singleChannel = false;
  int deviceRole = 0;  // device: logged in when above 0; channel: owning device
  int sourceOnline = 0;
  int playStream = 2;  // 0 main, 1 sub, 2 not playing
  bool localAccount = false;
  bool hasTalkState = false;  // the device (a channel's owner) has a talk state
  int vendor = 0;
  bool talkOpen = false;
  int talkChannel = -1;     // the running talk's channel (-1 a whole device)
  bool recordRead = false;  // the device record could be read
  int deviceType = 0;
  int netDiagnosis = 0;
  // Optional parts of the program, each a device tool a library registered:
  // the device configuration page (remote configuration of vendors 0, 8, 9,
  // 10) and the network diagnosis dialog.
  bool configToolOffered = false;
  bool netDetectOffered = false;
};

struct DeviceMenuEntry {
  QString text;  // untranslated source text
  int code = 0;  // DeviceOperation
  bool checkable = false;
  bool checked = false;
  bool operator==(const DeviceMenuEntry& o) const {
    return text == o.text && code == o.code && checkable == o.checkable && checked == o.checked;
  }
};

QList<DeviceMenuEntry> deviceTreeMenuEntries(const DeviceMenuFacts& facts);

// Vendors whose devices the program configures itself (the others through
// their web page).
bool isOwnConfigVendor(int vendor);
