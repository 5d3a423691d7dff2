#include "camera/CameraDayNightRows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

#include "binding/ConfigRecordBinder.h"
#include "camera/CameraParamRecord.h"
#include "framework/DeviceConfigContext.h"

namespace R = CameraParamRecord;

namespace {
// Modes 0-2 use the switching threshold, the others the adjustment.
constexpr int kLastThresholdMode = 2;
constexpr int kWarmLight = 4;
constexpr int kIntelligentInfrared = 5;
constexpr int kPlateMode = 6;
}  // namespace

CameraDayNightRows::CameraDayNightRows(QWidget* page, QComboBox* list, QStringList thresholdRow,
                                       QStringList adjustRow)
    : m_page(page), m_list(list), m_thresholdRow(std::move(thresholdRow)), m_adjustRow(std::move(adjustRow)) {
  QObject::connect(list, &QComboBox::currentIndexChanged, page, [this](int index) {
    if (index >= 0) showRowsFor(m_list->itemData(index).toInt());
  });
}

QString CameraDayNightRows::modeName(int mode) {
  static const char* const kNames[kModes] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Star IR"),
                                             QT_TRANSLATE_NOOP("CCameraParamConfig", "Full Color"),
                                             QT_TRANSLATE_NOOP("CCameraParamConfig", "BlackAndWhiteMode"),
                                             QT_TRANSLATE_NOOP("CCameraParamConfig", "IntellMotionDetect"),
                                             QT_TRANSLATE_NOOP("CCameraParamConfig", "WarmLight"),
                                             QT_TRANSLATE_NOOP("CCameraParamConfig", "IntelligentInfrared"),
                                             QT_TRANSLATE_NOOP("CCameraParamConfig", "LicensePlateMode")};
  return mode >= 0 && mode < kModes ? QCoreApplication::translate("CCameraParamConfig", kNames[mode])
                                    : QString();
}

void CameraDayNightRows::rebuild(const char* record, int size) const {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  const auto flag = [record, size](int at) { return at < size && record[at] != 0; };
  // Filled quietly: the rows follow once the binder shows the loaded mode.
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  const auto add = [this](int mode) { m_list->addItem(modeName(mode), mode); };
  if (!context.capability(kCapNoBasicDayNight))
    for (int mode = 0; mode <= kLastThresholdMode; ++mode) add(mode);
  if (flag(R::kFlagMotionDayNight)) add(R::kIntellMotionDetect);
  if (flag(R::kFlagWarmLight)) {
    add(kWarmLight);
    add(kIntelligentInfrared);
  }
  if (context.capability(kCapPlateMode)) add(kPlateMode);
}

void CameraDayNightRows::showRow(const QStringList& names, bool shown) const {
  for (const QString& name : names)
    if (QWidget* widget = ConfigRecordBinder::findNamed(m_page, name.toLatin1().constData()))
      widget->setVisible(shown);
}

void CameraDayNightRows::showRowsFor(int mode) const {
  const bool threshold = mode >= 0 && mode <= kLastThresholdMode;
  showRow(m_thresholdRow, threshold);
  showRow(m_adjustRow, !threshold);
}
