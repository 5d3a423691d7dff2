// The skin: a folder "<application folder>/skin/<theme>" holding a colour file
// (skin.xml), a style sheet (style.ss) and the images that widgets load by
// path. This file owns the current skin folder, the table of every name/value
// entry read from skin.xml (the style sheet takes its values by name), the
// colour table that custom-painted widgets read through SkinColorId, and the
// images compiled into the program.
// Threads: GUI thread only; nothing here locks.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QString>

// An index into the skin colour table.
using SkinColorId = int;

// The ids of the colour table, named after the skin.xml entry that feeds each.
namespace SkinColor {
constexpr SkinColorId StaticText = 0;
constexpr SkinColorId ButtonText = 2;
constexpr SkinColorId Border = 3;
constexpr SkinColorId DarkBorder = 4;
constexpr SkinColorId TitleTextColor = 5;
constexpr SkinColorId TitleBackBegin = 9;
constexpr SkinColorId TitleBackEnd = 10;
constexpr SkinColorId MainTitleBackBegin = 11;
constexpr SkinColorId MainTitleBackEnd = 12;
constexpr SkinColorId PlayBackTimeBack = 13;
constexpr SkinColorId RecordPanWeekDaytTimeBack = 14;
constexpr SkinColorId RecordMannal = 15;
constexpr SkinColorId RecordRegular = 16;
constexpr SkinColorId RecordMotion = 17;
constexpr SkinColorId RecordIOAlarm = 18;
constexpr SkinColorId RecordKey = 19;
constexpr SkinColorId RecordCustom = 20;
constexpr SkinColorId LoginTitleBackBegin = 21;
constexpr SkinColorId LoginTitleBackEnd = 22;
constexpr SkinColorId LoginTitlePartBack = 23;
constexpr SkinColorId LoginBack = 24;
constexpr SkinColorId VideoWidgetSelected = 25;
constexpr SkinColorId VideoWidgetUnSelected = 26;
constexpr SkinColorId WizardBack = 27;
constexpr SkinColorId MainBack = 28;
constexpr SkinColorId BoxDialogTitleBackBegin = 29;
constexpr SkinColorId BoxDialogTitleBackEnd = 30;
constexpr SkinColorId BoxDialogTitlePartBack = 31;
constexpr SkinColorId BoxDialogBack = 32;
constexpr SkinColorId BoxDialogTitleText = 33;
constexpr SkinColorId MessageBoxBack = 34;
constexpr SkinColorId TVWallSceneBack = 35;
constexpr SkinColorId MotionDetectAreaBack = 36;
constexpr SkinColorId FancyMessageBoxTitleTextColor = 37;
constexpr SkinColorId FancyMessageBoxTitleBackBegin = 38;
constexpr SkinColorId FancyMessageBoxTitleBackEnd = 39;
}  // namespace SkinColor

// Recomputes the skin folder from the application folder and the theme, reads
// its skin.xml and refills both tables. A file that cannot be read leaves the
// tables as they were (the folder changes all the same).
void loadSkin();

// The current skin folder, without a closing separator; empty before the first load.
QString skinPath();

// The current skin's picture at a path relative to its folder
// ("/icons/Group.png"), one icon per picture shared by every caller, so a
// file is read once however many items or buttons show it. GUI thread only.
QIcon skinIcon(const QString& relativePath);

// The colour of an id, or Qt's dark blue (#000080) when the id has none.
QColor skinColor(SkinColorId id);

// The title text colour of pop-up frames: skinColor(SkinColor::TitleTextColor).
QColor titleTextColor();

// Writes the colour that text names (#RRGGBB or rgb(r,g,b)) into colour;
// leaves colour unchanged when the text is neither.
void parseSkinColor(const QString& text, QColor& colour);

// Replaces every skin name in a style-sheet text by its value (in ascending
// name order), then every "@skinpath" by the skin folder.
void applySkinToStyleSheet(QString& styleSheet);

// The style-sheet file of the current skin: its own style.ss, or, when it has
// none, the one beside the skin folders that every skin shares (the skins
// differ in the colours skin.xml fills in, not in their rules).
QString skinStyleSheetPath();

// The application's style sheet: skinStyleSheetPath read as Latin-1 and
// passed through applySkinToStyleSheet; empty when the file cannot be read.
QString skinStyleSheet();

// base with the current skin's shades where a style sheet cannot reach: the
// colours sunken and raised lines are drawn in (light and midlight from
// #Border, mid, dark and shadow from #DarkBorder) and the fields' fill and
// text the style draws itself with (#InputBack and #InputText, locked
// #PanelBack and #DisabledText). Roles whose entry the skin lacks keep
// base's colour.
QPalette skinPalette(const QPalette& base);

// Gives the application the current skin: skinPalette over the palette it
// had before the first call, then skinStyleSheet. Call after loadSkin.
void applySkinToApplication();

// Takes the skin off the application again: no style sheet, the palette it
// had before applySkinToApplication. The program never calls it; tests do.
void clearSkinFromApplication();

// Forgets the folder and every entry read so far, as at process start. The
// program never calls it; tests start each case from an empty skin with it.
void resetSkin();

// An image compiled into the program, by file name ("cleartext.png"); an
// empty icon when there is none.
QIcon resourceIcon(const QString& fileName);
