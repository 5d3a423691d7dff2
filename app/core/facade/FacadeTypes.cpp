#include "FacadeTypes.h"

namespace FacadeTypes {

void registerAll() {
  qRegisterMetaType<Kelm_LanDeviceInfo>("Kelm_LanDeviceInfo");
  qRegisterMetaType<Kelm_DeviceInfo>("Kelm_DeviceInfo");
  qRegisterMetaType<Kelm_DeviceGroupInfo>("Kelm_DeviceGroupInfo");
  qRegisterMetaType<Kelm_LogInfo>("Kelm_LogInfo");
  qRegisterMetaType<Kelm_RecordInfo>("Kelm_RecordInfo");
  qRegisterMetaType<Kelm_UserInfo>("Kelm_UserInfo");
  qRegisterMetaType<Kelm_TourGroupInfo>("Kelm_TourGroupInfo");
  qRegisterMetaType<Kelm_ProjectInfo>("Kelm_ProjectInfo");
  qRegisterMetaType<Kelm_RecordPlanDevice>("Kelm_RecordPlanDevice");
  qRegisterMetaType<Kelm_AIFaceInfo_CV_Face>("Kelm_AIFaceInfo_CV_Face");
  qRegisterMetaType<QVector<Kelm_AIFaceInfo_CV_Face>>("QVector<Kelm_AIFaceInfo_CV_Face>");
}

}  // namespace FacadeTypes
