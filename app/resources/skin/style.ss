/* The program's style sheet. When the program starts, every colour name of
   skin.xml written here ("#AccentBase", "#Border" ...) is replaced by its value
   and "@skinpath" by this skin's folder. Widgets are addressed by object name. */

QWidget {
  color: #StaticText;
  selection-background-color: #AccentBase;
  selection-color: #CheckedText;
}

QToolTip {
  color: #StaticText;
  background: #PanelBack;
  border: 1px solid #Border;
  padding: 3px;
}

/* ---- frameless dialogs ------------------------------------------------- */

QDialog, #CDialogWidget {
  background: #BoxDialogBack;
}
#TitleFrame {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #BoxDialogTitleBackBegin, stop:1 #BoxDialogTitleBackEnd);
  border: 1px solid #Border;
  border-bottom: 3px solid #BoxDialogTitlePartBack;
}
#TitleFrame QLabel {
  color: #BoxDialogTitleText;
  font-weight: bold;
  background: transparent;
}
#CDialogMainFrame {
  background: #BoxDialogBack;
  border: 1px solid #Border;
  border-top: 0px;
}
#BoxDialog, #NormalFrame {
  background: #BoxDialogBack;
  border: 0px;
}
#DlgTitleBar {
  background: transparent;
}

QToolButton#SysClose, QToolButton#SysMin, QToolButton#SysMax, QToolButton#SysUser, QToolButton#BtnAbout {
  border: 0px;
  background: transparent;
}
QToolButton#SysClose { image: url(@skinpath/buttons/sys_cls.png); }
QToolButton#SysClose:hover { image: url(@skinpath/buttons/sys_cls_hover.png); }
QToolButton#SysMin { image: url(@skinpath/buttons/sys_min.png); }
QToolButton#SysMin:hover { image: url(@skinpath/buttons/sys_min_hover.png); }
QToolButton#SysMax { image: url(@skinpath/buttons/sys_max.png); }
QToolButton#SysMax:hover { image: url(@skinpath/buttons/sys_max_hover.png); }
QToolButton#SysMax:checked { image: url(@skinpath/buttons/sys_restore.png); }
QToolButton#SysMax:checked:hover { image: url(@skinpath/buttons/sys_restore_hover.png); }
QToolButton#SysUser { image: url(@skinpath/buttons/sys_user.png); }
QToolButton#SysUser:hover { image: url(@skinpath/buttons/sys_user_hover.png); }
QToolButton#BtnAbout { image: url(@skinpath/buttons/sys_about.png); }
QToolButton#BtnAbout:hover { image: url(@skinpath/buttons/sys_about_hover.png); }

/* ---- message box ------------------------------------------------------- */

#CMessageBox QLabel {
  color: #StaticText;
  background: transparent;
}
QPushButton#PushButtonMessage {
  min-width: 80px;
  min-height: 26px;
  padding: 0px 12px;
  color: #InputText;
  background: #InputBack;
  border: 1px solid #InputBorder;
  border-radius: 4px;
}
QPushButton#PushButtonMessage:hover, QPushButton#PushButtonMessage:focus {
  color: #AccentBase;
  border-color: #AccentBase;
}
QPushButton#PushButtonMessage:pressed {
  color: #CheckedText;
  background: #AccentPressed;
}

/* ---- buttons chosen by name --------------------------------------------- */

