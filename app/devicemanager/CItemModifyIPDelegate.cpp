#include "CItemModifyIPDelegate.h"

#include "CModifyIPWidget.h"
#include "devicetree/ModelRoles.h"

QWidget* CItemModifyIPDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
  auto* editor = new CModifyIPWidget(parent);
  connect(editor, &CModifyIPWidget::ipSaved, this, &CItemModifyIPDelegate::ipSaved);
  return editor;
}

void CItemModifyIPDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* widget = qobject_cast<CModifyIPWidget*>(editor);
  if (!widget) return;
  widget->setKey(
      QStringLiteral("%1_%2").arg(index.data(CloudIdRole).toString(), index.data(MacRole).toString()));
  widget->setIP(index.data(AddressRole).toString());
  widget->setPort(index.data(PortRole).toInt());
  widget->setSubMask(index.data(MaskRole).toString());
  widget->setGateway(index.data(GatewayRole).toString());
}

QRect CItemModifyIPDelegate::editorRect(const QRect& cell) {
  return QRect(cell.left() - (kEditorWidth - cell.width()) / 2, cell.top(), kEditorWidth, kEditorHeight);
}

void CItemModifyIPDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const {
  editor->setGeometry(editorRect(option.rect));
}
