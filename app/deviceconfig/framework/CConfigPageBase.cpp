#include "CConfigPageBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QShowEvent>
#include <QToolButton>
#include <cstring>

#include "CGlobalLogic.h"
#include "ConfigResultTexts.h"
#include "DeviceConfigContext.h"
#include "DeviceConfigRouter.h"
#include "FormSnapshot.h"
#include "binding/ConfigRecordBinder.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// Types whose pages stay disabled without the overlay while they load.
constexpr int kTypeCapabilities = 0;
constexpr int kTypeQuietLoad = 75;
}  // namespace

CConfigPageBase::CConfigPageBase(QWidget* parent)
    : CLoadingWidget(parent), m_initialForm(std::make_unique<FormSnapshot>()) {}

CConfigPageBase::~CConfigPageBase() = default;

void CConfigPageBase::initConfigBuffer(int nType, char** ppBuffer, int nSize) {
  if (!ppBuffer || nSize <= 0 || m_buffer) return;
  m_buffer = std::make_unique<char[]>(size_t(nSize));
  std::memset(m_buffer.get(), 0, size_t(nSize));
  m_type = nType;
  m_size = nSize;
  *ppBuffer = m_buffer.get();
}

void CConfigPageBase::bindRecord(const RecordTable& table) {
  delete m_binder;
  m_binder = new ConfigRecordBinder(table, this, m_buffer.get(), m_size, this);
  connect(m_binder, &ConfigRecordBinder::problemFound, this, &CConfigPageBase::reportProblem);
  connect(m_binder, &ConfigRecordBinder::dirtyChanged, this, &CConfigPageBase::announceDirty);
  m_binder->setReadOnly(m_rowKind == ConfigPageRow::ReadOnly);
}

void CConfigPageBase::setRowKind(ConfigPageRow::Kind kind) {
  m_rowKind = kind;
  if (m_binder) m_binder->setReadOnly(kind == ConfigPageRow::ReadOnly);
}

bool CConfigPageBase::savesRecord() const { return m_rowKind != ConfigPageRow::ReadOnly; }

int CConfigPageBase::saveType() const {
  // The page's own type unless its table names another write command.
  return m_binder && m_binder->table().writeType >= 0 ? m_binder->table().writeType : m_type;
}

int CConfigPageBase::savedOffset() const { return m_binder ? m_binder->table().writeOffset : 0; }

int CConfigPageBase::savedSize() const { return m_binder ? m_binder->table().savedSize(m_size) : m_size; }

bool CConfigPageBase::readsWhole() const { return m_binder && m_binder->table().readWhole; }

bool CConfigPageBase::isDirty() const {
  // Without a record read there is no edit a save could keep.
  return holdsRecord() && ((m_binder && m_binder->isDirty()) || hasOwnEdits());
}

void CConfigPageBase::noteOwnEdit() {
  if (m_binder) m_binder->noteEdit();
  announceDirty();
}

void CConfigPageBase::announceDirty() {
  const bool dirty = isDirty();
  if (dirty == m_dirtyAnnounced) return;
  m_dirtyAnnounced = dirty;
  emit dirtyChanged(dirty);
}

void CConfigPageBase::announceClean() {
  m_dirtyAnnounced = false;
  emit dirtyChanged(false);
}

bool CConfigPageBase::holdsRecord() const {
  if (!loadsRecord() || !m_buffer) return true;
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // A record read whole holds every channel: a rebind to another channel
  // of the device keeps it.
  return m_recordRead && m_readDevice == context.deviceId &&
         (readsWhole() || m_readChannel == context.channel);
}

void CConfigPageBase::noteRecordRead(long device, int channel) {
  m_recordRead = true;
  m_readDevice = device;
  m_readChannel = channel;
  unlockForm();
}

void CConfigPageBase::keepUsableWithoutRecord(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets)
    if (widget) m_keptUsable.append(widget);
}

bool CConfigPageBase::keptUsable(const QWidget* widget) const {
  if (widget->property(ConfigRecordBinder::kFormNameProperty).toString() ==
          QLatin1String("toolButtonCancel") ||
      widget->objectName() == QLatin1String("toolButtonCancel"))
    return true;
  for (const QPointer<QWidget>& kept : m_keptUsable)
    if (kept == widget) return true;
  return false;
}