QToolButton#NormalToolButton, QPushButton#NormalToolButton {
  color: #CheckedText;
  background: #AccentBase;
  border: 1px solid #AccentBase;
  border-radius: 4px;
  padding: 2px 10px;
}
QToolButton#NormalToolButton:hover, QPushButton#NormalToolButton:hover {
  background: #AccentHover;
  border-color: #AccentHover;
}
QToolButton#NormalToolButton:pressed, QPushButton#NormalToolButton:pressed {
  background: #AccentPressed;
}
QToolButton#WhiteToolButton, QPushButton#WhiteToolButton {
  color: #InputText;
  background: #InputBack;
  border: 1px solid #InputBorder;
  border-radius: 4px;
  padding: 2px 10px;
}
QToolButton#WhiteToolButton:hover, QPushButton#WhiteToolButton:hover {
  color: #AccentBase;
  border-color: #AccentBase;
}
QToolButton#WhiteToolButton:pressed, QPushButton#WhiteToolButton:pressed {
  color: #CheckedText;
  background: #AccentPressed;
}
QToolButton#RedToolButton, QPushButton#RedToolButton {
  color: #CheckedText;
  background: #DangerBase;
  border: 1px solid #DangerBase;
  border-radius: 4px;
  padding: 2px 10px;
}
QToolButton#RedToolButton:hover, QPushButton#RedToolButton:hover {
  background: #DangerHover;
  border-color: #DangerHover;
}
QToolButton#NormalToolButton:disabled, QToolButton#WhiteToolButton:disabled, QToolButton#RedToolButton:disabled,
QPushButton#NormalToolButton:disabled, QPushButton#WhiteToolButton:disabled, QPushButton#RedToolButton:disabled {
  color: #DisabledText;
  background: #PanelBack;
  border-color: #InputBorder;
}

QToolButton#CheckButton {
  color: #InputText;
  background: #InputBack;
  border: 1px solid #InputBorder;
  font-size: 8pt;
}
QToolButton#CheckButton:checked {
  color: #CheckedText;
  background: #AccentBase;
  border-color: #AccentBase;
}
/* Locked, a channel's button keeps whether it is on, in grey. */
QToolButton#CheckButton:disabled {
  color: #DisabledText;
  background: #PanelBack;
}
QToolButton#CheckButton:checked:disabled {
  color: #InputBack;
  background: #DisabledText;
  border-color: #DisabledText;
}

/* The drawer box paints its headers from these palette colours. */
QToolButton#DrawerBoxItem {
  color: #StaticText;
  background-color: #HeaderBack;
}

/* The tip bubble is always a light body, whatever the skin. */
QLabel#labelArrowText {
  color: #202020;
  background: transparent;
}

QToolButton#DeviceTreeTitleButton {
  color: #StaticText;
  background: #HeaderBack;
  border: 0px;
  border-bottom: 1px solid #GridLine;
  padding: 3px;
}

/* ---- editors ------------------------------------------------------------ */

QLineEdit, QAbstractSpinBox, QComboBox, QTextEdit, QPlainTextEdit {
  color: #InputText;
  background: #InputBack;
  border: 1px solid #InputBorder;
  border-radius: 3px;
  padding: 2px;
}
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
  border-color: #AccentBase;
}
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {
  color: #DisabledText;
  background: #PanelBack;
}
QCheckBox:disabled, QRadioButton:disabled {
  color: #DisabledText;
}
/* The style draws an empty box in one fill, enabled or not: the skin draws
   it, a locked one in the locked fields' fill. A ticked box keeps the
   style's own mark, which greys when locked. */
QCheckBox::indicator:unchecked {
  width: 11px;
  height: 11px;
  border: 1px solid #ScrollHandle;
  border-radius: 2px;
  background: #InputBack;
}
QCheckBox::indicator:unchecked:disabled {
  border-color: #GridLine;
  background: #PanelBack;
}
QLineEdit#FilterLineEdit {
  padding-left: 4px;
}

QProgressBar {
  color: #StaticText;
  background: #InputBack;
  border: 1px solid #InputBorder;
  border-radius: 3px;
  text-align: center;
}
QProgressBar::chunk {
  background: #AccentBase;
  border-radius: 2px;
}

QSlider::groove:horizontal {
  height: 4px;
  background: #InputBorder;
  border-radius: 2px;
}
QSlider::sub-page:horizontal {
  background: #AccentBase;
  border-radius: 2px;
}
QSlider::handle:horizontal {
  width: 14px;
  margin: -6px 0px;
  background: #AccentBase;
  border: 2px solid #InputBack;
  border-radius: 8px;
}
/* A locked slider reads as locked: its filled part and handle go grey. */
QSlider::sub-page:horizontal:disabled, QSlider::handle:horizontal:disabled {
  background: #DisabledText;
}

