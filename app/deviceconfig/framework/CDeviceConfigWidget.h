// The "Device Config" function page: the device tree (usage 8) on the left,
// and on the right a stack with the capability panel and one page per
// registered configuration function (ConfigPageTable), each built when it
// is first asked for (about a hundred pages built at once held the GUI
// thread for half a second at the first opening). It binds the clicked
// device and channel (DeviceConfigRouter, DeviceConfigContext), switches
// between the panel and the pages, and carries the few services pages need
// besides their records: snapshots for rule drawing, PTZ moves, bit-rate and
// Wi-Fi queries, firmware upgrade, and the return to the panel when the
// bound device disconnects (saying so when a page was open), and to that
// device again once it answers.
//
// Other libraries open it for one device through the device-tool registry
// (selectDevice). GUI thread only.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include "widgets/frames/CDialogWidget.h"

class CDeviceConfigPanel;
struct ConfigPageRow;
class PageScrollArea;
class QFrame;
class CDeviceTreeWidget;
class DeviceConfigRouter;
class QStackedLayout;

class CDeviceConfigWidget : public CDialogWidget {
  Q_OBJECT

 public:
  // The device tree's use in this dialog.
  static constexpr int kTreeUsage = 8;
  static constexpr int kTreeWidth = 200;
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 720;
  // After the title while the page shown holds unsaved edits.
  static constexpr const char* kEditedMark = " *";

  explicit CDeviceConfigWidget(QWidget* parent = nullptr);
  ~CDeviceConfigWidget() override;

  // The dialog the program shows (the last one built), or null.
  static CDeviceConfigWidget* openInstance();

  void selectDevice(long lDeviceID);

  DeviceConfigRouter* router() const { return m_router; }
  CDeviceConfigPanel* panel() const { return m_panel; }
  CDeviceTreeWidget* tree() const { return m_tree; }
  // The page of a function, built on the first call; null for a function
  // without a page.
  QWidget* page(int functionId);
  // The page if it was built already.
  QWidget* builtPage(int functionId) const { return m_pages.value(functionId); }
  QWidget* currentPage() const;
  long currentDevice() const { return m_device; }
  int currentChannel() const { return m_channel; }

 signals:
  void deviceChanged(long device, int channel);
  void bindDeviceChannel(long device, int channel);
  // Answers for the page that asked (asker), no other.
  void updateCapturePic(const QString& path, QObject* asker);
  void updateRuleCapturePic(const QString& path, int rule, QObject* asker);
  void updateEncodeBitRateValue(int stream, const QByteArray& block, int result, QObject* asker);
  void updateQualifiedRate(int stream, const QByteArray& block, QObject* asker);

 public slots:
  void onFunctionSelected(int functionId);
  void onReturnMainPanel();
  void onUpdateCurrentConfigPage();
  void onBindDeviceChannel(long lDeviceID, int nChannel);
  void onCameraChannelChanged(long lDeviceID, int nChannel);
  void onChangeChannelUpdatePage(long lDeviceID, int nChannel);
  void onUpdateDeviceDisconnectStatus(long lDeviceID, int nStatus);
  void onCatchPicture();
  void onCatchRulePicture(int rule);
  // A PTZ command with its parameter (a preset) and speed on the bound
  // channel, then a picture of the rule kind.
  void onPtzControllOrder(int command, int parameter, int target, int speed, int rule);
  void onGetCurrentDeviceID(long& deviceId) { deviceId = m_device; }
  void onStartUpgrade(char* file, int value, int mode);
  void onSearchWifiDevices(char* buffer);
  void onClearPboneInfoNum(int type, char* buffer, int size);
  void ongetCodeStearmValue(char* record, int recordChannel, int stream, int* buffer);
  void ongetCodeStearmValueByFrameChanged(char* record, int recordChannel, char* format, int stream,
                                          int* buffer);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Binding steps shared by the slots: make device and channel current.
  void makeCurrent(long device, int channel);
  bool pageVisible(int functionId) const;
  // The title carries the edited mark while the page shown (a container's
  // tab shown) holds edits not yet saved.
  void updateEditedMark();
  // A page that draws over pictures asks for them (catchPicture() or
  // capture(), catchRulePicture(int), ptzControllOrder(...)) and gets each
  // back in its onUpdateCapturePic or updateRuleCapturePic, its own answers
  // only; a page with onDeviceChanged(long,int) hears every binding change.
  void connectPictureServices(QObject* page);
  // Builds the row's page into the stack and wires it to the dialog.
  QWidget* buildPage(const ConfigPageRow& row);
  // The stack holds each page (the panel too) in a room of its own, so that
  // a page taller than the dialog scrolls instead of making the dialog
  // taller. A page is built on its room's viewport: one moved there from
  // another parent would be styled again whole.
  PageScrollArea* newRoom();
  void placeInRoom(PageScrollArea* room, QWidget* page);
  void showInStack(QWidget* page);
  // Wires the configuration pages and tab containers under root (root
  // included) to the dialog, and the tabs those containers build later.
  void wirePages(QWidget* root);
  // The record of a configurable device, or false.
  bool configurableRecord(long device, int* deviceType, int* channels) const;

  DeviceConfigRouter* m_router;
  QStackedLayout* m_stack;
  QFrame* m_frame;  // the pages' parent
  CDeviceTreeWidget* m_tree;
  CDeviceConfigPanel* m_panel;
  QMap<int, QWidget*> m_pages;
  // Each page's room in the stack (PageScrollArea).
  QHash<const QWidget*, QWidget*> m_rooms;
  QVector<QMetaObject::Connection> m_markConnections;
  long m_device = 0;
  int m_channel = 0;
  // The device (and channel) the dialog was bound to when it disconnected,
  // bound again when it answers; 0: none.
  long m_droppedDevice = 0;
  int m_droppedChannel = 0;
};
