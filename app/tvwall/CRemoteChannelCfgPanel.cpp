/*
 * Lays out the form for one remote source and wires the ways to leave it. The constructor builds
 * every widget and keeps no pointers to them, so later access goes through the object names. The
 * title bar's close signal and Cancel both end in reject, while the Ok button and the Enter keys
 * both lead to onOk, which leaves the dialog open. Validators on the channel and port lines filter
 * the input as it is typed.
 */
#include "tvwall/CRemoteChannelCfgPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/frames/CDialogTitle.h"

namespace {

constexpr int kMinChannel = 1;
constexpr int kMaxChannel = 32;

// An integer validator that refuses a keystroke passing the top instead of
// letting it stand as unfinished input.
class ChannelValidator : public QIntValidator {
 public:
  using QIntValidator::QIntValidator;
  // With the range 1 to 32, a text such as "40" that the base class would leave as Intermediate
  // becomes Invalid, and the line edit then refuses the change. "0" and an empty text stay
  // Intermediate, since both convert to 0, which is not above the top; the operator can therefore
  // still clear the line and type again.
  State validate(QString& text, int& pos) const override {
    const State state = QIntValidator::validate(text, pos);
    if (state == Intermediate && text.toInt() > top()) return Invalid;
    return state;
  }
};

// The parent owns the new line edit; the object name is the only handle by which it can be found
// later.
QLineEdit* edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

}  // namespace

CRemoteChannelCfgPanel::CRemoteChannelCfgPanel(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CRemoteChannelCfgPanel"));
  resize(300, 280);
  auto* outer = new QVBoxLayout(this);
  auto* title = new CDialogTitle(this);
  title->setObjectName(QStringLiteral("m_titlebar"));
  title->setMinimumHeight(20);
  title->setMaximumHeight(22);
  title->setDialogLook(CMainIni::appDir() + QStringLiteral("/skin"));
  title->setTextColor(titleTextColor());
  // The title may have no such button, so the search result is tested before use.
  if (auto* maximise = title->findChild<QToolButton*>(QStringLiteral("SysMax"))) maximise->hide();
  outer->addWidget(title);

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("widget"));
  auto* grid = new QGridLayout(body);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  outer->addWidget(body);

  auto* kind = new QComboBox(body);
  kind->setObjectName(QStringLiteral("m_cmbDevType"));
  kind->addItems({QStringLiteral("IPC"), QStringLiteral("DVR"), QStringLiteral("HVR")});
  auto* protocol = new QComboBox(body);
  protocol->setObjectName(QStringLiteral("m_cmbProtocol"));
  protocol->addItems({QStringLiteral("NETIP"), QStringLiteral("ONVIF")});
  QLabel* protocolLabel = label(body, "m_lbProtocal", tr("Protocal"));
  // The protocol label and box keep their places in the grid below, but a hidden widget takes no
  // room in a layout, so the device kind stands alone in its row.
  protocolLabel->hide();
  protocol->hide();
  auto* stream = new QComboBox(body);
  stream->setObjectName(QStringLiteral("m_cmbStreamType"));
  stream->addItems({tr("Main Stream"), tr("Extern Stream")});

  QLineEdit* channel = edit(body, "m_leChannel");
  channel->setValidator(new ChannelValidator(kMinChannel, kMaxChannel, this));
  QLineEdit* port = edit(body, "m_lePort");
  // The validator matches the pattern against the whole text, so a letter is refused at any
  // position, not only at the end. The form owns the validator.
  port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
  QLineEdit* password = edit(body, "m_lePassword");
  password->setEchoMode(QLineEdit::Password);

  grid->addWidget(label(body, "m_lbCfgName", tr("CofigureName")), 0, 0);
  grid->addWidget(edit(body, "m_leCfgName"), 0, 1, 1, 2);
  grid->addWidget(label(body, "m_lbDevType", tr("DeviceType")), 1, 0);
  grid->addWidget(kind, 1, 1);
  grid->addWidget(protocolLabel, 1, 2);
  grid->addWidget(protocol, 1, 3);
  grid->addWidget(label(body, "m_lbChannel", tr("RemoteChannel")), 2, 0);
  grid->addWidget(channel, 2, 1);
  grid->addWidget(label(body, "m_lbStream", tr("Stream")), 2, 2);
  grid->addWidget(stream, 2, 3);
  grid->addWidget(label(body, "m_lbIP", tr("IP")), 3, 0);
  grid->addWidget(edit(body, "m_leIp"), 3, 1, 1, 2);
  grid->addWidget(label(body, "m_lbPort", tr("Port")), 4, 0);
  grid->addWidget(port, 4, 1, 1, 2);
  grid->addWidget(label(body, "m_lbUserName", tr("UserName")), 5, 0);
  grid->addWidget(edit(body, "m_leUserName"), 5, 1, 1, 2);
  grid->addWidget(label(body, "m_lbPassWord", tr("PassWord")), 6, 0);
  grid->addWidget(password, 6, 1, 1, 2);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  auto* ok = new QPushButton(tr("Ok"), body);
  ok->setObjectName(QStringLiteral("m_btnOk"));
  auto* cancel = new QPushButton(tr("Cancel"), body);
  cancel->setObjectName(QStringLiteral("m_btnCancel"));
  for (QPushButton* b : {ok, cancel}) {
    b->setFixedSize(60, 21);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then click
    // Cancel while it has the focus. Switching this off leaves Enter to keyPressEvent.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 7, 0, 1, 4);

  // A frameless window gets no border from the window system, so the style sheet below draws a
  // thin one.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("QDialog{border:1px solid black;}"));
  connect(title, &CDialogTitle::closed, this, &CRemoteChannelCfgPanel::reject);
  connect(ok, &QPushButton::clicked, this, &CRemoteChannelCfgPanel::onOk);
  connect(cancel, &QPushButton::clicked, this, &CRemoteChannelCfgPanel::onCancel);
}

void CRemoteChannelCfgPanel::onOk() {}

void CRemoteChannelCfgPanel::onCancel() { reject(); }

// Return and the keypad's Enter are separate key codes, so both are tested. Other keys go on to
// QDialog, which is what makes Escape reject the form.
void CRemoteChannelCfgPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    onOk();
    // Enter is the form's Ok only: it must not accept the dialog.
    return;
  }
  QDialog::keyPressEvent(event);
}