void CConfigPageBase::lockForm() {
  // A child holding a kept widget stays enabled and its own children are
  // locked instead, so a chooser inside a frame stays usable.
  QVector<QWidget*> pending = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  while (!pending.isEmpty()) {
    QWidget* child = pending.takeFirst();
    if (child->isWindow() || keptUsable(child)) continue;
    bool holdsKept = false;
    for (const QPointer<QWidget>& kept : std::as_const(m_keptUsable))
      holdsKept = holdsKept || (kept && child->isAncestorOf(kept));
    for (QWidget* inner : child->findChildren<QWidget*>())
      holdsKept = holdsKept || (!inner->isWindow() && keptUsable(inner));
    if (holdsKept) {
      pending.append(child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
      continue;
    }
    if (!child->isEnabled()) continue;
    child->setEnabled(false);
    m_lockedWidgets.append(child);
  }
}

void CConfigPageBase::unlockForm() {
  for (const QPointer<QWidget>& widget : std::as_const(m_lockedWidgets))
    if (widget) widget->setEnabled(true);
  m_lockedWidgets.clear();
}

void CConfigPageBase::refresh() {
  if (!loadsRecord() || !m_buffer) return;
  offerReadAgain(false);
  setEnabled(false);
  m_recordRead = false;
  emit getConfig(m_type, m_buffer.get(), m_size);
}

bool CConfigPageBase::copyToChannels(const QList<int>& channels) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || !m_buffer || channels.isEmpty() || m_copiesWaiting > 0 || !savesRecord() || !holdsRecord())
    return false;
  if (m_binder) {
    const ConfigRecordBinder::Problem problem = m_binder->store();
    if (!problem.ok()) {
      reportProblem(problem.widget, problem.message);
      return false;
    }
  }
  if (!completeRecord(m_buffer.get(), m_size)) return false;
  const int sent = savedSize();
  if (sent <= 0) return false;
  if (m_routerConnections.isEmpty()) connectRouter(router);
  // Counted before sending: a save the engine refuses at once answers inside the loop.
  m_copiesSent = int(channels.size());
  m_copiesSaved = 0;
  setEnabled(false);
  if (readsWhole()) {
    // Every channel's entry is in this one record: the bound channel's
    // settings go into the others' entries and the record is saved once.
    m_copiedWhole = m_binder->copyChannelEntries(channels);
    m_copiesWaiting = 1;
    router->saveConfigTo(this, saveType(), DeviceConfigContext::kWholeDevice, m_buffer.get() + savedOffset(),
                         sent);
    return true;
  }
  m_copiesWaiting = m_copiesSent;
  m_copiedWhole = -1;
  for (int channel : channels)
    router->saveConfigTo(this, saveType(), channel, m_buffer.get() + savedOffset(), sent);
  return true;
}

void CConfigPageBase::showEvent(QShowEvent* event) {
  CLoadingWidget::showEvent(event);
  // The form the page built, before any record reached it.
  if (!m_initialForm->taken())
    m_initialForm->take(this, [this](const QWidget* widget) { return keptUsable(widget); });
  setEnabled(!loadsRecord());
  if (m_type == kTypeCapabilities || m_type == kTypeQuietLoad || !loadsRecord()) emit hideLoading();
  connectRouter(DeviceConfigRouter::current());
  if (loadsRecord() && m_buffer) {
    offerReadAgain(false);
    m_recordRead = false;
    emit getConfig(m_type, m_buffer.get(), m_size);
  }
}

void CConfigPageBase::offerReadAgain(bool offer) {
  if (!offer) {
    if (m_readAgain) m_readAgain->hide();
    return;
  }
  if (!m_readAgain) {
    m_readAgain = new QToolButton(this);
    m_readAgain->setObjectName(QStringLiteral("WhiteToolButton"));
    m_readAgain->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("toolButtonReadAgain"));
    m_readAgain->setText(tr("Read again"));
    m_readAgain->setMinimumSize(kReadAgainWidth, kReadAgainHeight);
    m_keptUsable.append(m_readAgain);
    connect(m_readAgain, &QToolButton::clicked, this, &CConfigPageBase::refresh);
  }
  // Beside the page's own buttons at the bottom (left of the leftmost of
  // them, as high as they are), else in the top right corner.
  QRect beside;
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    const QString name = button->property(ConfigRecordBinder::kFormNameProperty).isValid()
                             ? button->property(ConfigRecordBinder::kFormNameProperty).toString()
                             : button->objectName();
    if (button == m_readAgain || !button->isVisibleTo(this) ||
        !(name == QLatin1String("toolButtonCancel") || name == QLatin1String("toolButtonApply") ||
          name == QLatin1String("toolButtonOK") || name == QLatin1String("btnApply") ||
          name == QLatin1String("btnOK") || name == QLatin1String("btnCancel")))
      continue;
    const QRect at(button->mapTo(this, QPoint(0, 0)), button->size());
    if (beside.isNull() || at.left() < beside.left()) beside = at;
  }
  if (beside.isNull()) {
    m_readAgain->setMinimumHeight(kReadAgainHeight);
    m_readAgain->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    m_readAgain->setFixedHeight(beside.height());
  }
  m_readAgain->adjustSize();
  const QSize size = m_readAgain->size();
  if (beside.isNull()) {
    m_readAgain->move(width() - size.width() - kReadAgainMargin, kReadAgainMargin);
  } else {
    m_readAgain->move(beside.left() - size.width() - kReadAgainMargin,
                      beside.top() + (beside.height() - size.height()) / 2);
  }
  m_readAgain->setEnabled(true);
  m_readAgain->show();
  m_readAgain->raise();
}

