#include "network/CNetEntryPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "binding/RecordBytes.h"
#include "network/NetworkPageForm.h"

namespace {
constexpr int kEditMaximumWidth = 150;
}

CNetEntryPage::CNetEntryPage(int type, int size, const Entries& entries, const char* comboName,
                             const char* enableName, QWidget* parent)
    : CConfigPageBase(parent), m_entries(entries), m_listName(comboName), m_enableName(enableName) {
  initConfigBuffer(type, &m_record, size);
  NetworkPageForm form(this);
  m_grid = form.grid();
  m_list = form.named(new QComboBox(this), comboName);
  m_list->setFixedHeight(25);
  m_list->setMaximumWidth(kEditMaximumWidth);
  m_grid->addWidget(m_list, 0, 1);
  m_grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), enableName), 0, 2);
  m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
}

void CNetEntryPage::addRow(int row, const char* label, const QString& text, QWidget* editor) {
  m_grid->addWidget(NetworkPageForm(this).label(label, text), row, 0);
  editor->setMaximumWidth(kEditMaximumWidth);
  m_grid->addWidget(editor, row, 1);
}

BoundGroup CNetEntryPage::entryGroup(QVector<BoundField> fields) const {
  QVector<int> offsets;
  for (int i = 0; i < m_entries.count; ++i) offsets << i * m_entries.stride;
  return BoundGroup::entriesByItemData(m_listName, offsets, m_entries.stride, std::move(fields))
      .enabledWhile(m_enableName);
}

void CNetEntryPage::fillEntryList() {
  // The list is rebuilt from the record: the rebuild itself stores nothing.
  const QSignalBlocker block(m_list);
  m_list->clear();
  for (int i = 0; i < m_entries.count; ++i) {
    const QString name = RecordBytes::readText(m_record, configSize(),
                                               i * m_entries.stride + m_entries.nameAt, m_entries.nameWidth);
    if (m_entries.notOffered && name == QLatin1String(m_entries.notOffered)) continue;
    m_list->addItem(caption(name), i);
  }
  m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
}

void CNetEntryPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != configType()) return;
  if (nResult != 0) fillEntryList();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}
