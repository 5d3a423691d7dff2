// The engine records that travel by value in the facade's signals.
#pragma once

#include <QMetaType>
#include <QVector>

#include "KelmClient.h"

Q_DECLARE_METATYPE(Kelm_LanDeviceInfo)
Q_DECLARE_METATYPE(Kelm_DeviceInfo)
Q_DECLARE_METATYPE(Kelm_DeviceGroupInfo)
Q_DECLARE_METATYPE(Kelm_LogInfo)
Q_DECLARE_METATYPE(Kelm_RecordInfo)
Q_DECLARE_METATYPE(Kelm_UserInfo)
Q_DECLARE_METATYPE(Kelm_TourGroupInfo)
Q_DECLARE_METATYPE(Kelm_ProjectInfo)
Q_DECLARE_METATYPE(Kelm_RecordPlanDevice)
Q_DECLARE_METATYPE(Kelm_AIFaceInfo_CV_Face)

namespace FacadeTypes {
// Registers every record above for queued connections (idempotent).
void registerAll();
}  // namespace FacadeTypes
