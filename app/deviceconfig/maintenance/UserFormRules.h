// What the device-user dialogs share: their edits and buttons as the forms
// give them, the user name rule, and the messages of texts that do not fit.
// GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QFrame;
class QVBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QStandardItemModel;
class QToolButton;
class QWidget;

namespace UserFormRules {

// Character limits of the forms.
constexpr int kNewNameChars = 15;
constexpr int kModifyNameChars = 16;
constexpr int kPasswordChars = 64;
constexpr int kMemoChars = 25;

// The dialog's form frame, named "BoxDialog" for the style sheet, in its
// content area.
QFrame* boxFrame(QWidget* dialog, QVBoxLayout* content);
// A 120 x 25 edit (150 wide for a password) of at most maxChars characters.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxChars, bool password);
// A 90 x 30 "WhiteToolButton" that keeps its form name.
QToolButton* button(QWidget* parent, const char* formName, const QString& text);
// Spacer, OK, Cancel, spacer.
QHBoxLayout* buttonRow(QToolButton* ok, QToolButton* cancel);

// The authority table of a group: one row per name (its number with a check
// box, its display text), checked when `checked` holds the name.
void fillAuthorities(QStandardItemModel& model, const QStringList& names, const QStringList& checked,
                     const QStringList& keys, const QStringList& displays);
// The names of the checked rows, in row order.
QStringList checkedAuthorities(const QStandardItemModel& model, const QStringList& names);
void checkAll(QStandardItemModel& model, bool checked);

// A dialog's save answered: when one was waiting, it waits no more, its
// send button is usable again and the answer's text shows; true when the
// answer is a success (the dialog then closes).
bool takeAnswer(bool& waiting, QWidget* send, int type, int result);

// A user name the device takes: trimmed, not empty, not beginning with
// "&", holding none of . [ ] % " and backslash.
bool nameAllowed(const QString& name);
QString nameRuleText();
// The same rule's message for a group name.
QString groupNameRuleText();
// The refusal of a text whose bytes do not fit the device's field.
QString tooLongText(const QString& field);

}  // namespace UserFormRules
