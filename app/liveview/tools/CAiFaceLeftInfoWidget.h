// The attribute pictures of the faces of the latest detection result, each
// labelled with the face's age. Items are kept once made: a smaller set
// hides the surplus. No page creates it. GUI thread only.
#pragma once

#include <QByteArray>
#include <QVector>
#include <QWidget>

#include "FacadeTypes.h"

class QListWidget;

class CAiFaceLeftInfoWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CAiFaceLeftInfoWidget(QWidget* parent);
  QListWidget* list() const { return m_list; }

 public slots:
  void SetAllAiFaceInfo(int nCount, const QVector<Kelm_AIFaceInfo_CV_Face>& faces, const QByteArray& picture,
                        int nWidth, int nHeight);

 private:
  QListWidget* m_list;
};
