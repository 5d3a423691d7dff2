#include "CAiFaceRightInfoWidget.h"

#include <QDir>
#include <QIcon>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "FaceResults.h"

CAiFaceRightInfoWidget::CAiFaceRightInfoWidget(QWidget* parent)
    : QWidget(parent),
      m_list(new QListWidget(this)),
      m_table(kTableRecords),
      m_picture(size_t(FaceResults::kMaxPictureWidth) * FaceResults::kMaxPictureHeight * 3) {
  setObjectName(QStringLiteral("AiFaceRightInfoWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_list);
  m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_list->setMovement(QListView::Static);
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(85, 85));
  m_list->setResizeMode(QListView::Adjust);
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_list->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_sexes[0] = tr("Female");
  m_sexes[1] = tr("Male");
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::emitSetAiFaceInfo, this, &CAiFaceRightInfoWidget::SetAllAiFaceInfo);
  // The facade is taken here, never asked for on the worker.
  m_worker = std::thread([this, logic] { handOver(logic); });
}

CAiFaceRightInfoWidget::~CAiFaceRightInfoWidget() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  // The worker only waits or copies; it ends at once once woken.
  m_worker.join();
}

bool CAiFaceRightInfoWidget::setAiFaceInfo(int nCount, const Kelm_AIFaceInfo_CV_Face* faces,
                                           const unsigned char* picture, int width, int height, int notify) {
  if (!faces || !picture || nCount < 1 || nCount > FaceResults::kMaxShownFaces) return false;
  if (width <= 0 || height <= 0 || width > FaceResults::kMaxPictureWidth ||
      height > FaceResults::kMaxPictureHeight)
    return false;
  {
    std::lock_guard lock(m_mutex);
    m_newData = notify;
    m_count = nCount;
    std::fill(m_table.begin(), m_table.end(), Kelm_AIFaceInfo_CV_Face{});
    std::memcpy(m_table.data(), faces, sizeof(Kelm_AIFaceInfo_CV_Face) * size_t(nCount));
    m_width = width;
    m_height = height;
    std::memcpy(m_picture.data(), picture, size_t(width) * size_t(height) * 3);
  }
  m_wake.notify_one();
  return true;
}

void CAiFaceRightInfoWidget::handOver(CGlobalLogic* logic) {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || m_newData != 0; });
    if (m_stop) return;
    m_newData = 0;
    // The facade copies the set before its signal leaves, so the lock keeps
    // a concurrent feed from changing it half-way.
    logic->notifyAiFaceInfo(m_count, m_table.data(), m_picture.data(), m_width, m_height);
  }
}

void CAiFaceRightInfoWidget::onGetMaxShowFaceInfoNum(int nHeight) { m_rows = nHeight / kRowHeight; }

void CAiFaceRightInfoWidget::SetAllAiFaceInfo(int nCount, const QVector<Kelm_AIFaceInfo_CV_Face>& faces,
                                              const QByteArray& picture, int nWidth, int nHeight) {
  if (!FaceResults::validSet(nCount, faces, picture, nWidth, nHeight)) return;
  QList<int> faceIndexes;
  for (int k = 0; k < nCount; ++k) {
    if (faces[k].CV_Attribute_age > 0) faceIndexes.append(k);
  }
  if (faceIndexes.isEmpty()) return;
  // Without a capture folder the crops are not written anywhere else.
  const QString folder = CGlobalLogic::Instance()->getCapturePath();
  // The capture folder is made by its first writer.
  if (!folder.isEmpty()) QDir().mkpath(folder);
  for (int k : faceIndexes) {
    const QImage face = FaceResults::crop(picture, nWidth, nHeight, faces[k]);
    if (!face.isNull() && !folder.isEmpty()) face.save(FaceResults::cropFile(folder, k));
  }
  onGetMaxShowFaceInfoNum(height());
  for (int p = 0; p < m_rows && p < faceIndexes.size(); ++p) {
    while (m_list->count() >= m_rows) delete m_list->takeItem(m_rows - 1);
    const Kelm_AIFaceInfo_CV_Face& face = faces[faceIndexes[p]];
    auto* item = new QListWidgetItem(
        QIcon(FaceResults::cropFile(folder, faceIndexes[p])),
        QStringLiteral("%1 %2").arg(m_sexes[face.CV_Attribute_male > 0 ? 1 : 0]).arg(face.CV_Attribute_age));
    item->setSizeHint(QSize(98, 105));
    m_list->insertItem(0, item);
  }
}
