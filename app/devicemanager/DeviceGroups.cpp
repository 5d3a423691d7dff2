#include "DeviceGroups.h"

#include <QComboBox>
#include <QCoreApplication>
#include <vector>

#include "CGlobalLogic.h"
#include "core/logs/LogRecordText.h"

namespace DeviceGroups {

int fill(QComboBox& box) {
  box.clear();
  std::vector<Kelm_DeviceGroupInfo> groups(kMaxGroups);
  int count = kMaxGroups;
  if (CGlobalLogic::Instance()->getGroupList(groups.data(), &count) <= 0) return 0;
  count = std::min(count, kMaxGroups);
  for (int i = 0; i < count; ++i) {
    const Kelm_DeviceGroupInfo& group = groups[size_t(i)];
    const QString name = LogRecordText::fromField(group.Name, sizeof group.Name);
    // The default group's stored name is shown translated.
    const QByteArray stored = name.isEmpty() ? QByteArray("Default Group") : name.toUtf8();
    box.addItem(group.ID == 0 ? QCoreApplication::translate("CModelManager", stored.constData()) : name,
                group.ID);
  }
  return count;
}

int popupWidth(int longestNameBytes) {
  if (longestNameBytes <= 25) return 250;
  if (longestNameBytes <= 35) return 350;
  if (longestNameBytes <= 45) return 450;
  if (longestNameBytes <= 55) return 550;
  return 650;
}

}  // namespace DeviceGroups
