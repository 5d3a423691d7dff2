#include "storage/CDiskPartitionWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "editors/EditorForm.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
const QSize kButton(75, 30);
}  // namespace

CDiskPartitionWidget::CDiskPartitionWidget(QWidget* parent) : CDialogWidget(parent) {
  setObjectName(QStringLiteral("BoxDialog_CDiskPartitionWidget"));
  setTitle(tr("Partiton"));
  setMinimumSize(365, 180);
  auto* form = new QWidget(this);
  auto* grid = new QGridLayout(form);
  grid->setContentsMargins(20, 10, 20, 20);
  const auto label = [form](const char* name, const QString& text) {
    auto* l = new QLabel(text, form);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  m_recordEdit = new QLineEdit(form);
  m_recordEdit->setObjectName(QStringLiteral("lineEditRecordPartition"));
  m_pictureEdit = new QLineEdit(form);
  m_pictureEdit->setObjectName(QStringLiteral("lineEditPicturePartition"));
  grid->addWidget(label("labelRecordPartition", tr("Record Partition")), 0, 0);
  grid->addWidget(m_recordEdit, 0, 1);
  grid->addWidget(label("label_3", tr("M")), 0, 2);
  grid->addWidget(label("labelPicturePartition", tr("Picture Partition")), 1, 0);
  grid->addWidget(m_pictureEdit, 1, 1);
  grid->addWidget(label("label_4", tr("M")), 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QToolButton* ok = EditorForm::whiteToolButton(form, QStringLiteral("toolButtonOK"), tr("OK"), kButton);
  QToolButton* cancel =
      EditorForm::whiteToolButton(form, QStringLiteral("toolButtonCancel"), tr("Cancel"), kButton);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 3);
  addContentWidget(form);
  connect(m_pictureEdit, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onPicPartitionChanged);
  connect(m_recordEdit, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onRecPartitionChanged);
  connect(ok, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnOK);
  connect(cancel, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnCancel);
}

void CDiskPartitionWidget::setSizes(int recordMb, int pictureMb, int capacityMb) {
  m_record = recordMb;
  m_picture = pictureMb;
  m_capacity = capacityMb;
}

void CDiskPartitionWidget::tie(const QString& text, int* edited, int* other, QLineEdit* editedField,
                               QLineEdit* otherField, bool* otherGuard) {
  *otherGuard = false;
  bool ok = false;
  const int typed = text.trimmed().toInt(&ok);
  const int value = ok ? typed : 0;
  const bool clamped = value < 0 || value > m_capacity;
  *edited = std::clamp(value, 0, std::max(m_capacity, 0));
  *other = m_capacity - *edited;
  // The typed text stays unless it had to be clamped.
  if (clamped) editedField->setText(QStringLiteral("%1").arg(*edited));
  otherField->setText(QStringLiteral("%1").arg(*other));
  *otherGuard = true;
}

void CDiskPartitionWidget::onRecPartitionChanged(const QString& text) {
  if (!m_recordGuard) return;
  // Clamping writes the record field again: that is no new edit.
  m_recordGuard = false;
  tie(text, &m_record, &m_picture, m_recordEdit, m_pictureEdit, &m_pictureGuard);
  m_recordGuard = true;
}

void CDiskPartitionWidget::onPicPartitionChanged(const QString& text) {
  if (!m_pictureGuard) return;
  m_pictureGuard = false;
  tie(text, &m_picture, &m_record, m_pictureEdit, m_recordEdit, &m_recordGuard);
  m_pictureGuard = true;
}

void CDiskPartitionWidget::onBtnOK() {
  if (m_record < kMinimumMb) {
    FancyMessageBox::showMessage(tr("Record partition size can not be less than 1G"));
  } else if (m_picture < kMinimumMb) {
    FancyMessageBox::showMessage(tr("Snap partition size can not be less than 1G"));
  } else {
    accept();
  }
}

void CDiskPartitionWidget::showEvent(QShowEvent* event) {
  m_recordGuard = true;
  m_pictureGuard = true;
  const int picture = m_picture;
  m_recordEdit->setText(QStringLiteral("%1").arg(m_record));
  m_pictureEdit->setText(QStringLiteral("%1").arg(picture));
  CDialogWidget::showEvent(event);
}

void CDiskPartitionWidget::mousePressEvent(QMouseEvent* event) {
  // A press reaching the dialog fell on its background (or a label on it).
  m_pressOffset = event->globalPosition().toPoint() - pos();
  CDialogWidget::mousePressEvent(event);
}

void CDiskPartitionWidget::mouseMoveEvent(QMouseEvent* event) {
  if (isWindow() && (event->buttons() & Qt::LeftButton))
    move(event->globalPosition().toPoint() - m_pressOffset);
  CDialogWidget::mouseMoveEvent(event);
}
