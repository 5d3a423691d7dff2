// The base of the face and plate detection pages: a channel alarm page
// whose block at areaAt is edited in a dialog over a fresh picture. The
// page's button asks for the picture; when it arrives for a shown page the
// dialog opens on the record's block and, accepted, gives it back to the
// record at once; every load hands the dialog the record's block.
// GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class QDialog;

class CDetectionAreaPage : public CChannelAlarmPage {
  Q_OBJECT

 signals:
  void catchPicture();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onBtnLprInfoSetting() { emit catchPicture(); }
  void onUpdateCapturePic(const QString& path);

 protected:
  // button: the form name of the page's "Setting" button beside the area.
  CDetectionAreaPage(const Shape& shape, int areaAt, const char* button, QWidget* parent);
  // The dialog, which the derived page makes (its child).
  virtual QDialog* areaEditor() const = 0;
  virtual void loadArea(const char* block, const QString& picture) = 0;
  virtual void takeArea(char* block) const = 0;

 private:
  int m_areaAt;
};