/* ---- item views --------------------------------------------------------- */

QTableView, QTreeView, QListView {
  color: #InputText;
  background: #InputBack;
  alternate-background-color: #PanelBack;
  gridline-color: #GridLine;
  selection-background-color: #SelectionBack;
  selection-color: #InputText;
  border: 1px solid #InputBorder;
}
/* An empty box must show on any skin; a ticked one keeps the style's own mark. */
QTreeView::indicator:unchecked, QListView::indicator:unchecked, QTableView::indicator:unchecked {
  width: 11px;
  height: 11px;
  border: 1px solid #ScrollHandle;
  border-radius: 2px;
  background: #InputBack;
}
QTableView#TableFrozen {
  border: 0px;
  border-right: 1px solid #InputBorder;
}
QHeaderView, QTableCornerButton::section {
  background: #HeaderBack;
  border: 0px;
  border-right: 1px solid #GridLine;
  border-bottom: 1px solid #GridLine;
}
QHeaderView::section {
  color: #StaticText;
  background: #HeaderBack;
  border: 0px;
  border-right: 1px solid #GridLine;
  border-bottom: 1px solid #GridLine;
  padding: 4px;
}

/* Every scroll bar takes the skin, named or not: a view whose bars kept the
   plain style showed light bars in the dark skin. */
QScrollBar:vertical {
  width: 10px;
  margin: 0px;
  background: #ScrollTrack;
}
QScrollBar:horizontal {
  height: 10px;
  margin: 0px;
  background: #ScrollTrack;
}
QScrollBar::handle:vertical {
  min-height: 24px;
  margin: 1px;
  border-radius: 4px;
  background: #ScrollHandle;
}
QScrollBar::handle:horizontal {
  min-width: 24px;
  margin: 1px;
  border-radius: 4px;
  background: #ScrollHandle;
}
QScrollBar::add-line, QScrollBar::sub-line {
  width: 0px;
  height: 0px;
}
QScrollBar::add-page, QScrollBar::sub-page {
  background: none;
}

/* ---- menus and tabs ----------------------------------------------------- */

QMenu {
  color: #StaticText;
  background: #PanelBack;
  border: 1px solid #Border;
}
QMenu::item:selected {
  color: #CheckedText;
  background: #AccentBase;
}
QTabWidget::pane {
  border: 1px solid #InputBorder;
}
QTabBar::tab {
  color: #StaticText;
  background: #HeaderBack;
  border: 1px solid #InputBorder;
  padding: 4px 12px;
}
QTabBar::tab:selected {
  color: #CheckedText;
  background: #AccentBase;
  border-color: #AccentBase;
}

/* Separator lines (HLine 4, VLine 5) in the skin's border colour, not in
   its text colour: a plain line is drawn in the text colour, white in the
   dark skin. */
