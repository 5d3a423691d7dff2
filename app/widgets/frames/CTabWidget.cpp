/*
 * The constructor only passes the parent on; the class keeps no state.
 */
#include "widgets/frames/CTabWidget.h"

CTabWidget::CTabWidget(QWidget* parent) : QTabWidget(parent) {}
