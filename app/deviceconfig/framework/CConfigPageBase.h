// The base of every page that shows and edits one configuration record of
// the bound device (DeviceConfigContext).
//
// The page owns a zeroed buffer of its record's size (initConfigBuffer, once,
// from the derived constructor; its address never changes). Each show
// connects the page to the current DeviceConfigRouter, disables it under the
// loading overlay and asks for the record; the answer - a copy made on the
// GUI thread, never memory the engine writes - is copied into the buffer and
// handed to onUpdateConfig, which fills the form (through the page's
// RecordTable when it declared one) and enables the page again. onSaveConfig
// writes the form back (changed fields only), emits saveConfig and waits for
// the result; failed reads and every save result end in one toast line.
//
// A page whose record was not read for the bound device and channel holds
// nothing it may send: until a read of its binding succeeds, a save, an OK
// and a copy send nothing, and after a failed read the form shows an empty
// record (nothing of an earlier read) and only Cancel, "Read again" and the
// widgets the page keeps usable (its channel chooser) can be used. Pages that
// read nothing (action rows, pages without a record) are never locked.
//
// Answers carry their asker: a page receives the answers to its own
// requests, never another open page's. GUI thread only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <climits>
#include <initializer_list>
#include <memory>

#include "ConfigPageTable.h"
#include "binding/RecordTable.h"
#include "widgets/messages/CLoadingWidget.h"

class ConfigRecordBinder;
class FormSnapshot;
class QToolButton;
class DeviceConfigRouter;
class QComboBox;

class CConfigPageBase : public CLoadingWidget {
  Q_OBJECT

 public:
  // Types that neither load a record on show nor wait under the overlay.
  static constexpr int kTypeRebootCamera = 357;
  static constexpr int kTypeImportConfig = 368;
  // Bytes getComboItemFlags clears and fills: one per channel.
  static constexpr int kComboFlagBytes = 128;

  explicit CConfigPageBase(QWidget* parent = nullptr);
  ~CConfigPageBase() override;

  // Allocates the page's zeroed record of nSize bytes, stores type and size
  // and hands the buffer to *ppBuffer; nothing when ppBuffer is null.
  void initConfigBuffer(int nType, char** ppBuffer, int nSize);
  int configType() const { return m_type; }
  char* configBuffer() const { return m_buffer.get(); }
  int configSize() const { return m_size; }

  // Declares the page's record table: loads and saves go through it.
  void bindRecord(const RecordTable& table);
  // The kind of the page table's row the page was built from (buildConfigPage):
  // a ReadOnly page shows its record with every field read-only and never
  // saves it; an Action page neither asks for a record on show nor waits
  // under the overlay, and sends what its own controls ask.
  void setRowKind(ConfigPageRow::Kind kind);
  ConfigPageRow::Kind rowKind() const { return m_rowKind; }
  ConfigRecordBinder* binder() const { return m_binder; }
  // What a save sends: the type, and the bytes from savedOffset on (the
  // whole record unless the table writes less, or as another type).
  int saveType() const;
  int savedOffset() const;
  int savedSize() const;
  // The page's table declares a record read and saved whole (channel -1).
  bool readsWhole() const;
  // The form differs from the last record loaded, or the page holds edits
  // of its own (never while the page holds no record).
  bool isDirty() const;
  // The page's record was read for the bound device and channel (the whole
  // device for a record read whole), or the page reads none: a save may go.
  bool holdsRecord() const;
  // Widgets that stay usable while the page holds no record (its channel
  // chooser); Cancel (form name "toolButtonCancel") always does.
  void keepUsableWithoutRecord(std::initializer_list<QWidget*> widgets);
  // Cancel, or a widget the page keeps usable without a record.
  bool keptUsable(const QWidget* widget) const;
  // A page whose record reaches it through a signal of its own (device
  // users, remote channels, a Wi-Fi search) says a read of device and
  // channel succeeded, which unlocks its saves like a record of its type.
  void noteRecordRead(long device, int channel);
  // Asks for the record again (the page's refresh button).
  void refresh();
  // The read selector the page's reads carry from now on (a device search's
  // protocol, whose list then loads as the page's record);
  // DeviceConfigRouter::kRouterSelector leaves it to the router.
  void setReadSelector(int selector) { m_readSelector = selector; }
  int readSelector() const { return m_readSelector; }
  // Writes the form into the record and saves it to each of the bound
  // device's channels, one save each; when every answer is in, one toast
  // says how many took it. A record read whole gets the bound channel's
  // settings in those channels' entries and is saved once. False (nothing
  // sent) when the form is refused, a copy is still running or the page is
  // read-only.
  bool copyToChannels(const QList<int>& channels);

