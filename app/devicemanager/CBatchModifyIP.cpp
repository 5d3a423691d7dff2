#include "CBatchModifyIP.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

#include "CGlobalLogic.h"
#include "DeviceManagerLog.h"
#include "Ipv4Text.h"
#include "LanRequest.h"
#include "LocalInterface.h"
#include "core/logs/LogRecordText.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// The request's engine word for a change without login.
constexpr int kWithoutLogin = 1;

QString fieldText(const char* field, size_t size) { return LogRecordText::fromField(field, size); }
}  // namespace

CBatchModifyIP::CBatchModifyIP(QWidget* parent) : CDialogWidget(parent, tr("Batch Modify IP")) {
  setObjectName(QStringLiteral("BoxDialog_CBatchModifyIP"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setMinimumSize(299, 255);
  frame->setMaximumWidth(350);
  auto* grid = new QGridLayout(frame);
  auto address = [&](int row, const QString& label, const char* name) {
    grid->addWidget(new QLabel(label, frame), row, 0);
    auto* edit = new CMyIpAddrEdit(frame);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumSize(150, 25);
    edit->setFixedHeight(30);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  m_start = address(0, tr("StartIP\uff1a"), "editStartIP");
  m_mask = address(1, tr("SubMask\uff1a"), "editSubMask");
  m_gateway = address(2, tr("Gateway\uff1a"), "editGateway");
  grid->addWidget(new QLabel(tr("Username\uff1a"), frame), 3, 0);
  m_user = new QLineEdit(frame);
  m_user->setObjectName(QStringLiteral("lineEditUserName"));
  m_user->setMaxLength(LanRequest::kMaxAccountBytes);
  grid->addWidget(m_user, 3, 1);
  grid->addWidget(new QLabel(tr("Password\uff1a"), frame), 4, 0);
  m_password = new QLineEdit(frame);
  m_password->setObjectName(QStringLiteral("lineEditPassword"));
  m_password->setMaxLength(LanRequest::kMaxAccountBytes);
  m_password->setEchoMode(QLineEdit::Password);
  grid->addWidget(m_password, 4, 1);
  m_tips = new QLabel(frame);
  m_tips->setObjectName(QStringLiteral("labelTips"));
  grid->addWidget(m_tips, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  m_modify = new QToolButton(frame);
  m_modify->setObjectName(QStringLiteral("NormalToolButton"));
  m_modify->setAccessibleName(QStringLiteral("btnModify"));
  m_modify->setText(tr("Modify"));
  m_modify->setMinimumSize(100, 25);
  auto* cancel = new QToolButton(frame);
  cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  cancel->setAccessibleName(QStringLiteral("btnCancel"));
  cancel->setText(tr("Cancel"));
  cancel->setMinimumSize(100, 25);
  buttons->addWidget(m_modify);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 6, 0, 1, 2);
  contentLayout()->addWidget(frame);

  initDialog();
  connect(CGlobalLogic::Instance(), &CGlobalLogic::updateModifyDeviceIPResult, this,
          &CBatchModifyIP::onUpdateModifyDeviceIPResult);
  connect(m_modify, &QToolButton::clicked, this, &CBatchModifyIP::on_btnModify_clicked);
  connect(cancel, &QToolButton::clicked, this, &CBatchModifyIP::on_btnCancel_clicked);
}

CBatchModifyIP::~CBatchModifyIP() = default;

void CBatchModifyIP::initDialog() {
  m_tips->hide();
  m_requests.clear();
  m_items.clear();
  m_pending.clear();
  m_user->setText(QStringLiteral("admin"));
  const auto local = LocalInterface::current();
  if (!local) return;
  m_localMac = local->mac;
  const uint32_t ip = Ipv4Text::value(local->ip);
  const QString net = Ipv4Text::text(ip & 0xFFFFFF00u);
  const QString prefix = net.left(net.lastIndexOf(QLatin1Char('.')) + 1);
  m_start->setText(prefix + QStringLiteral("10"));
  m_mask->setText(local->netmask);
  m_gateway->setText(prefix + QStringLiteral("1"));
}

void CBatchModifyIP::addDevice(const BatchModifyItem& item) { m_items.push_back(item); }

bool CBatchModifyIP::modifiedInfo(int row, LanAddressConfig* out) const {
  const auto found = m_requests.find(row);
  if (found == m_requests.end() || !out) return false;
  *out = found->second;
  return true;
}

void CBatchModifyIP::showProgress() {
  m_tips->setText(QStringLiteral("%1%2%3%4")
                      .arg(tr("Modified "))
                      .arg(m_total - m_remaining)
                      .arg(tr("Total "))
                      .arg(m_total));
}

void CBatchModifyIP::countAnswer(bool success) {
  --m_remaining;
  if (!success) m_allSucceeded = false;
  showProgress();
  if (m_remaining > 0) return;
  if (m_allSucceeded) FancyMessageBox::showMessage(tr("Modify device's IP success!"));
  accept();
}

void CBatchModifyIP::on_btnModify_clicked() {
  if (!m_pending.isEmpty()) return;
  const uint32_t start = Ipv4Text::value(m_start->text());
  const int count = int(m_items.size());
  if (count == 0) return;
  if (int(start & 0xFF) + count - 1 > kLastHostOctet) {
    FancyMessageBox::showMessage(tr("Not enough addresses from the start address for %1 devices").arg(count));
    return;
  }
  if (!LanRequest::accountFits(m_user->text(), m_password->text())) {
    FancyMessageBox::showMessage(tr("User name and password take at most 63 bytes"));
    return;
  }
  m_allSucceeded = true;
  m_total = count;
  m_remaining = count;
  showProgress();
  m_tips->show();
  const std::vector<BatchModifyItem> items = m_items;
  for (int i = 0; i < count; ++i) {
    const BatchModifyItem& item = items[size_t(i)];
    const QString key =
        LanRequest::key(fieldText(item.serial, sizeof item.serial), fieldText(item.mac, sizeof item.mac));
    Kelm_LanDeviceInfo cached{};
    if (CGlobalLogic::Instance()->getLanDeviceInfo(key, &cached) <= 0) {
      // No answer will come for it: it counts as failed now.
      qCWarning(lcDeviceManager) << "batch address change:" << key << "is not in the LAN cache";
      countAnswer(false);
      if (!isVisible() && m_remaining == 0) return;
      continue;
    }
    LanAddressConfig& request = m_requests[item.row];
    request = LanRequest::build(cached, Ipv4Text::text(start + uint32_t(i)), m_mask->text(),
                                m_gateway->text(), m_user->text(), m_password->text(), m_localMac);
    m_pending.insert(item.row);
    CGlobalLogic::Instance()->modifyDeviceIP(item.row, &request, kWithoutLogin);
    QCoreApplication::processEvents();
  }
}

void CBatchModifyIP::onUpdateModifyDeviceIPResult(int id, int result) {
  if (!isVisible() || !m_pending.remove(id)) return;
  if (result > 0) emit updateSearchList(id);
  if (result < 0) FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
  countAnswer(result > 0);
}
