// The map view's live pop-ups: at most kMaxPopups, one per camera point,
// each under a window number 0..15 (its engine play window is
// KELM_WND_EMAP_FIRST + number). A request opens a pop-up at a screen
// point; an alarm opens it at its tile over the map (four to a column, top
// to bottom, columns left to right, from the map's top-left corner). The smallest free number is taken; with
// all sixteen open, pop-up 0 makes room. A pop-up that leaves the table is deleted once control returns to
// the event loop.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <map>

class CMapPreviewFrame;

class MapPreviews : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxPopups = 16;

  explicit MapPreviews(QObject* parent = nullptr) : QObject(parent) {}
  ~MapPreviews() override;

  // The smallest free number; 0 when all are taken.
  int unusedWndId() const;
  CMapPreviewFrame* find(const QString& pointId) const;
  const std::map<int, CMapPreviewFrame*>& table() const { return m_table; }
  // Where an alarm pop-up with this number lies from the map's corner.
  static QPoint tile(int wndId);

  // Opens or reuses the pop-up of a point at a screen position; null when
  // the id names no channel or the pop-up already plays and is shown.
  CMapPreviewFrame* openAt(const QString& pointId, const QPoint& screenPos);
  // The same at the pop-up's tile from the map's top-left corner on the
  // screen, kept on the screen, for alarms.
  CMapPreviewFrame* openAtTile(const QString& pointId, const QPoint& mapCorner);

  void close(int wndId);
  void close(const QString& pointId);
  // A pop-up closed by its own title bar: only its entry goes.
  void closedByButton(int wndId);
  void closeAll();

 private:
  // The pop-up to use for a point (reused or new); null when none is needed.
  CMapPreviewFrame* take(const QString& pointId, int& device, int& channel);
  void drop(std::map<int, CMapPreviewFrame*>::iterator entry, bool stop);

  std::map<int, CMapPreviewFrame*> m_table;
};
