/*
 * Lists the faces of the latest result as icons with the age as text. Each accepted result
 * overwrites the list from the top; rows are reused, and surplus ones are hidden instead of
 * deleted, so the list never shrinks.
 */
#include "CAiFaceLeftInfoWidget.h"

#include <QIcon>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "FaceResults.h"

namespace {
constexpr int kMaxItems = 30;

void showFace(QListWidgetItem* item, const Kelm_AIFaceInfo_CV_Face& face) {
  item->setIcon(QIcon(FaceResults::attributePicture(face)));
  item->setText(QString::number(face.CV_Attribute_age));
  item->setHidden(false);
}
}  // namespace

CAiFaceLeftInfoWidget::CAiFaceLeftInfoWidget(QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)) {
  setObjectName(QStringLiteral("AiFaceLeftInfoWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_list);
  m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(75, 75));
  m_list->setResizeMode(QListView::Adjust);
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_list->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  connect(CGlobalLogic::Instance(), &CGlobalLogic::emitSetAiFaceInfo, this,
          &CAiFaceLeftInfoWidget::SetAllAiFaceInfo);
}

void CAiFaceLeftInfoWidget::SetAllAiFaceInfo(int nCount, const QVector<Kelm_AIFaceInfo_CV_Face>& faces,
                                             const QByteArray& picture, int nWidth, int nHeight) {
  (void)picture;
  (void)nWidth;
  (void)nHeight;
  // A count out of range, or larger than the vector, drops the whole result and leaves the list
  // unchanged; the loops below index faces up to nCount and rely on this.
  if (nCount < 1 || nCount > FaceResults::kMaxShownFaces || faces.size() < nCount) return;
  const int existing = m_list->count();
  for (int i = 0; i < std::min(existing, kMaxItems); ++i) {
    QListWidgetItem* item = m_list->item(i);
    if (i < nCount) {
      showFace(item, faces[i]);
      if (nCount < existing) item->setSizeHint(QSize(90, 90));
    } else {
      item->setHidden(true);
    }
  }
  // Hidden rows count as existing: after five faces, a result of three hides rows 3 and 4, and a
  // later six refills rows 0 to 4 and appends one.
  for (int i = existing; i < nCount; ++i) {
    auto* item = new QListWidgetItem(m_list);
    showFace(item, faces[i]);
    item->setSizeHint(QSize(90, 90));
  }
}