QFrame[frameShape="4"], QFrame[frameShape="5"] { color: #Border; }

/* PTZ panel: the pad's sector buttons are masked to their sectors, so the
   lit pad picture shows only on the sector under the pointer. */
QFrame#PtzButtons { border: none; border-image: url(@skinpath/buttons/ptz_pad.png); }
QToolButton#PtzButtons { border: none; background: transparent; }
QToolButton#PtzButtons:hover { border-image: url(@skinpath/buttons/ptz_pad_hover.png); }
QToolButton#PtzButtons:pressed { border-image: url(@skinpath/buttons/ptz_pad_press.png); }
QToolButton#DelZoomButton, QToolButton#AddZoomButton, QToolButton#ReduceIrisButton,
QToolButton#AddIrisButton, QToolButton#ReduceFocusButton, QToolButton#AddFocusButton { border: none; background: transparent; }
QToolButton#DelZoomButton { image: url(@skinpath/buttons/ptz_zoom_reduce.png); }
QToolButton#DelZoomButton:hover, QToolButton#DelZoomButton:pressed { image: url(@skinpath/buttons/ptz_zoom_reduce_press.png); }
QToolButton#AddZoomButton { image: url(@skinpath/buttons/ptz_zoom_add.png); }
QToolButton#AddZoomButton:hover, QToolButton#AddZoomButton:pressed { image: url(@skinpath/buttons/ptz_zoom_add_press.png); }
QToolButton#ReduceIrisButton { image: url(@skinpath/buttons/ptz_iris_reduce.png); }
QToolButton#ReduceIrisButton:hover, QToolButton#ReduceIrisButton:pressed { image: url(@skinpath/buttons/ptz_iris_reduce_press.png); }
QToolButton#AddIrisButton { image: url(@skinpath/buttons/ptz_iris_add.png); }
QToolButton#AddIrisButton:hover, QToolButton#AddIrisButton:pressed { image: url(@skinpath/buttons/ptz_iris_add_press.png); }
QToolButton#ReduceFocusButton { image: url(@skinpath/buttons/ptz_focus_reduce.png); }
QToolButton#ReduceFocusButton:hover, QToolButton#ReduceFocusButton:pressed { image: url(@skinpath/buttons/ptz_focus_reduce_press.png); }
QToolButton#AddFocusButton { image: url(@skinpath/buttons/ptz_focus_add.png); }
QToolButton#AddFocusButton:hover, QToolButton#AddFocusButton:pressed { image: url(@skinpath/buttons/ptz_focus_add_press.png); }
QFrame#DeviceTreeWidget, QFrame#PtzCtrlPanel { background: #PanelBack; }

/* Device manager: the page's fixed 80-pixel buttons keep their whole text;
   the rows' edit and QR-code buttons are drawn by their names. */
QWidget#MainWidget_CDeviceManagerWidget QToolButton#WhiteToolButton { padding: 2px 2px; }
QToolButton#EditDeviceButton { border: none; background: transparent; image: url(@skinpath/buttons/device_edit.png); }
QToolButton#EditDeviceButton:hover { image: url(@skinpath/buttons/device_edit_hover.png); }
QToolButton#DimenCodeImageButton { border: none; background: transparent; image: url(@skinpath/buttons/device_qrcode.png); }
QToolButton#DimenCodeImageButton:hover { image: url(@skinpath/buttons/device_qrcode_hover.png); }

/* Tour project cards: the edit and delete buttons and the Add tile are drawn
   by their names. */
QFrame#CTourNodeWidget { border: 1px solid palette(mid); border-radius: 4px; }
QToolButton#TabEditButton { border: none; background: transparent; image: url(@skinpath/buttons/device_edit.png); }
QToolButton#TabEditButton:hover { image: url(@skinpath/buttons/device_edit_hover.png); }
QToolButton#TabDeleteButton { border: none; background: transparent; image: url(@skinpath/buttons/sys_cls.png); }
QToolButton#TabDeleteButton:hover { image: url(@skinpath/buttons/sys_cls_hover.png); }
QToolButton#AddTourNodeButton { border: 1px dashed palette(mid); border-radius: 4px; background: transparent; image: url(@skinpath/icons/AddTourPlan.png); }

/* Local user cards: the rights, edit and remove buttons, the logged-in tag
   and the Add tile are drawn by their names. */
QFrame#UserInfoWidget { border: 1px solid palette(mid); border-radius: 4px; }
QToolButton#UserButton { border: none; background: transparent; image: url(@skinpath/icons/user.png); }
QToolButton#EditUserButton { border: none; background: transparent; image: url(@skinpath/buttons/device_edit.png); }
QToolButton#EditUserButton:hover { image: url(@skinpath/buttons/device_edit_hover.png); }
QToolButton#TabCloseButton { border: none; background: transparent; image: url(@skinpath/buttons/sys_cls.png); }
QToolButton#TabCloseButton:hover { image: url(@skinpath/buttons/sys_cls_hover.png); }
QToolButton#ButtonUserTag { border: none; background: transparent; }
QToolButton#AddUserButton { border: 1px dashed palette(mid); border-radius: 4px; background: transparent; image: url(@skinpath/icons/AddTourPlan.png); }