void CConfigPageBase::connectRouter(DeviceConfigRouter* router) {
  // Renewed on every show, so repeated shows never double a connection.
  for (const QMetaObject::Connection& connection : m_routerConnections) disconnect(connection);
  m_routerConnections.clear();
  if (!router) return;
  m_routerConnections = {
      connect(this, &CConfigPageBase::getConfig, router,
              [this, router](int type, char*, int size) {
                if (readsWhole()) {
                  router->requestWholeConfig(this, type, size, m_readSelector);
                } else {
                  router->requestConfig(this, type, size, m_readSelector);
                }
              }),
      connect(this, &CConfigPageBase::saveConfig, router,
              [this, router](int type, char* record, int size) {
                if (readsWhole()) {
                  router->saveConfigTo(this, type, DeviceConfigContext::kWholeDevice, record, size);
                } else {
                  router->saveConfig(this, type, record, size);
                }
              }),
      connect(router, &DeviceConfigRouter::updateConfig, this, &CConfigPageBase::receiveConfig),
      // A search's list (a record of its own route) for a page that reads it
      // as its record, the answer to the search the page's selector names.
      connect(router, &DeviceConfigRouter::updateDigRemoteChannelSearchDevice, this,
              [this](long device, int channel, int type, const QByteArray& record, int result, int search,
                     QObject* asker) {
                if (m_readSelector != DeviceConfigRouter::kRouterSelector && search != m_readSelector) return;
                receiveConfig(type, device, channel, record, result > 0 ? 1 : result, asker);
              }),
      connect(router, &DeviceConfigRouter::notifySaveConfigResult, this, &CConfigPageBase::receiveSaved),
      connect(router, &DeviceConfigRouter::notifyUpdateConfigResult, this,
              &CConfigPageBase::receiveReadFailure),
  };
}

void CConfigPageBase::receiveConfig(int type, long device, int channel, const QByteArray& record, int result,
                                    QObject* asker) {
  if (asker != this || type != m_type) return;
  if (result == 1 && m_buffer) {
    if (record.size() != m_size) {
      // A record of another layout than this page's: never shown as if read.
      onNotifyUpdateResult(type, KELM_ERR_FAILED);
      showFailedRead(type, device, channel);
      return;
    }
    std::memcpy(m_buffer.get(), record.constData(), size_t(m_size));
    offerReadAgain(false);
    m_recordRead = true;
    m_readDevice = device;
    m_readChannel = channel;
    // What a failed read locked is given back before the page's own rules
    // run on the record: given back after them, it freed rows a switch
    // that is off greys.
    unlockForm();
    onUpdateConfig(type, device, channel, m_buffer.get(), 1);
    // After the page's own rules, which may have enabled fields again.
    if (m_binder && !savesRecord()) m_binder->setReadOnly(true);
    return;
  }
  showFailedRead(type, device, channel);
}

void CConfigPageBase::showFailedRead(int type, long device, int channel) {
  m_recordRead = false;
  // What the buffer held came from an earlier read (another device's or
  // channel's): the form shows none of it, only an empty record.
  if (m_buffer) std::memset(m_buffer.get(), 0, size_t(m_size));
  char empty[1] = {0};
  // The form as it was before any record, for the page's rules to show the
  // empty record on.
  unlockForm();
  m_initialForm->restore();
  onUpdateConfig(type, device, channel, empty, 0);
  // After the page's own rules, which may have enabled controls again:
  // nothing that would send is usable, and the read can be asked again (a
  // slow device is waited for longer then).
  if (!holdsRecord()) {
    lockForm();
    offerReadAgain(true);
  }
}

void CConfigPageBase::receiveReadFailure(int type, int result, QObject* asker) {
  if (asker == this) onNotifyUpdateResult(type, result);
}

