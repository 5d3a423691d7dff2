// The drawing surface the rule dialogs share: a label showing the captured
// picture stretched over its whole area with the rule's shape on it, a line
// of two vertices or a closed polygon of up to 8, edited with the mouse by
// dragging one vertex (its 30 x 30 handle) or the whole shape. The label
// never adds or removes vertices; its owner hands it the rule in the
// device's record layout and takes the edited points back in that layout.
// CPeaInHumanPedLabel, CRegulationPaintMyLabel and CRuleGoodsMyLabel load
// their own records and choose arrows and hit tests; everything else is here.
// GUI thread only.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <array>

#include "editors/RuleGeometry.h"

class RuleLabel : public QLabel {
  Q_OBJECT

 public:
  enum Mode { kNothing = -1, kLine = 0, kPolygon = 1 };
  enum class Arrows { kNone, kForward, kReverse, kBoth };
  static constexpr int kHandleSize = 30;

  ~RuleLabel() override;

  int count() const { return m_count; }
  int mode() const { return m_mode; }
  QPointF vertex(int i) const { return i >= 0 && i < kMax ? m_vertices[i] : QPointF(); }
  QRectF handle(int i) const { return i >= 0 && i < kMax ? m_handles[i] : QRectF(); }
  Arrows arrows() const { return m_arrowsShown; }
  const RuleGeometry::Arrow& arrow(int slot) const { return m_arrows[slot == 1 ? 1 : 0]; }
  QString picturePath() const { return m_path; }
  bool hasPicture() const { return !m_picture.isNull(); }
  QRect ruleGeometry() const { return m_geometry; }
  // Whether the label's records hold a shape it loaded from a rule (none
  // before the first load, after a reset, or when the rule was refused): an
  // owner copies the label's records back only then, so a showing without a
  // picture never writes empty shapes over the device's rule.
  bool hasRule() const { return m_holdsRule; }

 protected:
  static constexpr int kMax = RuleGeometry::kMaxVertices;

  // ownsCaptures: the label deletes the capture file it replaces and the one
  // it holds when it goes (inside the configuration-capture folder only).
  RuleLabel(QWidget* parent, bool ownsCaptures);

  // Vertices, arrows and handles back to zero.
  void resetShape();
  // Loads the file; a file that does not load keeps the picture shown before.
  void loadPicture(const QString& path);
  // Takes over path, deleting the previous capture first when the label owns
  // its captures (also when it is the same path: the picture is loaded).
  void takePath(const QString& path);

  void setVertex(QPointF p, int index);
  // Line mode with the two end points stored at coords in record (kept to
  // the fraction of a pixel).
  void loadLine(const QByteArray& record, int coords);
  // The vertices stored at vertices in record, as many as the count word at
  // count says, held to 0..8 (the clamped count is written back), each
  // truncated to a whole pixel.
  void loadPolygon(QByteArray& record, int count, int vertices);
  // The first n vertices into record at offset, in picture coordinates.
  void storePoints(QByteArray& record, int offset, int n) const;

  // Which arrows the current mode and record call for.
  virtual Arrows arrowsWanted() const { return Arrows::kNone; }
  // Line mode: the vertices into the label's line record.
  virtual void writeLine() {}
  virtual bool isOnShape(QPointF p) const = 0;
  virtual bool truncatesHandles() const { return false; }
  virtual bool drawsPolygon() const { return m_mode == kPolygon; }
  // Drawn after the shape and arrows (end-point marks).
  virtual void paintMarks(class QPainter&) const {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  std::array<QPointF, kMax> m_vertices{};
  int m_count = 0;
  int m_mode = kNothing;
  QString m_path;
  QRect m_geometry;

 private:
  void updateArrows();
  void paintShape(QPainter& painter) const;

  std::array<QRectF, kMax> m_handles{};
  std::array<RuleGeometry::Arrow, 2> m_arrows{};
  Arrows m_arrowsShown = Arrows::kNone;
  int m_selected = -1;
  QPointF m_dragReference;
  QPointF m_pointer;
  bool m_vertexDrag = false;
  bool m_shapeDrag = false;
  bool m_holdsRule = false;
  bool m_ownsCaptures;
  QPixmap m_picture;
};
