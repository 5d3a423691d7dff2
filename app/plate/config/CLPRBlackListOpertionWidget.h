// The list operation form: seeks entries of the camera's white or black list
// by plate or by a date range (function 7, sub-id list x 6 + 3, count 512,
// into a 34,820-byte buffer the form keeps). No answer layout is known, so a
// seek fills nothing; the form toasts its own answer as the import and
// export tab words it. Add, Update and Delete send nothing. A plate beyond
// the entry's 19 bytes is refused. GUI thread only.
#pragma once

#include <QWidget>
#include <memory>

#include "exchange/PlateRecords.h"

class PlateRequest;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStandardItemModel;

class CLPRBlackListOpertionWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CLPRBlackListOpertionWidget(QWidget* parent = nullptr);
  ~CLPRBlackListOpertionWidget() override;

  void setDeviceChannel(int device, int channel);
  QStandardItemModel* model() const { return m_model; }

 public slots:
  void onBtnAdd();
  void onBtnDelete();
  void onBtnSeek();
  void onBtnUpdate();
  void onStateChangedBlackWhiteList(int index);
  void onStateChangedSeekMode(int index);

 private:
  std::unique_ptr<plate::LPRListSeekBuffer> m_buffer;
  PlateRequest* m_request;
  int m_seekSubId = 0;  // the open seek's list, for its answer
  QStandardItemModel* m_model;
  QComboBox* m_list;
  QComboBox* m_mode;
  QLabel* m_keyLabel;
  QLineEdit* m_plate;
  QDateEdit* m_begin;
  QDateEdit* m_end;
};