void CConfigPageBase::receiveSaved(int type, int result, QObject* asker) {
  // A save answer reaches the page that sent the save, no other.
  if (asker != this) return;
  if (asker == this && type == saveType() && m_copiesWaiting > 0) {
    if (result > 0 || result == ConfigResultTexts::kResultSavedNoAck)
      m_copiesSaved += m_copiedWhole >= 0 ? m_copiedWhole : 1;
    if (--m_copiesWaiting == 0) {
      setEnabled(true);
      FancyMessageBox::showMessage(tr("Copied to %1 of %2 channels").arg(m_copiesSaved).arg(m_copiesSent));
    }
    return;
  }
  onNotifySavedResult(type, result);
}

void CConfigPageBase::onUpdateConfig(int nType, long, int, char*, int) {
  if (nType != m_type) return;
  unlockForm();
  // A failed read shows the emptied record: no earlier read's values stay.
  if (m_binder) {
    m_binder->load();
    announceClean();
  }
  setEnabled(true);
  // What the form shows now is no device's record: nothing may be sent.
  if (!holdsRecord()) lockForm();
}

void CConfigPageBase::onSaveConfig() {
  if (!savesRecord() || !holdsRecord()) return;
  if (m_binder) {
    const ConfigRecordBinder::Problem problem = m_binder->store();
    if (!problem.ok()) {
      reportProblem(problem.widget, problem.message);
      return;
    }
  }
  if (!completeRecord(m_buffer.get(), m_size) || savedSize() <= 0) return;
  emit saveConfig(saveType(), m_buffer.get() + savedOffset(), savedSize());
  setEnabled(false);
}

void CConfigPageBase::onNotifyUpdateResult(int nType, int nResult) {
  if (nType != m_type || nType == ConfigResultTexts::kTypeDeviceLog) return;
  const QString text =
      ConfigResultTexts::readFailureText(nType, nResult, DeviceConfigContext::instance().channel);
  setEnabled(true);
  FancyMessageBox::showMessage(text);
}

void CConfigPageBase::onNotifySavedResult(int nType, int nResult) {
  if (nType != m_type && nType != saveType()) return;
  setEnabled(true);
  if (nResult > 0 && m_binder) {
    // What the device now holds is the new reference for changes; the form
    // keeps the page's own rules on its widgets (rows under a switch that is
    // off stay greyed).
    m_binder->reload();
    announceClean();
  }
  if (ConfigResultTexts::saveResultSilent(nType, nResult)) return;
  QString text = ConfigResultTexts::saveText(nType, nResult);
  if (nType == ConfigResultTexts::kTypeRestoreDefaults &&
      (nResult > 0 || nResult == ConfigResultTexts::kResultSavedNoAck)) {
    // The device restarts with its defaults: its connection ends now, and
    // it is logged in again once it answers, as a dropped device is.
    const int device = int(DeviceConfigContext::instance().deviceId);
    CGlobalLogic::Instance()->deviceLogout(device);
    CGlobalLogic::Instance()->deviceLogin(device);
    text += QStringLiteral(", ") + tr("the device restarts");
    FancyMessageBox::showMessage(text);
    // Nothing of the page applies to the device while it restarts.
    emit returnToMainPanel();
    return;
  }
  FancyMessageBox::showMessage(text);
}

void CConfigPageBase::reportProblem(const QString& widget, const QString& message) {
  if (QWidget* field = findChild<QWidget*>(widget)) field->setFocus();
  FancyMessageBox::showMessage(message);
}

bool CConfigPageBase::getComboItemFlags(char* flags, QComboBox* box) {
  if (!flags) return false;
  std::memset(flags, 0, kComboFlagBytes);
  if (!box) return false;
  bool any = false;
  // One byte per channel: items past the flag array are not stored.
  const int count = std::min(box->count(), kComboFlagBytes);
  for (int i = 0; i < count; ++i) {
    flags[i] = char(flags[i] | char(box->itemData(i).toInt()));
    if (static_cast<signed char>(flags[i]) > 0) any = true;
  }
  return any;
}

int CConfigPageBase::setComboCurrentByData(int value, QComboBox* box) {
  if (!box) return -1;
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i).toInt() == value) {
      box->setCurrentIndex(i);
      return i;
    }
  }
  box->setCurrentIndex(0);
  return -1;
}

int CConfigPageBase::currentComboData(QComboBox* box) { return box ? box->currentData().toInt() : 0; }

int CConfigPageBase::setComboCurrentByText(const QString& text, QComboBox* box) {
  if (!box) return -1;
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i).toString() == text) {
      box->setCurrentIndex(i);
      return i;
    }
  }
  box->setCurrentIndex(0);
  return -1;
}
