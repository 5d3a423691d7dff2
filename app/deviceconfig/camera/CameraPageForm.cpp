#include "camera/CameraPageForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/EditorForm.h"

namespace {
constexpr int kEditWidth = 80;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
constexpr int kMargin = 20;
}  // namespace

const char* const CameraPageForm::kNumberPattern = "100|[0-9]{1,2}";
const char* const CameraPageForm::kTimePattern = "100|[0-9]{0,2}([.][0-9]{1,3})?";

QGridLayout* CameraPageForm::pageGrid(QVBoxLayout** outer, int across, int down) const {
  *outer = new QVBoxLayout(m_page);
  (*outer)->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(across);
  grid->setVerticalSpacing(down);
  (*outer)->addLayout(grid);
  return grid;
}

QCheckBox* CameraPageForm::checkBox(const char* name) const {
  auto* box = new QCheckBox(m_page);
  box->setObjectName(QLatin1String(name));
  return box;
}

QLabel* CameraPageForm::label(const char* name, const QString& text) const {
  auto* label = new QLabel(text, m_page);
  label->setObjectName(QLatin1String(name));
  return label;
}

QComboBox* CameraPageForm::combo(const char* name, const QStringList& items) const {
  auto* box = new QComboBox(m_page);
  box->setObjectName(QLatin1String(name));
  box->addItems(items);
  return box;
}

QComboBox* CameraPageForm::onOff(const char* name) const {
  return combo(name, {QCoreApplication::translate("CCameraParamConfig", "OFF"),
                      QCoreApplication::translate("CCameraParamConfig", "ON")});
}

namespace {
QLineEdit* patternEdit(QWidget* page, const char* name, const char* pattern) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(QLatin1String(name));
  edit->setFixedWidth(kEditWidth);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
  return edit;
}
}  // namespace

QLineEdit* CameraPageForm::numberEdit(const char* name) const {
  return patternEdit(m_page, name, kNumberPattern);
}

QLineEdit* CameraPageForm::timeEdit(const char* name) const {
  return patternEdit(m_page, name, kTimePattern);
}

QSlider* CameraPageForm::slider(const char* name, int minimum, int maximum, int value) const {
  auto* slider = new QSlider(Qt::Horizontal, m_page);
  slider->setObjectName(QLatin1String(name));
  slider->setRange(minimum, maximum);
  slider->setPageStep(1);
  slider->setValue(value);
  return slider;
}

QHBoxLayout* CameraPageForm::buttonRow(QToolButton** apply, QToolButton** ok, QToolButton** cancel) const {
  auto* row = new QHBoxLayout;
  row->addStretch();
  const QSize size(kButtonWidth, kButtonHeight);
  *apply = EditorForm::whiteToolButton(m_page, QStringLiteral("toolButtonApply"),
                                       QCoreApplication::translate("CCameraParamConfig", "Apply"), size);
  *ok = EditorForm::whiteToolButton(m_page, QStringLiteral("toolButtonOK"),
                                    QCoreApplication::translate("CCameraParamConfig", "OK"), size);
  *cancel = EditorForm::whiteToolButton(m_page, QStringLiteral("toolButtonCancel"),
                                        QCoreApplication::translate("CCameraParamConfig", "Cancel"), size);
  row->addWidget(*apply);
  row->addWidget(*ok);
  row->addWidget(*cancel);
  return row;
}
