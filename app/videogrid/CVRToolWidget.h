// The fisheye panel of a cell: buttons for the camera mount and the view
// shape of the engine's fisheye renderer. It reports the operator's choice
// and shows the choice the renderer reports back; the cell makes, sizes,
// places, shows and deletes it. A shape button's id is mount * 11 + shape.
// GUI thread only.
#pragma once

#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QToolButton;

class CVRToolWidget : public QWidget {
  Q_OBJECT

 public:
  enum RowKindValue { NoRows = 0, TwoRows = 1, OneRow = 2 };
  // Mounts: ceiling, wall, and the single-row panel's own.
  enum Mount { Ceiling = 0, Wall = 1, SingleRow = 4 };
  static constexpr int kShapesPerMount = 11;
  static constexpr int kButtonSize = 20;
  static constexpr int kSmallButtonSize = 10;

  CVRToolWidget(int fishType, int mount, int shape, QWidget* parent);
  ~CVRToolWidget() override;

  void SetMountAndShape(int mount, int shape);
  void SetSmall(bool small);
  // 1 for fish types 1, 2 and 4 (two rows), 2 for 3 and 5 (one row), else 0.
  int RowKind() const;
  static int rowKindOf(int fishType);

  int fishType() const { return m_fishType; }
  int mount() const { return m_mount; }
  int shape() const { return m_shape; }
  QToolButton* ceilingButton() const { return m_ceilingButton; }
  QToolButton* wallButton() const { return m_wallButton; }
  QButtonGroup* group() const { return m_group; }
  // The shape button of an id, or null.
  QToolButton* shapeButton(int id) const;

 signals:
  void sig_setVRMountAndShapeType(int mount, int shape);

 public slots:
  void onBtnClicked(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* makeButton(const QString& pictureName, const QString& tip);

  int m_fishType = 0;
  int m_mount = 0;
  int m_shape = 0;
  int m_small = -1;
  QToolButton* m_ceilingButton = nullptr;
  QToolButton* m_wallButton = nullptr;
  QButtonGroup* m_group = nullptr;
  QGridLayout* m_layout = nullptr;
};
