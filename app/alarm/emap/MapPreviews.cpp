#include "MapPreviews.h"

#include "CMapPreviewFrame.h"
#include "MapDocument.h"
#include "widgets/frames/ScreenPlacement.h"

MapPreviews::~MapPreviews() {
  for (auto& [number, frame] : m_table) {
    frame->stopPreview();
    delete frame;
  }
}

int MapPreviews::unusedWndId() const {
  for (int n = 0; n < kMaxPopups; ++n)
    if (!m_table.count(n)) return n;
  return 0;
}

CMapPreviewFrame* MapPreviews::find(const QString& pointId) const {
  for (const auto& [number, frame] : m_table)
    if (frame->previewId() == pointId) return frame;
  return nullptr;
}

QPoint MapPreviews::tile(int wndId) {
  return {(wndId / 4) * CMapPreviewFrame::kWidth, (wndId % 4) * CMapPreviewFrame::kHeight};
}

CMapPreviewFrame* MapPreviews::take(const QString& pointId, int& device, int& channel) {
  if (!MapDocument::splitPointId(pointId, device, channel)) return nullptr;
  if (CMapPreviewFrame* frame = find(pointId)) {
    if (frame->isPreviewing() && frame->isVisible()) return nullptr;
    if (frame->isPreviewing()) frame->stopPreview();
    return frame;
  }
  const int n = unusedWndId();
  // All numbers taken: pop-up 0 makes room.
  if (n == 0) close(0);
  auto* frame = new CMapPreviewFrame(nullptr, n, pointId);
  connect(frame, &CMapPreviewFrame::closePreviewID, this, &MapPreviews::closedByButton);
  m_table[n] = frame;
  return frame;
}

CMapPreviewFrame* MapPreviews::openAt(const QString& pointId, const QPoint& screenPos) {
  int device = 0;
  int channel = 0;
  CMapPreviewFrame* frame = take(pointId, device, channel);
  if (!frame) return nullptr;
  frame->show();
  // Whole on the screen, also for a point near its edge.
  const QPoint at = keptOnScreen(screenPos, QSize(CMapPreviewFrame::kWidth, CMapPreviewFrame::kHeight));
  frame->startPreview(device, at, frame->wndId(), channel);
  return frame;
}

CMapPreviewFrame* MapPreviews::openAtTile(const QString& pointId, const QPoint& mapCorner) {
  int device = 0;
  int channel = 0;
  CMapPreviewFrame* frame = take(pointId, device, channel);
  if (!frame) return nullptr;
  const QPoint at = keptOnScreen(mapCorner + tile(frame->wndId()),
                                 QSize(CMapPreviewFrame::kWidth, CMapPreviewFrame::kHeight));
  frame->startPreview(device, at, frame->wndId(), channel);
  frame->show();
  return frame;
}

void MapPreviews::drop(std::map<int, CMapPreviewFrame*>::iterator entry, bool stop) {
  CMapPreviewFrame* frame = entry->second;
  m_table.erase(entry);
  if (stop) frame->stopPreview();
  frame->disconnect(this);
  frame->deleteLater();
}

void MapPreviews::close(int wndId) {
  const auto found = m_table.find(wndId);
  if (found != m_table.end()) drop(found, true);
}

void MapPreviews::close(const QString& pointId) {
  for (auto entry = m_table.begin(); entry != m_table.end(); ++entry)
    if (entry->second->previewId() == pointId) {
      drop(entry, true);
      return;
    }
}

void MapPreviews::closedByButton(int wndId) {
  const auto found = m_table.find(wndId);
  if (found != m_table.end()) drop(found, false);
}

void MapPreviews::closeAll() {
  while (!m_table.empty()) drop(m_table.begin(), true);
}
