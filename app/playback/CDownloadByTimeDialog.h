// Asks for the part of a record's time range to download: a begin and an
// end editor bounded by the record's start and end. "Download" accepts only
// a begin earlier than the end. GUI thread only.
#pragma once

#include <QDateTime>

#include "core/facade/FacadeTypes.h"
#include "widgets/frames/CDialogWidget.h"

class QDateTimeEdit;

class CDownloadByTimeDialog : public CDialogWidget {
  Q_OBJECT

 public:
  CDownloadByTimeDialog(const Kelm_RecordInfo& record, QWidget* parent);

  QDateTime beginTime() const;
  QDateTime endTime() const;
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }

 public slots:
  void onOK();
  void onCancel();

 private:
  QDateTimeEdit* m_begin;
  QDateTimeEdit* m_end;
};