  // Combo-box item-data helpers shared by the pages.
  static bool getComboItemFlags(char* flags, QComboBox* box);
  static int setComboCurrentByData(int value, QComboBox* box);
  static int currentComboData(QComboBox* box);
  static int setComboCurrentByText(const QString& text, QComboBox* box);

 signals:
  void getConfig(int nType, char* pBuffer, int nSize);
  void saveConfig(int nType, char* pBuffer, int nSize);
  // The dirty state of the form changed (the dialog marks the page).
  void dirtyChanged(bool dirty);
  // The page asks the dialog to show the function panel again.
  void returnToMainPanel();
  // The page asks the dialog to bind another channel and reload it.
  void updateConfigByChannelChanged(long lDeviceID, int nChannel);
  // The page asks the dialog to bind another channel without reloading it
  // (a channel chosen on one tab becomes every tab's); the signal of that
  // name on any page or container reaches the dialog.
  void cmaeraChannelChanged(long lDeviceID, int nChannel);

 public slots:
  // A record (nResult 1) or a failed read (0, pConfig empty) for this page.
  // pConfig is valid during the call only. The base shows a bound record
  // and re-enables the page; overrides do their own part and call it last.
  virtual void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult);
  // Writes the form into the record, sends it and disables the page; a
  // value out of range is reported instead and nothing is sent. A read-only
  // page sends nothing.
  virtual void onSaveConfig();
  virtual void onNotifyUpdateResult(int nType, int nResult);
  virtual void onNotifySavedResult(int nType, int nResult);

 protected:
  void showEvent(QShowEvent* event) override;
  // Shows a value problem of the form (toast) and focuses the field.
  void reportProblem(const QString& widget, const QString& message);
  // Edits the page keeps outside its bound fields (boxes dragged over a
  // picture, a choice the table does not bind): isDirty counts them.
  virtual bool hasOwnEdits() const { return false; }
  // The page's own edits changed, or it wrote into its record itself (a
  // dialog's texts): the dirty state is checked again.
  void noteOwnEdit();
  // The page's own rules after the form was written into the record and
  // before it is sent (derived bytes); false stops the save.
  virtual bool completeRecord(char* record, int size) {
    (void)record;
    (void)size;
    return true;
  }

 private:
  void connectRouter(DeviceConfigRouter* router);
  void receiveConfig(int type, long device, int channel, const QByteArray& record, int result,
                     QObject* asker);
  void receiveReadFailure(int type, int result, QObject* asker);
  // A read that brought no record: the page shows an empty one, locked.
  void showFailedRead(int type, long device, int channel);
  // Shows (beside the page's buttons) or hides the "Read again" button.
  void offerReadAgain(bool offer);
  static constexpr int kReadAgainWidth = 80;
  static constexpr int kReadAgainHeight = 30;
  static constexpr int kReadAgainMargin = 10;
  void receiveSaved(int type, int result, QObject* asker);
  // An action page (a command, a test, an upgrade) has no record to wait for.
  bool loadsRecord() const {
    return m_type != kTypeRebootCamera && m_type != kTypeImportConfig && m_rowKind != ConfigPageRow::Action;
  }
  bool savesRecord() const;
  // After a failed read: everything but Cancel and the kept widgets is
  // disabled; a successful read enables again what this disabled.
  void lockForm();
  void unlockForm();
  // Says dirtyChanged when isDirty differs from what was said last.
  void announceDirty();
  void announceClean();

  int m_type = -1;
  std::unique_ptr<char[]> m_buffer;
  int m_size = 0;
  ConfigRecordBinder* m_binder = nullptr;
  ConfigPageRow::Kind m_rowKind = ConfigPageRow::Fields;
  // The binding the record was last read for; false while a read runs or
  // after one failed.
  bool m_recordRead = false;
  long m_readDevice = 0;
  int m_readChannel = 0;
  QVector<QPointer<QWidget>> m_keptUsable;
  // The form before the first record, put back after a failed read.
  std::unique_ptr<FormSnapshot> m_initialForm;
  // Offered after a failed read: asks for the record again (made on first use).
  QToolButton* m_readAgain = nullptr;
  QVector<QPointer<QWidget>> m_lockedWidgets;
  QVector<QMetaObject::Connection> m_routerConnections;
  bool m_dirtyAnnounced = false;
  int m_readSelector = INT_MIN;
  int m_copiesWaiting = 0;
  int m_copiesSent = 0;
  int m_copiesSaved = 0;
  // A copy in a record read whole: the channels that got it in the one
  // save (-1: one save per channel).
  int m_copiedWhole = -1;
};
