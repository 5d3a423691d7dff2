// The faces of the detection results, cut out of their pictures, saved as
// "face_image_<index>.png" in the capture folder and listed newest on top
// with sex and age, as many rows as fit (110 pixels each).
//
// Results may be fed from any thread (setAiFaceInfo): the feed copies them
// into the panel's buffers and wakes the panel's worker, which hands them to
// the GUI thread through the facade's face signal; the GUI side works on the
// signal's own copies. Feeds of no picture, of more than 4096 x 2048 pixels
// or of a count outside 1..29 are refused. No page creates the panel.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QWidget>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CGlobalLogic;

#include "FacadeTypes.h"

class QListWidget;

class CAiFaceRightInfoWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTableRecords = 30;
  static constexpr int kRowHeight = 110;

  explicit CAiFaceRightInfoWidget(QWidget* parent);
  ~CAiFaceRightInfoWidget() override;

  // Any thread. faces: at least count records. False when refused.
  bool setAiFaceInfo(int nCount, const Kelm_AIFaceInfo_CV_Face* faces, const unsigned char* picture,
                     int width, int height, int notify);
  QListWidget* list() const { return m_list; }
  int rowsThatFit() const { return m_rows; }

 public slots:
  void onGetMaxShowFaceInfoNum(int nHeight);
  void SetAllAiFaceInfo(int nCount, const QVector<Kelm_AIFaceInfo_CV_Face>& faces, const QByteArray& picture,
                        int nWidth, int nHeight);

 private:
  // The worker's loop; logic is the facade the panel was built with.
  void handOver(CGlobalLogic* logic);

  QListWidget* m_list;
  QString m_sexes[2];
  int m_rows = 0;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  int m_newData = 0;
  std::vector<Kelm_AIFaceInfo_CV_Face> m_table;
  int m_count = -1;
  std::vector<unsigned char> m_picture;
  int m_width = 4096;
  int m_height = 2048;
  std::thread m_worker;
};
