// The device tree's context menu as a pure function of the item and its
// device: which entries appear, in which order, and which are checked; and
// the rules of a device name typed in place.
#include <gtest/gtest.h>

#include <QStringList>

#include "devicetree/DeviceOperation.h"
#include "devicetree/DeviceTreeMenu.h"
#include "devicetree/DeviceTreeNames.h"
#include "devicetree/ModelRoles.h"

namespace {

// Flattens a menu into its labels in order, with "*" appended to a checked entry, so a playing
// main stream reads "Main Stream*". One list comparison then covers presence, order and check
// state at once. Whether an entry is checkable does not show here, so the operation code test
// looks at that separately.
QStringList texts(const QList<DeviceMenuEntry>& entries) {
  QStringList out;
  for (const DeviceMenuEntry& e : entries) out << e.text + (e.checked ? "*" : "");
  return out;
}

// Fields not set here keep the defaults of DeviceMenuFacts. Id 0 is the default group, whose
// expected menu lacks the remove, rename and sort entries that id 3 gets.
DeviceMenuFacts group(int id, bool local = true) {
  DeviceMenuFacts f;
  f.kind = GroupItem;
  f.id = id;
  f.localAccount = local;
  return f;
}

// Login state and source state move together here; a case that needs them to differ overrides one
// of them afterwards. The remaining fields are set so that a logged-in recorder of vendor 0 gets
// Talk and Remote Config, and each variant can then take something away.
DeviceMenuFacts recorder(bool loggedIn, int vendor = 0) {
  DeviceMenuFacts f;
  f.kind = DeviceItem;
  f.id = 7;
  f.deviceRole = loggedIn ? 1 : 0;
  f.sourceOnline = loggedIn ? 1 : 0;
  f.localAccount = true;
  f.hasTalkState = true;
  f.vendor = vendor;
  f.recordRead = true;
  f.deviceType = 1;
  f.configToolOffered = true;
  return f;
}

// Differs from a logged-in recorder only in singleChannel and deviceType, yet its menu offers the
// two streams directly instead of the OpenAll entries.
DeviceMenuFacts camera(int vendor = 0) {
  DeviceMenuFacts f = recorder(true, vendor);
  f.singleChannel = true;
  f.deviceType = 2;
  return f;
}

// The number becomes the item's id, which is what decides whether an open talk belongs to this
// channel. A playStream of 0 checks Main Stream, 1 checks Extra Stream, and 2 means not playing:
// nothing is checked and Close is absent.
DeviceMenuFacts channel(int number, int playStream, int deviceType = 1) {
  DeviceMenuFacts f;
  f.kind = ChannelItem;
  f.id = number;
  f.deviceRole = 7;
  f.sourceOnline = 1;
  f.playStream = playStream;
  f.localAccount = true;
  f.hasTalkState = true;
  f.recordRead = true;
  f.deviceType = deviceType;
  return f;
}

// Each case compares the complete menu, so an entry that appears unexpectedly fails the test just
// as a missing one does.
TEST(DeviceTreeMenu, EntriesPerItemAndSituation) {
  struct Case {
    const char* what;
    DeviceMenuFacts facts;
    QStringList expected;
  };
  // The variants start from a helper's facts or from an earlier variant and change a few fields,
  // so the difference between two expected lists can be traced to those fields. Changing a
  // helper's values therefore shifts several cases together.
  DeviceMenuFacts cloudRecorder = recorder(true);
  cloudRecorder.localAccount = false;
  DeviceMenuFacts vendor3Recorder = recorder(true, 3);
  DeviceMenuFacts talkingRecorder = recorder(true);
  talkingRecorder.talkOpen = true;
  // On a device item, an open talk with channel -1 is the device's own talk and checks its Talk
  // entry.
  talkingRecorder.talkChannel = -1;
  DeviceMenuFacts diagnosable = recorder(true);
  diagnosable.netDiagnosis = 1;
  diagnosable.netDetectOffered = true;
  // The copy keeps netDiagnosis at 1, so the loss of Net Detect comes from the withdrawn offer
  // alone.
  DeviceMenuFacts undiagnosable = diagnosable;
  undiagnosable.netDetectOffered = false;
  DeviceMenuFacts noConfigPage = recorder(true);
  noConfigPage.configToolOffered = false;
  // Copied from the recorder without a configuration tool: with vendor 1, Remote Config is
  // expected even though configToolOffered is false. Talk is absent for this vendor too.
  DeviceMenuFacts webRecorder = noConfigPage;
  webRecorder.vendor = 1;
  DeviceMenuFacts talkingChannel = channel(2, 2);
  talkingChannel.talkOpen = true;
  talkingChannel.talkChannel = 2;
  // The talk stays open on channel 2 while this item is channel 3, so Talk is still offered but
  // not checked.
  DeviceMenuFacts otherTalkingChannel = talkingChannel;
  otherTalkingChannel.id = 3;
  DeviceMenuFacts noSource = channel(1, 2);
  noSource.sourceOnline = 0;
  DeviceMenuFacts noTalkState = channel(1, 2);
  noTalkState.hasTalkState = false;
  DeviceMenuFacts unreadRecord = channel(1, 2);
  // An unread record costs the channel only its Talk entry, whereas missing talk state above also
  // removes Edit Channel Name.
  unreadRecord.recordRead = false;
  DeviceMenuFacts tourChannel = channel(1, 1);
  tourChannel.usage = 7;
  DeviceMenuFacts tourGroup = group(3);
  tourGroup.usage = 7;
  // The tour editor binds channels and nothing else: no entry that would
  // reboot, talk, rename or log anything in or out, however the item stands.
  DeviceMenuFacts tourCamera = camera();
  tourCamera.usage = 7;
  // Stream 0 is playing, which checks Main Stream on an ordinary channel; in the tour editor the
  // entry is expected unchecked and without Close.
  tourCamera.playStream = 0;
  DeviceMenuFacts tourRecorder = recorder(true);
  tourRecorder.usage = 7;
  // These two fields give a recorder Net Detect outside the tour editor, so the empty menu
  // expected here shows that usage 7 overrides them.
  tourRecorder.netDiagnosis = 1;
  tourRecorder.netDetectOffered = true;
  DeviceMenuFacts tourLoggedOut = recorder(false);
  tourLoggedOut.usage = 7;
  DeviceMenuFacts tourTalkingChannel = talkingChannel;
  tourTalkingChannel.usage = 7;
  DeviceMenuFacts tourNoSource = noSource;
  tourNoSource.usage = 7;
  DeviceMenuFacts otherUsage = recorder(true);
  otherUsage.usage = 3;
  DeviceMenuFacts sleepingCamera = camera();
  // Still logged in but without a source: only Logout and Delete Device remain. The next variant
  // is the reverse, a source online but no login, and gets Login instead of Logout.
  sleepingCamera.sourceOnline = 0;
  DeviceMenuFacts loggedOutCamera = camera();
  loggedOutCamera.deviceRole = 0;

  // The opening entries shared by the logged-in recorders of a local account. The cloud account
  // case spells out its list because Edit Device Name drops out of the middle, and cameras do so
  // because they order rebooting and renaming the other way round.
  const QStringList recorderBody = {"OpenAll By Main Stream", "OpenAll By Sub Stream",
                                    "CloseAll Channels",      "Edit Device Name",
                                    "Reboot Device",          "Sync The System Time"};
  const Case cases[] = {
      {"a group",
       group(3),
       {"Remove", "Edit Group Name", "AscendingOrder", "DescendingOrder", "Sync all device System Time",
        "Auto Realplay Main Stream", "Auto Realplay Sub Stream"}},
      {"the default group",
       group(0),
       {"Sync all device System Time", "Auto Realplay Main Stream", "Auto Realplay Sub Stream"}},
      {"a group, cloud account",
       group(3, false),
       {"Sync all device System Time", "Auto Realplay Main Stream", "Auto Realplay Sub Stream"}},
      {"a group in the tour editor", tourGroup, {}},
      {"a logged-out recorder", recorder(false), {"Login", "Delete Device"}},
      {"a logged-in recorder", recorder(true),
       recorderBody + QStringList{"Talk", "Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"a recorder, cloud account",
       cloudRecorder,
       {"OpenAll By Main Stream", "OpenAll By Sub Stream", "CloseAll Channels", "Reboot Device",
        "Sync The System Time", "Talk", "Remote Config", "Reset Config", "Logout"}},
      {"a recorder of vendor 3: no talk", vendor3Recorder,
       recorderBody + QStringList{"Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"a recorder that talks", talkingRecorder,
       recorderBody + QStringList{"Talk*", "Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"a diagnosable recorder", diagnosable,
       recorderBody +
           QStringList{"Talk", "Net Detect", "Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"no diagnosis tool yet", undiagnosable,
       recorderBody + QStringList{"Talk", "Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"no configuration page yet", noConfigPage,
       recorderBody + QStringList{"Talk", "Reset Config", "Logout", "Delete Device"}},
      {"another vendor's web page", webRecorder,
       recorderBody + QStringList{"Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"a camera",
       camera(),
       {"Main Stream", "Extra Stream", "Reboot Device", "Edit Device Name", "Sync The System Time", "Talk",
        "Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"a camera of vendor 3 talks",
       camera(3),
       {"Main Stream", "Extra Stream", "Reboot Device", "Edit Device Name", "Sync The System Time", "Talk",
        "Remote Config", "Reset Config", "Logout", "Delete Device"}},
      {"a camera without a source", sleepingCamera, {"Logout", "Delete Device"}},
      {"a logged-out camera", loggedOutCamera, {"Login", "Delete Device"}},
      {"a channel playing the sub stream",
       channel(1, 1),
       {"Main Stream", "Extra Stream*", "Close", "Edit Channel Name", "Talk"}},
      {"a channel playing the main stream",
       channel(1, 0),
       {"Main Stream*", "Extra Stream", "Close", "Edit Channel Name", "Talk"}},
      {"a channel not playing", channel(1, 2), {"Main Stream", "Extra Stream", "Edit Channel Name", "Talk"}},
      {"the talking channel", talkingChannel, {"Main Stream", "Extra Stream", "Edit Channel Name", "Talk*"}},
      {"another channel while one talks",
       otherTalkingChannel,
       {"Main Stream", "Extra Stream", "Edit Channel Name", "Talk"}},
      {"a channel of a device type 0",
       channel(1, 2, 0),
       {"Main Stream", "Extra Stream", "Edit Channel Name"}},
      {"a channel without a source", noSource, {}},
      {"a channel without talk state", noTalkState, {"Main Stream", "Extra Stream"}},
      {"a channel whose record does not read",
       unreadRecord,
       {"Main Stream", "Extra Stream", "Edit Channel Name"}},
      {"a channel in the tour editor", tourChannel, {"Main Stream", "Extra Stream"}},
      {"a playing camera in the tour editor", tourCamera, {"Main Stream", "Extra Stream"}},
      {"a talking channel in the tour editor", tourTalkingChannel, {"Main Stream", "Extra Stream"}},
      {"a recorder in the tour editor", tourRecorder, {}},
      {"a logged-out device in the tour editor", tourLoggedOut, {}},
      {"a channel without a source in the tour editor", tourNoSource, {}},
      {"a device outside usages 0 and 7", otherUsage, {}},
  };
  // A mismatch does not stop the loop, so one run reports every failing case by its description.
  for (const Case& c : cases) EXPECT_EQ(texts(deviceTreeMenuEntries(c.facts)), c.expected) << c.what;
}

// The labels are checked above; this ties them to the operations they trigger, in the same order.
// A swapped code would leave the label test passing.
TEST(DeviceTreeMenu, EntriesCarryTheirOperationCodes) {
  const auto recorderEntries = deviceTreeMenuEntries(recorder(true));
  QList<int> codes;
  for (const auto& e : recorderEntries) codes << e.code;
  EXPECT_EQ(codes,
            (QList<int>{OpPlayDeviceMain, OpPlayDeviceSub, OpStopDevice, OpEditDeviceName, OpReboot,
                        OpSyncTime, OpTalkDevice, OpRemoteConfig, OpResetConfig, OpLogout, OpDeleteDevice}));
  // Stream 0 is playing so that Close is part of the menu: index 0 is Main Stream, which can carry
  // a check mark, and index 2 is Close, which is a plain action.
  const auto channelEntries = deviceTreeMenuEntries(channel(1, 0));
  codes.clear();
  for (const auto& e : channelEntries) codes << e.code;
  EXPECT_EQ(codes, (QList<int>{OpPlayMain, OpPlaySub, OpStopPlay, OpEditChannelName, OpTalkChannel}));
  EXPECT_TRUE(channelEntries[0].checkable);
  EXPECT_FALSE(channelEntries[2].checkable);
  // The tour editor's two entries are the two plays, the only operations
  // that page follows.
  DeviceMenuFacts tourCamera = camera();
  // The camera is a device item, but its entries carry the single-channel play codes, not the
  // OpPlayDeviceMain and OpPlayDeviceSub of a recorder.
  tourCamera.usage = 7;
  codes.clear();
  for (const auto& e : deviceTreeMenuEntries(tourCamera)) codes << e.code;
  EXPECT_EQ(codes, (QList<int>{OpPlayMain, OpPlaySub}));
}

// Surrounding blanks are ignored before judging: "  cam  " equals the old name and counts as
// unchanged, while a name of blanks alone is empty. A blank inside, as in "gate 2", is allowed.
TEST(DeviceTreeNames, DeviceNames) {
  // The longest accepted name: 63 ASCII letters take 63 bytes, and one more letter makes 64 and is
  // too long. The limit counts encoded bytes, not characters, so 22 three-byte characters (66
  // bytes) fail as well.
  const QString max(63, QLatin1Char('a'));
  const struct {
    QString oldName, newName;
    NameVerdict verdict;
  } cases[] = {
      {"cam", "  cam  ", NameVerdict::Unchanged},
      {"cam", "   ", NameVerdict::Empty},
      {"cam", max, NameVerdict::Ok},
      {"cam", max + "a", NameVerdict::TooLong},
      // 21 three-byte characters are 63 bytes; one more is too many.
      {"cam", QString(21, QChar(0x4E2D)), NameVerdict::Ok},
      {"cam", QString(22, QChar(0x4E2D)), NameVerdict::TooLong},
      {"cam", "a?b", NameVerdict::Forbidden},
      {"cam", "a\\b", NameVerdict::Forbidden},
      {"cam", "a'b", NameVerdict::Forbidden},
      {"cam", "a|b", NameVerdict::Forbidden},
      {"cam", "gate 2", NameVerdict::Ok},
  };
  for (const auto& c : cases)
    EXPECT_EQ(checkDeviceName(c.oldName, c.newName), c.verdict) << c.newName.toStdString();
}

}  // namespace
