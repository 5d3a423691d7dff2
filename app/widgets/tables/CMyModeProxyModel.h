// A filter proxy that carries a mode number and shows no row at all.
#pragma once

#include "widgets/tables/CMyFilterProxyModel.h"

class CMyModeProxyModel : public CMyFilterProxyModel {
  Q_OBJECT

 public:
  explicit CMyModeProxyModel(int mode, QObject* parent = nullptr)
      : CMyFilterProxyModel(parent), m_mode(mode) {}

  int mode() const { return m_mode; }

 protected:
  bool filterAcceptsRow(int, const QModelIndex&) const override { return false; }

 private:
  int m_mode;
};
